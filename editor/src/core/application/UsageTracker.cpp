/*
 * Defines the counter keys and works out the amounts a project adds to them. updateProjectStats
 * finds the unified mixer and gives sumOverClips a small weight function for each figure; the
 * helper walks the tracks and totals the weights. Each total goes to increaseCountForKey, which
 * the platform's tracker implements. Amounts are added and not set, so a second call for the same
 * project counts it again.
 */
#include "editor/core/application/UsageTracker.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <functional>
#include <iterator>

namespace VtEditor {

// increaseCountForKey receives these exact texts, so changing one starts a different key. They are
// built during static initialisation, so the static initialisers of other source files must not
// rely on them.
std::string const UsageTracker::LaunchedKey = "launched";
std::string const UsageTracker::Recording = "recording";
std::string const UsageTracker::RecordCamera = "camera";
std::string const UsageTracker::RecordMic = "mic";
std::string const UsageTracker::RecordSysAudio = "systemAudio";
std::string const UsageTracker::FullScreenRecording = "fullscreen";
std::string const UsageTracker::RegionRecording = "region";
std::string const UsageTracker::RegionArea = "area";
std::string const UsageTracker::ExportCount = "export";
std::string const UsageTracker::ExportDuration = "projectDuration";
std::string const UsageTracker::ExportMedia = "numMedia";
std::string const UsageTracker::CropMode = "cropMode";
std::string const UsageTracker::CroppedMedia = "croppedMedia";
std::string const UsageTracker::Animations = "animations";
std::string const UsageTracker::Sharevale = "sharevale";
std::string const UsageTracker::YouTube = "youtube";
std::string const UsageTracker::iTunes = "iTunes";
std::string const UsageTracker::Sources = "sources";
std::string const UsageTracker::Annotations = "annotations";
std::string const UsageTracker::Paused = "pausedRec";
std::string const UsageTracker::RecordingFileSize = "recFileSize";
std::string const UsageTracker::ExportFileSize = "expFileSize";
std::string const UsageTracker::Help = "help";
std::string const UsageTracker::Tutorial = "tutorial";

UsageTracker* UsageTracker::instance() {
    AbstractEditorObjectFactory const* factory = EditorObjectFactory::instance();
    return factory ? factory->usageTracker() : nullptr;
}

namespace {

using ClipWeight = std::function<long long(VtMediaLib::Media const&)>;

// The sum of the weights of every clip on the editor's tracks, track by track in start order.
long long sumOverClips(VtMediaLib::Mixer const* mixer, ClipWeight const& weight) {
    long long sum = 0;
    // A project without the unified mixer counts as one without clips.
    if (!mixer)
        return sum;
    for (int i = 0, n = mixer->numTracks(); i < n; ++i) {
        auto const track = mixer->trackAtIndex(static_cast<unsigned>(i));
        // Both ends are taken once per track, so a weight must not add or remove clips; the read
        // lock in updateProjectStats covers the whole walk.
        for (auto it = track->mediaBegin(), end = track->mediaEnd(); it != end; ++it)
            sum += weight(*it->second);
    }
    return sum;
}

// Adds up the tracks' own counts, so unlike sumOverClips it visits no clip.
long long numClips(VtMediaLib::Mixer const* mixer) {
    long long sum = 0;
    if (!mixer)
        return sum;
    for (int i = 0, n = mixer->numTracks(); i < n; ++i)
        sum += mixer->trackAtIndex(static_cast<unsigned>(i))->numMedias();
    return sum;
}

// A picture cut in by at least one whole unit at any key frame of any side.
bool isCropped(VtMediaLib::Media const& clip) {
    // A clip that is not a VisualMedia, or has no crop parameter, counts as uncropped.
    auto const* visual = dynamic_cast<VtMediaLib::VisualMedia const*>(&clip);
    if (!visual)
        return false;
    auto const crop = visual->geometryCropParam();
    if (!crop)
        return false;
    // Each dimension is one side with its own key frames, and one key frame is enough: values 0,
    // 0.99 and 12 on a side give true at the third, while 0 and 0.99 alone leave the side
    // uncropped.
    for (int side = 0, n = crop->numDimensions(); side < n; ++side) {
        auto const param = crop->at(side);
        // The search continues from the current key frame's own time, so the loop relies on
        // getting a strictly later one, or null at the end.
        for (auto keyframe = param->firstKeyFrame(); keyframe;
             keyframe = param->nextKeyFrameAfterTime(keyframe->time()))
            if (keyframe->value() >= 1.0)
                return true;
    }
    return false;
}

// The number of actions one bin holds for the clip, which is looked up by its address; a missing
// bin counts as none.
long long numActions(std::shared_ptr<ZuMediaLib::ActionBin> const& bin, VtMediaLib::Media const& clip) {
    if (!bin)
        return 0;
    return static_cast<long long>(bin->mediasActions(&clip)->size());
}

} // namespace

void UsageTracker::updateProjectStats(std::shared_ptr<ZuMediaLib::ZuProject const> const& project) {
    if (!project)
        return;
    // Taken before the first read and held until the function returns, so that all the figures
    // describe the same state of the project.
    VtMediaLib::ReadWriteMutex::ScopedReadLock lock(project->mutex());
    auto const timeline = project->timeline();
    auto const mixer = Veltrano::unifiedMixerForTimeline(timeline);
    auto const actions = project->actionBin();
    auto const audioActions = project->audioActionBin();

    // The end time goes in as the timeline gives it, without conversion; without a timeline 0 is
    // added.
    increaseCountForKey(ExportDuration, timeline ? timeline->endTime() : 0);
    increaseCountForKey(ExportMedia, numClips(mixer.get()));
    // A weight of 1 or 0 turns the sum into a count: three clips of which two are cropped add 1 +
    // 0 + 1 = 2.
    increaseCountForKey(CroppedMedia, sumOverClips(mixer.get(), [](VtMediaLib::Media const& clip) {
                            return isCropped(clip) ? 1LL : 0LL;
                        }));
    // The two bins are separate, so a clip with 2 actions in one and 3 in the other adds 5.
    increaseCountForKey(Animations, sumOverClips(mixer.get(), [&](VtMediaLib::Media const& clip) {
                            return numActions(actions, clip) + numActions(audioActions, clip);
                        }));
    auto const sources = project->sourceBin();
    increaseCountForKey(Sources, sources ? std::distance(sources->begin(), sources->end()) : 0);
    // Told by type alone, so a callout of any shape counts as one.
    increaseCountForKey(Annotations, sumOverClips(mixer.get(), [](VtMediaLib::Media const& clip) {
                            return dynamic_cast<VtMediaLib::Callout const*>(&clip) ? 1LL : 0LL;
                        }));
}

} // namespace VtEditor

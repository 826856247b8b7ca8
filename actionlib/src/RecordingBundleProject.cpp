/*
 * Recognises a recorder's document by the folder it lies in and its lack of named mixers, and
 * builds a new project from that folder. From the document itself only the edit rate and canvas
 * size are carried over. The new project is filled by executing commands in order, since later
 * ones use the mixer, source and track that earlier ones made.
 */
#include "actionlib/RecordingBundleProject.h"

#include "actionlib/LumrecStatsLoader.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <filesystem>

namespace ZuMediaLib {

using namespace VtMediaLib;

namespace {

// Made absolute first, because a bare file name has an empty parent path. "/a/b/doc" gives "/a/b".
std::filesystem::path bundleOf(std::string const& documentPath) {
    return std::filesystem::absolute(std::filesystem::path(documentPath)).parent_path();
}

} // namespace

bool RecordingBundleProject::isRecorderDocument(Project const& document, std::string const& documentPath) {
    std::filesystem::path const bundle = bundleOf(documentPath);
    // extension() includes the leading dot, so one is put before the loader's extension. This
    // cheap test on the name comes before asking the loader.
    if (bundle.extension() != "." + LumrecStatsLoader::lumrecExtension())
        return false;
    if (!LumrecStatsLoader().canOpenFile(bundle.string()))
        return false;
    return document.timeline()->mixerNames().empty();
}

std::shared_ptr<InternalProject> RecordingBundleProject::create(std::string const& bundle,
                                                                ProjectEditRate::EditRate const& editRate,
                                                                float width, float height) {
    auto const project = InternalProject::create(editRate);
    project->execute(NewVisualMixerCmd::create(width, height));
    auto const mixer = NewMixerCmd::create("UnifiedMixer");
    project->execute(mixer);
    auto const load = LoadSourceCmd::create(bundle);
    project->execute(load);
    std::shared_ptr<Source const> const source = load->source();
    // A load that leaves no source counts as zero tracks and so ends in the exception below.
    unsigned const tracks = source ? source->mediaFileStats()->numTracks() : 0;
    unsigned placed = 0;
    for (unsigned number = 0; number < tracks; ++number) {
        std::shared_ptr<Media const> const clip = source->mediaForTrackNumber(number);
        // A track number may have no clip; it is skipped before a track is made, so no empty track
        // is left behind.
        if (!clip)
            continue;
        auto const track = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
        project->execute(track);
        // The track gets its own copy, placed at time 0, because the clip found belongs to the
        // source and is const here. All clips therefore start together.
        project->execute(AddMediaCmd::create(track->createdTrack(), TrackMediaOps::sharedCopy(*clip), 0));
        ++placed;
    }
    // Counts placed clips rather than tracks, so a source whose track numbers all lack a clip
    // fails too.
    if (placed == 0)
        throw VtMediaLibException("The recording bundle " + bundle + " holds no clip");
    return project;
}

std::shared_ptr<InternalProject>
RecordingBundleProject::fromRecorderDocument(Project const& document, std::string const& documentPath) {
    auto const timeline = document.timeline();
    return create(bundleOf(documentPath).string(), document.editRate(), timeline->attributeWidth()->value(),
                  timeline->attributeHeight()->value());
}

} // namespace ZuMediaLib

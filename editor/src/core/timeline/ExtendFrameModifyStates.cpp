/*
 * Turns the first move of a handle drag into stills beside the selected videos, and into ordinary
 * trims for selected clips that are no video. Both states pack their arguments into a Move and
 * call extendFrames with their edge. It runs extendOrTrim for the selected clips, the pressed one
 * last, and returns a trimming state that takes over the drag. The caller's anchors map carries
 * each clip's starting edge over to the trims that follow.
 */
#include "editor/core/timeline/ExtendFrameModifyStates.h"

#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/timeline/TrimmingModifyStates.h"
#include "editor/core/util/Localizer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/commands/ExtendFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <stdexcept>
#include <string>

namespace VtEditor {

namespace {

using MediaPtr = ModifyEndState::MediaPtr;
using VideoPtr = std::shared_ptr<VtMediaLib::VisualMedia const>;

// Which edge a state extends.
enum class Edge { Start, End };

// The end edge asks the finder below, which throws for a group; the start edge asks the
// audio-or-video dispatcher. With either one, an empty answer sends the clip to a plain trim.
VideoPtr videoOf(MediaPtr const& media, Edge edge) {
    if (edge == Edge::End) {
        VideoMediaFinderDispatcher finder;
        media->receiveDispatcher(&finder);
        return finder.video;
    }
    AudioOrVideoMediaDispatcher parts;
    media->receiveDispatcher(&parts);
    return parts.isVideo ? parts.visualMedia : VideoPtr();
}

// The caller owns the returned state: extendOrTrim deletes its own after one move, while the one
// from extendFrames passes to the drag's controller.
ModifyEndState* trimmingState(Edge edge, MediaPtr leading) {
    if (edge == Edge::End)
        return TrimmingModifyEndState::create(std::move(leading));
    return TrimmingModifyStartState::create(std::move(leading));
}

long long edgeOf(MediaPtr const& media, Edge edge) {
    auto const range = media->trackRange();
    return edge == Edge::End ? range.end() : range.start();
}

// The arguments of one modify call, bundled to pass them on. The pointers are borrowed, so a Move
// must not outlive that call.
struct Move {
    Point point;
    long modifiers;
    TimelineControllerInterface* timeline;
    Point pressPoint;
    ModifyEndState::AnchorMap* anchors;
};

// One clip of the first move: a still next to a video, else a trim by the mouse's movement. Answers
// the still, or the clip itself when it is no video, or nothing when no still could go there.
MediaPtr extendOrTrim(MediaPtr const& clip, Edge edge, bool started, Move const& move) {
    VideoPtr const video = videoOf(clip, edge);
    if (!video) {
        std::unique_ptr<ModifyEndState> const trim(trimmingState(edge, clip));
        trim->modify(move.point, move.modifiers, started, move.timeline, move.pressPoint, move.anchors);
        return clip;
    }
    auto const selection = move.timeline->selectedObjects();
    // Done before the checks below, so the video is out of the selection also when it gets no
    // still.
    selection->deselectMedia(clip);
    auto const track = clip->parentTrack().lock();
    auto const range = clip->trackRange();
    // A still before tick 0 has no place on the timeline: the edge stays as it is.
    if (!track || (edge == Edge::Start && range.start() <= 0))
        return {};
    // The one tick the still would take. For a clip on 100 to 200 that is tick 200 at the end or
    // tick 99 at the start. Both lie outside the clip itself, so only a neighbour can meet the
    // probe, and one that touches the clip on that side leaves no room.
    VtMediaLib::Range<long long> const probe(edge == Edge::End ? range.end() : range.start() - 1, 1);
    if (!track->mediasIntersectingRange(probe, MediaPtr())->empty())
        return {};
    auto const extend =
        VtMediaLib::ExtendFrameCmd::create(video, edgeOf(clip, edge), edge == Edge::End ? 1 : -1);
    if (started)
        move.timeline->executeAndCombineCommand(extend);
    else
        move.timeline->executeCommand(extend);
    // Read after the command has run, since the image is what the command creates.
    std::shared_ptr<VtMediaLib::AbstractIMFile> const image = extend->createdImageMedia();
    if (!image)
        return {};
    auto const named = std::dynamic_pointer_cast<VtMediaLib::Identified const>(video);
    std::string const name = Localizer::localizeString("Frame of ", "Extended frame prefix") +
                             (named ? named->identAttribute()->value() : std::string());
    move.timeline->executeAndCombineCommand(
        VtMediaLib::SetAttributeValueCmd<std::string>::create(image->identAttribute(), name));
    MediaPtr const still = image;
    // The still's outer edge becomes its anchor: 201 for an end still on 200 to 201, 99 for a
    // start still on 99 to 100. The trim that goes on measures from there.
    selection->selectMedia(still);
    (*move.anchors)[still] = edgeOf(still, edge);
    return still;
}

// The selection changes inside the drag's undo step, so the step is bracketed by two selection
// records: undo and redo give the selection of before and after the extension with the document.
ModifyEndState::Result extendFrames(MediaPtr const& leading, Edge edge, Move const& move, bool started) {
    auto const selection = move.timeline->selectedObjects();
    auto const before = SaveSelectionCmd::create(selection, SaveSelectionCmd::RestoreOnUndo);
    if (started)
        move.timeline->executeAndCombineCommand(before);
    else
        move.timeline->executeCommand(before);
    // Only the first command may open a new undo step; from here on every command is combined with
    // it.
    started = true;
    // Every clip this move may trim measures from where its edge is now.
    for (MediaPtr const& clip : selection->selectedMediaList(true))
        (*move.anchors)[clip] = edgeOf(clip, edge);
    for (MediaPtr const& clip : selection->selectedMediaList(false)) {
        // The pressed clip is left for last, as its still leads the trimming state returned below.
        if (clip == leading)
            continue;
        extendOrTrim(clip, edge, started, move);
        started = true;
    }
    // For a pressed clip that is no video this is the clip itself, and the drag goes on as its
    // trim.
    MediaPtr const still = leading ? extendOrTrim(leading, edge, started, move) : MediaPtr();
    move.timeline->executeAndCombineCommand(
        SaveSelectionCmd::create(selection, SaveSelectionCmd::RestoreOnRedo));
    // This is a new state, so the controller puts it in place of the extending one. The true tells
    // it that the edge change goes on, so the next move is not treated as a first move again.
    return {trimmingState(edge, still), true};
}

} // namespace

// Kinds without video clear the field, so a finder used for several clips never answers with an
// earlier one's video.
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) {
    throw std::runtime_error("VideoMediaFinderDispatcher::dispatchMedia( boost::shared_ptr<const "
                             "VtMediaLib::Group> group ) not implemented");
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) {
    video = media;
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) {
    video = media;
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) {
    video.reset();
}
void VideoMediaFinderDispatcher::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    video = media;
}

ExtendFrameModifyEndState* ExtendFrameModifyEndState::create(MediaPtr pressedMedia) {
    return new ExtendFrameModifyEndState(std::move(pressedMedia));
}

ModifyEndState::Result ExtendFrameModifyEndState::modify(Point const& point, long modifiers, bool started,
                                                         TimelineControllerInterface* timeline,
                                                         Point const& pressPoint, AnchorMap* anchors) {
    return extendFrames(m_leadingMedia, Edge::End, Move{point, modifiers, timeline, pressPoint, anchors},
                        started);
}

// The caller must already have found the video side of the pressed clip, and it owns the state
// returned.
ExtendFrameModifyStartState*
ExtendFrameModifyStartState::create(std::shared_ptr<VtMediaLib::VisualMedia const> pressedVideo) {
    return new ExtendFrameModifyStartState(std::move(pressedVideo));
}

ModifyEndState::Result ExtendFrameModifyStartState::modify(Point const& point, long modifiers, bool started,
                                                           TimelineControllerInterface* timeline,
                                                           Point const& pressPoint, AnchorMap* anchors) {
    return extendFrames(m_leadingMedia, Edge::Start, Move{point, modifiers, timeline, pressPoint, anchors},
                        started);
}

} // namespace VtEditor

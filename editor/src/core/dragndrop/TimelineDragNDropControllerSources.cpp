// Sources dragged onto the timeline, from the asset bin or as files: the source's clips are made when
// the drag enters, placed by the live rearrangement as it moves, and kept on a drop.
#include "actionlib/SourceMediaIndexer.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/commands/ScaleMediaToFitCanvasCmd.h"
#include "editor/core/commands/TOCPropagator.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/core/dragndrop/SwapTester.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/util/MediaNamer.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

using MediaPtr = TimelineDragNDropController::MediaPtr;
using SourcePtr = std::shared_ptr<VtMediaLib::Source const>;
using ZuMediaLib::SourceMediaIndexer;

// A clip of its own for the timeline; a clip without a natural end (a still) lasts the duration.
std::shared_ptr<VtMediaLib::Media> cloneMediaFromSource(MediaPtr const& clip, long long defaultDuration) {
    // The trim works on the copy, so the source's own clip keeps its length. It cuts duration
    // minus default off the end: a 900-tick still with a default of 300 loses 600, while a
    // 100-tick one is trimmed by -200 and so grows to 300.
    std::shared_ptr<VtMediaLib::Media> copy = VtMediaLib::TrackMediaOps::sharedCopy(*clip);
    if (copy->trimEndLimit() < 0)
        VtMediaLib::ParentlessMedia(copy).trimEnd(copy->trackRange().duration() - defaultDuration);
    return copy;
}

// The first clip of track `index` of the mixer, when it has such a track and clip.
template <class MixerPtr> MediaPtr firstClipOf(MixerPtr const& mixer, int index) {
    // A null mixer or an index past the last track gives an empty pointer, which is how the loop
    // in addMediaFromSource learns that this side has run out.
    if (!mixer || index >= mixer->numTracks())
        return {};
    auto const clips = mixer->trackAtIndex(static_cast<unsigned>(index))->allMedias();
    return clips.empty() ? MediaPtr() : *clips.begin();
}

VtEditor::Size canvasSize(VtMediaLib::Timeline const& timeline) {
    return VtEditor::Size(static_cast<int>(timeline.attributeWidth()->value()),
                          static_cast<int>(timeline.attributeHeight()->value()));
}

} // namespace

// Walks the source's track indices upward and returns the first one whose picture or sound is this
// very object. The match is by pointer, so the clip must be the source's own: a copy made by
// cloneMediaFromSource gives -1. The first index with neither picture nor sound ends the search.
// The last parameter is ignored.
int TimelineDragNDropController::trackIndexForSourceMedia(SourcePtr const& source, MediaPtr const& clip,
                                                          int) {
    for (int i = 0;; ++i) {
        auto const visual = SourceMediaIndexer::mediaOnTrackIndex<VtMediaLib::VisualMedia const>(source, i);
        auto const audio = SourceMediaIndexer::mediaOnTrackIndex<VtMediaLib::AudioMedia const>(source, i);
        if (!visual && !audio)
            return -1;
        if ((visual && MediaPtr(visual) == clip) || (audio && MediaPtr(audio) == clip))
            return i;
    }
}

// Takes the first clip of each source track, with v counting through the visual tracks and a
// through the audio tracks. Clips that share a source track index become one unified clip;
// otherwise the picture goes first and the sound waits for a later pass. If the pictures report
// indices 0 and 1 and the only sound reports 1, the first pass adds a lone picture on track 0 and
// the second a unified clip on track 1.
void TimelineDragNDropController::addMediaFromSource(SourcePtr const& source, std::string const& name,
                                                     SourceDragObject* drag, MixerController* mixer) {
    auto const own = source->timeline();
    auto const visual = own->hasVisualMixer() ? own->visualMixer() : nullptr;
    auto const audio = own->hasAudioMixer() ? own->audioMixer() : nullptr;
    // The size comes from the project being edited, not from the source's own timeline, because
    // the clips are scaled to fit where they land.
    Size const canvas = canvasSize(*m_project->timeline());
    int v = 0;
    int a = 0;
    for (;;) {
        MediaPtr const firstVisual = firstClipOf(visual, v);
        MediaPtr const firstAudio = firstClipOf(audio, a);
        if (!firstVisual && !firstAudio)
            break;
        std::shared_ptr<VtMediaLib::Media> clip;
        int track = 0;
        // The indices are looked up with the source's clips, before copying, since a copy would
        // not be found. Both cursors advance only in this branch; advancing one without the other
        // elsewhere keeps an unmatched clip in play.
        if (firstVisual && firstAudio &&
            trackIndexForSourceMedia(source, firstVisual, 0) ==
                trackIndexForSourceMedia(source, firstAudio, 0)) {
            auto const pictures = cloneMediaFromSource(firstVisual, drag->defaultDuration());
            auto const sound = cloneMediaFromSource(firstAudio, drag->defaultDuration());
            clip = std::make_shared<VtMediaLib::UnifiedMedia>(
                std::dynamic_pointer_cast<VtMediaLib::AudioMedia>(sound),
                std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(pictures), source->projectMutex(), false);
            track = trackIndexForSourceMedia(source, firstVisual, 0);
            ++v;
            ++a;
        } else if (firstVisual) {
            clip = cloneMediaFromSource(firstVisual, drag->defaultDuration());
            track = trackIndexForSourceMedia(source, firstVisual, 0);
            ++v;
        } else {
            clip = cloneMediaFromSource(firstAudio, drag->defaultDuration());
            track = trackIndexForSourceMedia(source, firstAudio, 0);
            ++a;
        }
        TOCPropagator::create()->editClone(clip);
        // v has already moved on, so the flag is true for the clip holding the first picture and
        // false from the second picture on. A source with sound only leaves v at 0 and passes
        // false.
        executeAndCombineCommand(ScaleMediaToFitCanvasCmd::create(clip, canvas, v == 1));
        if (auto const identified = std::dynamic_pointer_cast<VtMediaLib::Identified>(clip))
            executeAndCombineCommand(
                VtMediaLib::SetAttributeValueCmd<std::string>::create(identified->identAttribute(), name));
        // A lookup that found nothing gives -1, which is raised here to track 0.
        addDraggedMediaDataWithoutWidget(clip, drag->widgetGeometry(), mixer, std::max(track, 0), 0, true);
    }
}

// Saves the selection before any other command, so that undo returns to the selection from before
// the drag. The clips are then made and dragEntered is called last: a source refused earlier never
// reaches it, and the checks against m_currentDragObject in the update and exit handlers turn it
// away.
bool TimelineDragNDropController::dragObjectEntered(SourceDragObject* object, DragSource* source) {
    SaveSelectionCmd::saveStateAndCombine(m_project, m_timelineController->selectedObjects(),
                                          SaveSelectionCmd::RestoreOnUndo);
    try {
        m_draggedWidgets.clear();
        m_draggedMediaByMixer.clear();
        SourcePtr s = object->source();
        if (!s)
            return false;
        auto const bin = m_project->sourceBin();
        // A source the bin does not hold is exchanged for the bin's own source of the same file,
        // and the file is loaded only when there is none, which avoids a second entry for it. The
        // load is combined into the drag's step, and its source is read after the command has run.
        if (!bin->containsSource(s)) {
            std::string const file = s->mediaFileStats() ? s->mediaFileStats()->filename() : std::string();
            s = bin->sourceForFile(file);
            if (!s) {
                auto const load = VtMediaLib::LoadSourceCmd::create(file);
                executeAndCombineCommand(load);
                s = load->source();
            }
        }
        if (!s)
            return false;
        // Uses the source resolved above, which may be a different object from the one the drag
        // carries.
        addMediaFromSource(s, MediaNamer::mediaNameFromSource(s), object,
                           m_timelineController->mixerController());
        m_dragFromOwnTimeline = false;
        dragEntered(object, source);
    } catch (VtMediaLib::VtMediaLibException const&) {
        // The clips made so far go with the drag's undo step.
        m_draggedWidgets.clear();
        m_draggedMediaByMixer.clear();
        return false;
    }
    return true;
}

bool TimelineDragNDropController::dragObjectExited(SourceDragObject* object, DragSource*) {
    // A source the timeline refused on entry never came in: there is nothing to leave.
    if (object != m_currentDragObject)
        return false;
    return sharedDragExited(object);
}

bool TimelineDragNDropController::updateDragObject(SourceDragObject* object, Point const& point,
                                                   long modifiers) {
    if (object != m_currentDragObject)
        return false;
    // Set before the clips are moved, so that the rearrangement works with the offset of this
    // mouse position. Truncation is toward zero: an x of -30.5 gives -34.5 and is stored as -34.
    m_horizontalGrabOffset = static_cast<int>(std::trunc(object->locationRelativeToMouse().x() - 4));
    return updateDraggedMedia(object, point, modifiers, true, SourceSwapTester::shared());
}

// Ends the drag in one of two ways. Clips the rearrangement already put on tracks stay there and
// are only selected; clips it never placed are added afresh from the source at the mouse. A drop
// with no dragged clips breaks the precondition and throws.
bool TimelineDragNDropController::dragObjectDropped(SourceDragObject* object, Point const& point) {
    if (m_draggedWidgets.empty())
        throw std::runtime_error("Dropping source with no media.");
    bool answer = true;
    // A clip without a parent track was never placed. Only the first record is asked, and its
    // answer stands for the whole drag.
    if (!m_draggedWidgets.front()->mediaData->media->parentTrack().lock()) {
        // A drop left of the timeline's start gives a negative time, which is raised to 0.
        long long time = m_timelineController->timeForGlobalPosition(point.x());
        if (time <= 0)
            time = 0;
        // Clips that were never placed go in at the mouse time; a still lasts the drag's duration.
        auto const add = AddUnifiedMediasFromSourceCmd::create(
            object->source(), time, Veltrano::unifiedMixer(m_project), 0, object->defaultDuration(),
            canvasSize(*m_project->timeline()));
        executeAndCombineCommand(add);
        // No added clips makes the drop fail, and it also guards the front() call below, which
        // needs a list that is not empty.
        answer = !add->addedMedia().empty();
        if (answer)
            m_timelineController->scrollVerticallyToShowMedia(add->addedMedia().front());
    } else {
        // The clips are selected before the save, because the save records whatever is selected at
        // that moment.
        for (auto const& record : m_draggedWidgets)
            m_timelineController->selectedObjects()->selectMedia(record->mediaData->media);
        // Redo brings the dropped clips' selection back, as undo brings back the one before.
        SaveSelectionCmd::saveStateAndCombine(m_project, m_timelineController->selectedObjects(),
                                              SaveSelectionCmd::RestoreOnRedo);
        if (TimelineWidget* widget = m_timelineController->timelineWidget())
            widget->makeFirstResponder();
    }
    m_draggedWidgets.clear();
    m_draggedMediaByMixer.clear();
    return answer;
}

// Takes every source at this stage; one that is missing or cannot be loaded is turned away in
// dragObjectEntered.
bool TimelineDragNDropController::acceptsDragObject(SourceDragObject*) {
    return true;
}

void TimelineDragNDropController::setDestinationHighlightForDragObject(SourceDragObject*, DragSource*,
                                                                       bool highlight) {
    setDestinationHighlightForTimeline(highlight);
}

} // namespace VtEditor

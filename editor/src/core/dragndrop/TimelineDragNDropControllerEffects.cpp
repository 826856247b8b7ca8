// Effects and clip speed dragged over the timeline: the applier puts the modifier on the clip under
// the mouse (or the selected clips) live, takes it off when the mouse moves on, and a drop keeps it.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/dragndrop/CaptionDragObject.h"
#include "editor/core/dragndrop/DragNDropUtil.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/mediafilters/AllMediaFilter.h"
#include "editor/core/mediafilters/CaptionableFilter.h"
#include "editor/core/mediafilters/ClipSpeedFilter.h"
#include "editor/core/mediafilters/EffectFilter.h"
#include "editor/core/mediafilters/MediaFilterPair.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <vector>

namespace VtEditor {

namespace {} // namespace

// The drop feedback of the clips, in the drop's own undo step.
void TimelineDragNDropController::showEffectAppliedAnimation(DraggedEffectApplier::MediaList const& clips,
                                                             std::string const& name) {
    for (MediaPtr const& clip : clips) {
        // effectAppliedCmd may give back nothing for a clip, and the loop then goes on to the next
        // one. An empty list runs no command, so a drop that hit no clip can be passed here
        // without a check.
        if (auto command = DragNDropUtil::effectAppliedCmd(clip, name))
            executeAndCombineCommand(std::move(command));
    }
}

// --- the four operations every clip-modifying kind shares
// -----------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(MediaModifyingDragObject* object, DragSource* source) {
    // The applier is emptied before the shared entry runs, so that clips recorded during an
    // earlier drag do not make isEffectApplied answer for this one.
    m_effectApplier.clear();
    dragEntered(object, source);
    return true;
}

bool TimelineDragNDropController::dragObjectExited(MediaModifyingDragObject* object, DragSource*) {
    // Leaving takes the modifier back off the clips while the applier still knows them. A drop
    // uses clear() instead, which is what lets the modifier stay.
    m_effectApplier.removeEffects(object);
    return sharedDragExited(object);
}

bool TimelineDragNDropController::updateDragObject(MediaModifyingDragObject* object, Point const& point,
                                                   long) {
    // With drags disabled or an object from another project the applier is left untouched. The
    // answer below then still tells whether an earlier move applied the modifier, not whether this
    // move did anything.
    if (dragsEnabled() && isOwnProject(object)) {
        long long const time = m_timelineController->timeForGlobalPosition(point.x());
        // Over a gap mediaUnderMouse yields an empty pointer, which is passed on too: the applier
        // has to hear that the mouse is no longer on a clip.
        m_effectApplier.applyEffectToMedia(mediaUnderMouse(point), time, object);
    }
    return m_effectApplier.isEffectApplied();
}

bool TimelineDragNDropController::dragObjectDropped(MediaModifyingDragObject*, Point const&) {
    // The flag and the clip list are both read before clear() at the end wipes them. The flag is
    // also the result, so a drop that met no clip changes neither selection nor highlight and
    // returns false.
    bool const applied = m_effectApplier.isEffectApplied();
    if (applied) {
        DraggedEffectApplier::MediaList const clips = m_effectApplier.medias();
        // The selection is saved on both sides of the change, so that undo and redo bring each back.
        auto const selection = m_timelineController->selectedObjects();
        SaveSelectionCmd::saveStateAndCombine(m_project, selection, SaveSelectionCmd::RestoreOnUndo);
        // The modified clips replace the selection altogether; clips that were selected before and
        // took no modifier are no longer part of it.
        selection->setSelectedMedia(std::vector<MediaPtr>(clips.begin(), clips.end()));
        SaveSelectionCmd::saveStateAndCombine(m_project, selection, SaveSelectionCmd::RestoreOnRedo);
        for (MediaPtr const& clip : clips) {
            if (MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(clip)) {
                // The remembered widget is the one the later un-highlighting pass for effects
                // passes over. With several clips the last one that has a widget is kept, since
                // each pass through here overwrites the one before.
                m_highlightedMediaWidget = widget;
                widget->unhighlight();
            }
        }
    }
    // The records are forgotten without removing anything from the clips, so a later exit finds no
    // clips of this drop to undo.
    m_effectApplier.clear();
    return applied;
}

// --- effects
// ---------------------------------------------------------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(EffectDragObject* object, DragSource* source) {
    // The cast selects the shared overload. Without it the call would resolve to this same method
    // again and recurse without end; the other forwarding methods below cast for the same reason.
    return dragObjectEntered(static_cast<MediaModifyingDragObject*>(object), source);
}

bool TimelineDragNDropController::dragObjectExited(EffectDragObject* object, DragSource* source) {
    return dragObjectExited(static_cast<MediaModifyingDragObject*>(object), source);
}

bool TimelineDragNDropController::updateDragObject(EffectDragObject* object, Point const& point,
                                                   long modifiers) {
    return updateDragObject(static_cast<MediaModifyingDragObject*>(object), point, modifiers);
}

bool TimelineDragNDropController::dragObjectDropped(EffectDragObject* object, Point const& point) {
    // The list is copied before the shared drop, because that drop clears the applier. Read
    // afterwards it would be empty and no clip would get its feedback.
    DraggedEffectApplier::MediaList const clips = m_effectApplier.medias();
    bool const dropped = dragObjectDropped(static_cast<MediaModifyingDragObject*>(object), point);
    showEffectAppliedAnimation(clips, object->effect()->name());
    return dropped;
}

bool TimelineDragNDropController::acceptsDragObject(EffectDragObject*) {
    // Acceptance is given for the kind of object, not for a place: whether a clip really takes the
    // effect is settled on each move through the applier.
    return true;
}

void TimelineDragNDropController::setDestinationHighlightForDragObject(EffectDragObject* object, DragSource*,
                                                                       bool highlight) {
    // The early return covers both directions, so a foreign or disabled drag neither lights up
    // clips nor touches the remembered widget.
    if (!dragsEnabled() || !isOwnProject(object))
        return;
    if (highlight) {
        // A widget left from an earlier drop is forgotten first; otherwise the next
        // un-highlighting pass would skip it although it belongs to another drag.
        m_highlightedMediaWidget = nullptr;
        highlightEffectableMediaWidgets(m_timelineController, object);
    } else {
        // Un-highlighting goes over all clips instead of asking the effect filter again. That
        // filter depends on the playhead time, which may have moved since, and a clip it no longer
        // accepts would stay lit.
        setHighlightForMediaWidgets(m_timelineController, AllMediaFilter(), &MediaWidget::unhighlight,
                                    m_highlightedMediaWidget);
        m_highlightedMediaWidget = nullptr;
    }
}

void TimelineDragNDropController::highlightEffectableMediaWidgets(TimelineControllerInterface* timeline,
                                                                  EffectDragObject* object) {
    auto const playhead = timeline->playheadData();
    // The effect is judged at the playhead, or at tick 0 when the timeline has no playhead data,
    // and not at the mouse position.
    long long const time = playhead ? playhead->playheadTime() : 0;
    auto const byEffect = std::make_shared<EffectFilter>(object->effect(), time, false);
    // Screen and cursor effects are narrowed further by ScreenRecordingFilter. The effect filter
    // is held by a shared pointer so that it can be handed to the pair here or used alone below.
    if (object->isScreenEffect() || object->isCursorEffect())
        setHighlightForMediaWidgets(timeline,
                                    MediaFilterPair(byEffect, std::make_shared<ScreenRecordingFilter>()),
                                    &MediaWidget::highlight, nullptr);
    else
        setHighlightForMediaWidgets(timeline, *byEffect, &MediaWidget::highlight, nullptr);
}

// --- clip speed
// --------------------------------------------------------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(ClipSpeedDragObject* object, DragSource* source) {
    return dragObjectEntered(static_cast<MediaModifyingDragObject*>(object), source);
}

bool TimelineDragNDropController::dragObjectExited(ClipSpeedDragObject* object, DragSource* source) {
    return dragObjectExited(static_cast<MediaModifyingDragObject*>(object), source);
}

bool TimelineDragNDropController::updateDragObject(ClipSpeedDragObject* object, Point const& point,
                                                   long modifiers) {
    return updateDragObject(static_cast<MediaModifyingDragObject*>(object), point, modifiers);
}

bool TimelineDragNDropController::dragObjectDropped(ClipSpeedDragObject* object, Point const& point) {
    // As with effects, the copy has to come before the shared drop empties the applier.
    DraggedEffectApplier::MediaList const clips = m_effectApplier.medias();
    bool const dropped = dragObjectDropped(static_cast<MediaModifyingDragObject*>(object), point);
    showEffectAppliedAnimation(clips, "Clip Speed");
    return dropped;
}

bool TimelineDragNDropController::acceptsDragObject(ClipSpeedDragObject*) {
    return true;
}

void TimelineDragNDropController::setDestinationHighlightForDragObject(ClipSpeedDragObject*, DragSource*,
                                                                       bool highlight) {
    // Clip speed passes no widget to skip in either direction and leaves m_highlightedMediaWidget
    // alone, so the clip just dropped on is un-highlighted along with the others.
    if (highlight)
        setHighlightForMediaWidgets(m_timelineController, ClipSpeedFilter(), &MediaWidget::highlight,
                                    nullptr);
    else
        setHighlightForMediaWidgets(m_timelineController, AllMediaFilter(), &MediaWidget::unhighlight,
                                    nullptr);
}

// --- captions
// ---------------------------------------------------------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(CaptionDragObject* object, DragSource* source) {
    return dragObjectEntered(static_cast<MediaModifyingDragObject*>(object), source);
}

bool TimelineDragNDropController::dragObjectExited(CaptionDragObject* object, DragSource* source) {
    return dragObjectExited(static_cast<MediaModifyingDragObject*>(object), source);
}

bool TimelineDragNDropController::updateDragObject(CaptionDragObject* object, Point const& point,
                                                   long modifiers) {
    return updateDragObject(static_cast<MediaModifyingDragObject*>(object), point, modifiers);
}

bool TimelineDragNDropController::dragObjectDropped(CaptionDragObject* object, Point const& point) {
    // A caption drop runs no feedback command, so unlike the two kinds above it needs no copy of
    // the clip list.
    return dragObjectDropped(static_cast<MediaModifyingDragObject*>(object), point);
}

bool TimelineDragNDropController::acceptsDragObject(CaptionDragObject*) {
    return true;
}

void TimelineDragNDropController::setDestinationHighlightForDragObject(CaptionDragObject*, DragSource*,
                                                                       bool highlight) {
    if (highlight)
        setHighlightForMediaWidgets(m_timelineController, CaptionableFilter(), &MediaWidget::highlight,
                                    nullptr);
    else
        setHighlightForMediaWidgets(m_timelineController, AllMediaFilter(), &MediaWidget::unhighlight,
                                    nullptr);
}

// --- highlighting the clips that take a drag
// ----------------------------------------------------------------------

void TimelineDragNDropController::setHighlightForMediaWidgets(TimelineControllerInterface* timeline,
                                                              MediaFilter const& filter,
                                                              void (MediaWidget::*operation)(),
                                                              MediaWidget* skipped) {
    // Without a unified mixer there are no clips to walk, and the call ends with no widget
    // changed.
    auto const unified = Veltrano::unifiedMixer(m_project);
    if (!unified)
        return;
    for (int i = 0; i < unified->numTracks(); ++i) {
        for (MediaPtr const& clip : unified->trackAtIndex(static_cast<unsigned>(i))->allMedias()) {
            // The filter looks at the clip itself, before its widget is looked up, so what is
            // highlighted follows the model.
            if (!filter.acceptsMedia(clip))
                continue;
            MediaWidget* const widget = timeline->mediaWidgetForMedia(clip);
            // A clip without a widget is passed over. Passing null as the skipped widget therefore
            // skips nobody. The operation is a member pointer, which lets one loop serve both
            // highlighting and un-highlighting.
            if (widget && widget != skipped)
                (widget->*operation)();
        }
    }
}

} // namespace VtEditor

// Actions dragged from the asset bin over the timeline: the applier places a real action on the clip
// under the mouse and moves it along; leaving takes it away; a drop keeps it and puts the playhead
// at its end.
#include "actionlib/Action.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/ActionDragObject.h"
#include "editor/core/dragndrop/DraggedActionApplier.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/mediafilters/ActionFilter.h"
#include "editor/core/mediafilters/AllMediaFilter.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

namespace {

// The action's range is counted from the start of its clip, so the clip's own track start is added
// to get a timeline position. With a clip starting at 100 and an action that starts at 20 and
// lasts 30, the playhead lands on 150.
void movePlayheadToEndOfAction(std::shared_ptr<VtRenderLib::SharedPlayheadData> const& playhead,
                               std::shared_ptr<ZuMediaLib::Action const> const& action) {
    if (!playhead || !action)
        return;
    auto const range = action->parametricTimeRange();
    VtMediaLib::SafeRational const clipStart(action->parametric()->trackRange().start());
    // The sum is formed in rationals and converted to the playhead's time type once, at the end.
    playhead->setPlayheadTime(
        VtMediaLib::RationalUtil::toVtTime(clipStart + range.start() + range.duration()));
}

} // namespace

// The fade flag lives on the clip's widget and the action in the applier, so both have to be
// undone together. Callers read the clip from mediaWithAction() before calling, which keeps the
// widget lookup independent of what the applier reports after the removal. A clip without a widget
// still loses its action.
void TimelineDragNDropController::removeActionAndFade(MediaPtr const& clip) {
    if (MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(clip))
        widget->disableThumbnailFadeFlag(DraggedActionApplier::actionDragFadeFlag);
    m_actionApplier.removeActions();
}

bool TimelineDragNDropController::actionDragExited(DragObject* object, DragSource*) {
    if (MediaPtr const clip = m_actionApplier.mediaWithAction())
        removeActionAndFade(clip);
    return sharedDragExited(object);
}

// Returns true only when the applier took the action at the new position. The other outcomes (no
// clip, a clip the filter refuses, or a refusal by the applier) fall through to the removal below.
bool TimelineDragNDropController::updateDraggedAction(ZuMediaLib::ActionDescription const& description,
                                                      long long durationTicks,
                                                      std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                                      int offsetPixels, Point const& point, long modifiers,
                                                      MediaFilter const& filter) {
    // The action starts offsetPixels to the left of the mouse. With the mouse at x = 500 and an
    // offset of 10, the start is the time at 490 while mouseTime is the time at 500.
    long long const startTime = m_timelineController->timeForGlobalPosition(point.x() - offsetPixels);
    long long const mouseTime = m_timelineController->timeForGlobalPosition(point.x());
    MediaPtr const clip = mediaUnderMouseAtTime(point, startTime);
    if (clip && filter.acceptsMedia(clip)) {
        // The lambda holds the filter by reference, and callers pass a temporary filter, so this
        // test is valid only during the call and must not be stored.
        auto const test = [&filter](MediaPtr const& other) { return filter.acceptsMedia(other); };
        if (m_actionApplier.updateDraggedAction(description, durationTicks, bin, clip, startTime, mouseTime,
                                                modifiers, test))
            return true;
    }
    // An action placed by an earlier mouse move is taken off again here, so a false answer does
    // not leave it behind on the clip.
    if (MediaPtr const placed = m_actionApplier.mediaWithAction())
        removeActionAndFade(placed);
    return false;
}

// The reset comes first so that the new drag does not start with the clip or action of a previous
// one.
bool TimelineDragNDropController::dragObjectEntered(ActionDragObject* object, DragSource* source) {
    m_actionApplier.reset();
    dragEntered(object, source);
    return true;
}

bool TimelineDragNDropController::dragObjectExited(ActionDragObject* object, DragSource* source) {
    return actionDragExited(object, source);
}

bool TimelineDragNDropController::updateDragObject(ActionDragObject* object, Point const& point,
                                                   long modifiers) {
    // Scrolling runs before the mouse position is turned into times, so the conversion below works
    // with the timeline as it stands after any scroll.
    updateAutomaticVerticalScrolling(object);
    updateAutomaticHorizontalScrolling(object, point);
    return updateDraggedAction(object->actionDescription(), object->duration(), object->actionBin(),
                               DraggedActionApplier::actionMouseOffset, point, modifiers, AllMediaFilter());
}

// The action already sits on the clip from the last mouse move, so the drop point is not needed.
// Without a placed action the drop answers false and the playhead stays where it is.
bool TimelineDragNDropController::dragObjectDropped(ActionDragObject*, Point const&) {
    MediaPtr const clip = m_actionApplier.mediaWithAction();
    if (clip) {
        movePlayheadToEndOfAction(m_timelineController->playheadData(), m_actionApplier.appliedAction());
        if (MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(clip))
            widget->disableThumbnailFadeFlag(DraggedActionApplier::actionDragFadeFlag);
    }
    // This must follow the playhead move, which still asks the applier for its action. The local
    // clip pointer keeps the answer available after the reset.
    m_actionApplier.reset();
    return static_cast<bool>(clip);
}

bool TimelineDragNDropController::acceptsDragObject(ActionDragObject*) {
    return true;
}

// Highlighting picks the clips that suit this action, while clearing goes over all media, so it
// does not depend on which clips matched earlier. A drag for which isOwnProject() is false changes
// nothing in either direction.
void TimelineDragNDropController::setDestinationHighlightForDragObject(ActionDragObject* object, DragSource*,
                                                                       bool highlight) {
    if (!isOwnProject(object))
        return;
    if (highlight)
        setHighlightForMediaWidgets(m_timelineController,
                                    ActionFilter(object->actionDescription(), object->actionBin(), m_project),
                                    &MediaWidget::highlight, nullptr);
    else
        setHighlightForMediaWidgets(m_timelineController, AllMediaFilter(), &MediaWidget::unhighlight,
                                    nullptr);
}

} // namespace VtEditor

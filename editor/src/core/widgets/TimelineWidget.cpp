#include "editor/core/widgets/TimelineWidget.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/timeline/TimelineControllerInterface.h"

namespace VtEditor {

void TimelineWidget::setTimelineController(TimelineControllerInterface* controller) {
    m_controller = controller;
    setAutoscrollObserver(controller);
}

void TimelineWidget::setDragDestination(DragDestination* destination) {
    m_dragDestination = destination;
}

bool TimelineWidget::mouseWheel(MouseWheelEvent* event) {
    if (!m_controller)
        return true;
    if (event->modifiers() & CommandModifier)
        m_controller->zoomBy(event->deltaY);
    else
        m_controller->scrollBy(static_cast<int>(event->deltaX * -4.0));
    return true;
}

// A dropped file is taken by the file drag handler of drag and drop, which hands it to the drag
// destination. The timeline has no such handler yet: every file drag is refused, as one of several
// files always is.
bool TimelineWidget::fileDragEntered(std::vector<std::string> const&, Point const&) {
    return false;
}

bool TimelineWidget::fileDragUpdated(Point const&) {
    return false;
}
void TimelineWidget::fileDragExited(Point const&) {}
bool TimelineWidget::fileDragDropped(Point const&) {
    return false;
}

} // namespace VtEditor

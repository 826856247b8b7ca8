/*
 * Turns wheel events into zoom or scroll calls on the controller and hands file drags to the file
 * drag handler. A drag starts in fileDragEntered(), which needs a drag destination set beforehand
 * and exactly one path; the later drag calls go to the same handler without repeating those
 * checks.
 */
#include "editor/core/widgets/TimelineWidget.h"

#include "editor/core/dragndrop/FileDragHandler.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/timeline/TimelineControllerInterface.h"

namespace VtEditor {

TimelineWidget::TimelineWidget() : m_fileDragHandler(std::make_unique<FileDragHandler>()) {}

TimelineWidget::~TimelineWidget() = default;

void TimelineWidget::setTimelineController(TimelineControllerInterface* controller) {
    m_controller = controller;
    setAutoscrollObserver(controller);
}

void TimelineWidget::setDragDestination(DragDestination* destination) {
    m_dragDestination = destination;
    m_fileDragHandler->setDragDestination(destination);
}

bool TimelineWidget::mouseWheel(MouseWheelEvent* event) {
    if (!m_controller)
        return true;
    // The cast drops the fraction: a deltaX of 2.6 gives -10.4 and scrolls by -10, while 0.2 gives
    // -0.8 and scrolls by 0.
    if (event->modifiers() & CommandModifier)
        m_controller->zoomBy(event->deltaY);
    else
        m_controller->scrollBy(static_cast<int>(event->deltaX * -4.0));
    return true;
}

// One file at a time becomes a source dragged onto the timeline; a drag of several is refused.
bool TimelineWidget::fileDragEntered(std::vector<std::string> const& paths, Point const& point) {
    if (paths.size() != 1 || !m_dragDestination)
        return false;
    return m_fileDragHandler->dragEntered(paths.front(), point);
}

bool TimelineWidget::fileDragUpdated(Point const& point) {
    return m_fileDragHandler->dragUpdated(point);
}

void TimelineWidget::fileDragExited(Point const&) {
    m_fileDragHandler->dragExited();
}

// The drop's own point is not passed on, so the handler has only the points from the entered and
// updated calls.
bool TimelineWidget::fileDragDropped(Point const&) {
    return m_fileDragHandler->dragDropped();
}

} // namespace VtEditor

/*
 * Relays presses, drags and releases to a single mouse handler, with the widget itself as first
 * argument, and passes the time scale on to the platform half. Without a handler a press is
 * reported as not taken, and drags and releases are dropped.
 */
#include "editor/core/widgets/PlayheadTrackWidget.h"

namespace VtEditor {

void PlayheadTrackWidget::setMouseHandler(MouseHandler<PlayheadTrackWidget>* handler) {
    m_handler = handler;
}

void PlayheadTrackWidget::setTimeScaleController(TimeScaleControllerInterface* controller) {
    setImpTimeScaleController(controller);
}

bool PlayheadTrackWidget::mouseDown(MouseEvent* event) {
    return m_handler ? m_handler->mousePressEvent(this, event) : false;
}

void PlayheadTrackWidget::mouseDragged(MouseEvent* event) {
    if (m_handler)
        m_handler->mouseDragEvent(this, event);
}

void PlayheadTrackWidget::mouseUp(MouseEvent* event) {
    if (m_handler)
        m_handler->mouseReleaseEvent(this, event);
}

std::string PlayheadTrackWidget::widgetType() {
    assertIsNotDeleted();
    return "PlayheadTrackWidget";
}

} // namespace VtEditor

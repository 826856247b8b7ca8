/*
 * Relays the handle's mouse events to one handler, if set, and filters only the press.
 */
#include "editor/core/widgets/PlayheadWidget.h"

#include "editor/core/eventhandlers/MouseEvent.h"

namespace VtEditor {

void PlayheadWidget::setMouseHandler(MouseHandler<PlayheadWidget>* handler) {
    m_handler = handler;
}

bool PlayheadWidget::mouseDown(MouseEvent* event) {
    // Shift is tested here alone, so pressing it in the middle of a drag does not interrupt the
    // drag or hold back the release.
    if (!m_handler || (event->modifiers() & ShiftModifier))
        return false;
    return m_handler->mousePressEvent(this, event);
}

void PlayheadWidget::mouseDragged(MouseEvent* event) {
    if (m_handler)
        m_handler->mouseDragEvent(this, event);
}

void PlayheadWidget::mouseUp(MouseEvent* event) {
    if (m_handler)
        m_handler->mouseReleaseEvent(this, event);
}

std::string PlayheadWidget::widgetType() {
    assertIsNotDeleted();
    return "PlayheadWidget";
}

} // namespace VtEditor

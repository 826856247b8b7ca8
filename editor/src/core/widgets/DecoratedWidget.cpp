/*
 * Hands mouse events to the one handler set, if any, and asks the owning widget to repaint when a
 * decoration is hidden or shown.
 */
#include "editor/core/widgets/DecoratedWidget.h"

namespace VtEditor {

void Decoration::hide() {
    m_hidden = true;
    // Before the decoration has an owner only the flag changes, as there is nothing to repaint.
    if (m_owner)
        m_owner->update();
}

void Decoration::show() {
    m_hidden = false;
    if (m_owner)
        m_owner->update();
}

DecoratedWidget::~DecoratedWidget() = default;

void DecoratedWidget::setMouseHandler(MouseHandler<DecoratedWidget>* handler) {
    m_mouseHandler = handler;
    // The platform half gets the same pointer, null included, so both sides drop a handler
    // together.
    setImpMouseHandler(handler);
}

bool DecoratedWidget::mouseDown(MouseEvent* event) {
    return m_mouseHandler && m_mouseHandler->mousePressEvent(this, event);
}

void DecoratedWidget::mouseDragged(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseDragEvent(this, event);
}

void DecoratedWidget::mouseUp(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseReleaseEvent(this, event);
}

void DecoratedWidget::mouseMoved(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseMoveEvent(this, event);
}

std::string DecoratedWidget::widgetType() {
    return "DecoratedWidget";
}

} // namespace VtEditor

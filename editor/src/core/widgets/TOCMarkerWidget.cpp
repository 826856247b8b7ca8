/*
 * Forwards a marker's presses, drags and releases to the mouse handler, naming the widget itself
 * as the sender. Without a handler a press returns false and the other two do nothing. The handler
 * is a raw pointer, so it must stay alive while set.
 */
#include "editor/core/widgets/TOCMarkerWidget.h"

namespace VtEditor {

TOCMarkerWidget::TOCMarkerWidget(KeyFramePtr keyFrame) : m_keyFrame(std::move(keyFrame)) {}

TOCMarkerWidget::~TOCMarkerWidget() = default;

bool TOCMarkerWidget::mouseDown(MouseEvent* event) {
    return m_mouseHandler ? m_mouseHandler->mousePressEvent(this, event) : false;
}

void TOCMarkerWidget::mouseUp(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseReleaseEvent(this, event);
}

void TOCMarkerWidget::mouseDragged(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseDragEvent(this, event);
}

std::string TOCMarkerWidget::widgetType() {
    assertIsNotDeleted();
    return "TOCMarkerWidget";
}

} // namespace VtEditor

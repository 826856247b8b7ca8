#include "editor/core/widgets/TOCMarkerRailWidget.h"

namespace VtEditor {

TOCMarkerRailWidget::TOCMarkerRailWidget(std::shared_ptr<VtMediaLib::Media const> media)
    : m_media(std::move(media)) {}

bool TOCMarkerRailWidget::mouseDown(MouseEvent* event) {
    return m_mouseHandler ? m_mouseHandler->mousePressEvent(this, event) : false;
}

void TOCMarkerRailWidget::mouseDragged(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseDragEvent(this, event);
}

void TOCMarkerRailWidget::mouseUp(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseReleaseEvent(this, event);
}

std::string TOCMarkerRailWidget::widgetType() {
    assertIsNotDeleted();
    return "TOCMarkerRailWidget";
}

} // namespace VtEditor

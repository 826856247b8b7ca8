/*
 * Forwards the rail's mouse events to a single handler, passing the rail itself along so that one
 * handler can tell several rails apart. Without a handler the events are dropped.
 */
#include "editor/core/widgets/TOCMarkerRailWidget.h"

namespace VtEditor {

TOCMarkerRailWidget::TOCMarkerRailWidget(std::shared_ptr<VtMediaLib::Media const> media)
    : m_media(std::move(media)) {
    // Pointer moves place the tentative marker; a press on the playhead bar over the rail reaches it.
    setReceivesMouseMoveEvents(true);
    setAcceptsForwardedMouseEvents(true);
}

// The handler is read anew at each event, so replacing it in mid-drag sends the remaining drags
// and the release to the new one, which never saw the press.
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

void TOCMarkerRailWidget::mouseMoved(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseMoveEvent(this, event);
}

void TOCMarkerRailWidget::mouseExited(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseExitEvent(this, event);
}

std::string TOCMarkerRailWidget::widgetType() {
    assertIsNotDeleted();
    return "TOCMarkerRailWidget";
}

} // namespace VtEditor

/*
 * One painter serves the whole paint, so a pen, transform or clip the drawing function leaves
 * changed is still set when the sub-widgets are drawn.
 */
#include "editor/qt/widgets/CocoaPlainView.h"

#include "vtlog/Log.h"

#include <QPaintEvent>
#include <QPainter>
#include <exception>

namespace VtEditor {

CocoaPlainView::CocoaPlainView(QRect const& frame, Drawing drawing)
    : CocoaWidgetView(frame), m_drawing(std::move(drawing)) {}

void CocoaPlainView::paintEvent(QPaintEvent* event) {
    // Without a widget or drawing function, the sub-widgets are not drawn either.
    if (!widget() || !m_drawing)
        return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    try {
        m_drawing(painter);
    } catch (std::exception const& e) {
        VtLog::error("CocoaPlainView drawRect: exception: ", e.what());
    }
    drawSubWidgets(painter, event->rect());
}

} // namespace VtEditor

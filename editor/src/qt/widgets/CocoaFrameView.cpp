/*
 * Paints an unfilled one-point frame just inside the view's edges.
 */
#include "editor/qt/widgets/CocoaFrameView.h"

#include "editor/qt/widgets/CocoaWidget.h"

#include <QPainter>

namespace VtEditor {

CocoaFrameView::CocoaFrameView(QRect const& frame) : CocoaWidgetView(frame) {
    setAutoresizingMask(CocoaWidget::WidthSizable);
}

void CocoaFrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::NoBrush);
    // Half a point inward keeps the stroke whole: at width 100 it covers 0–1 and 99–100.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace VtEditor

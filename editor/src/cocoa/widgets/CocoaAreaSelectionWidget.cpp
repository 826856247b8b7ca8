/*
 * Paints a region overlay from two independent flags. Each setter stores its flag and asks for a
 * repaint; draw then reads both flags when the plain view calls back through the lambda given to
 * it at construction.
 */
#include "editor/cocoa/widgets/CocoaAreaSelectionWidget.h"

#include "editor/cocoa/widgets/CocoaNamedImage.h"
#include "editor/cocoa/widgets/CocoaPlainView.h"

#include <QPainter>

namespace VtEditor {

CocoaAreaSelectionWidget::CocoaAreaSelectionWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
      }) {}

void CocoaAreaSelectionWidget::setSelectionMode(bool on) {
    m_selectionMode = on;
    update();
}

void CocoaAreaSelectionWidget::setShowRegion(bool show) {
    m_showsRegion = show;
    update();
}

void CocoaAreaSelectionWidget::draw(QPainter& painter) const {
    // Half a pixel in on each side keeps the one-wide line inside the view: a 100 by 20 view gives
    // edges at 0.5 and 99.5 across, 0.5 and 19.5 down.
    QRectF const bounds = QRectF(view()->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_showsRegion)
        painter.fillRect(view()->rect(), QBrush(namedImage("RegionSelectionImage")));
    if (m_selectionMode) {
        QPen dashed(Qt::white, 1.0);
        dashed.setDashPattern({4.0, 4.0});
        dashed.setDashOffset(0.0);
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds);
    } else if (m_showsRegion) {
        painter.setPen(QPen(QColor(255, 255, 255, 51), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds);
    }
}

} // namespace VtEditor

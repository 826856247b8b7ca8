#include "editor/qt/widgets/CocoaAreaSelectionWidget.h"

#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/CocoaPlainView.h"

#include <QPainter>

namespace VtEditor {

namespace {

// The outline of a shown region while nothing is being selected.
constexpr double kRegionOutlineAlpha = 0.2;

} // namespace

CocoaAreaSelectionWidget::CocoaAreaSelectionWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
      }) {}

// The outline is one pixel on the bounds' edge pixels: dashes of 4 on, 4 off from the top-left.
void CocoaAreaSelectionWidget::draw(QPainter& painter) const {
    QRectF const bounds(view()->rect());
    if (m_showsRegion) {
        QPixmap const pattern = QPixmap::fromImage(namedImage("RegionSelectionImage"));
        if (!pattern.isNull())
            painter.fillRect(bounds, QBrush(pattern));
    }
    if (!m_selectionMode && !m_showsRegion)
        return;
    QPen pen(QColor(255, 255, 255), 1.0);
    pen.setCapStyle(Qt::FlatCap);
    if (m_selectionMode) {
        pen.setDashPattern({4.0, 4.0});
    } else {
        QColor faint = pen.color();
        faint.setAlphaF(static_cast<float>(kRegionOutlineAlpha));
        pen.setColor(faint);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds.adjusted(0.0, 0.0, -1.0, -1.0));
}

void CocoaAreaSelectionWidget::setSelectionMode(bool on) {
    m_selectionMode = on;
    update();
}

void CocoaAreaSelectionWidget::setShowRegion(bool show) {
    m_showsRegion = show;
    update();
}

} // namespace VtEditor

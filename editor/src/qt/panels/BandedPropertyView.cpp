#include "editor/qt/panels/BandedPropertyView.h"

#include "vtlog/Log.h"

#include <QPainter>
#include <QPainterPath>

namespace VtEditor {

namespace {

QColor grey(int level) {
    return QColor::fromRgbF(level / 255.0F, level / 255.0F, level / 255.0F);
}

} // namespace

BandedPropertyView::BandedPropertyView(QWidget* parent)
    : QWidget(parent), m_firstColor(grey(20)), m_secondColor(grey(47)), m_centerColor(grey(35)),
      m_thirdColor(grey(20)), m_fourthColor(grey(40)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BandedPropertyView::paintEvent(QPaintEvent*) {
    // A location outside the view would put the band over rows it does not belong to.
    if (m_topLocation >= height() || m_bottomLocation >= height()) {
        VtLog::debug("the band's locations ", m_topLocation, " and ", m_bottomLocation,
                     " lie outside its view of height ", height());
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lines are placed in coordinates that grow upwards from the bottom edge.
    painter.translate(0, height());
    painter.scale(1, -1);
    double const x = 0;
    double const w = width();
    // Half a point across and up puts each line on a row of whole pixels.
    auto const line = [&](double y, QColor const& color, double lineWidth) {
        QPainterPath path;
        path.moveTo(x + 1, y);
        path.lineTo(x + 1 + w, y);
        QPen pen(color, lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawPath(path.translated(0.5, 0.5));
    };
    line(topValue(), m_firstColor, 0);
    line(topValue() - 1, m_secondColor, 1);
    // From the top pair down to the bottom pair.
    painter.fillRect(QRectF(x + 1, topValue() - 1, w, bottomValue() - (topValue() - 1)).normalized(),
                     m_centerColor);
    line(bottomValue(), m_thirdColor, 0);
    line(bottomValue() - 1, m_fourthColor, 1);
}

} // namespace VtEditor

/*
 * Paints a filter heading by leaving gradient and shadow to GradientBanner and ruling the hairline
 * last, so that the gradient does not cover it.
 */
#include "editor/qt/panels/FilterGradientBanner.h"

#include "editor/qt/panels/GradientBanner.h"

#include <QPainter>

namespace VtEditor {

FilterGradientBanner::FilterGradientBanner(QWidget* parent) : QWidget(parent) {}

void FilterGradientBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In a view 30 high the gradient ends at 27.
    GradientBanner::drawShadowedGradient(painter, QRectF(0, 0, width(), height() - 3), QPointF(-1, 3));
    painter.setPen(QPen(QColor(10, 10, 10), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, width(), 0.3));
}

} // namespace VtEditor

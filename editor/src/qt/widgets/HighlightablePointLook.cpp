#include "editor/qt/widgets/HighlightablePointLook.h"

#include <QLinearGradient>
#include <QPainter>

namespace VtEditor::HighlightablePointLook {

namespace {

// The shadow: black, one point right and one down, softened over two points.
constexpr QPointF kShadowOffset{1.0, 1.0};
constexpr double kShadowBlur = 2.0;

} // namespace

void draw(QPainter& painter, QRectF const& rect, bool highlighted) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The blur as rings of falling strength around the offset oval; only the fill casts it.
    QRectF const shadow = rect.translated(kShadowOffset);
    for (int ring = 2; ring >= 0; --ring) {
        double const grow = kShadowBlur * ring / 2.0;
        painter.setBrush(QColor(0, 0, 0, 40 + 30 * (2 - ring)));
        painter.drawEllipse(shadow.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2));
    }
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor(255, 255, 255));
    fill.setColorAt(1.0, QColor(192, 192, 192));
    painter.setBrush(fill);
    painter.drawEllipse(rect);
    painter.restore();
    if (!highlighted)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 0, 0), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect);
    painter.restore();
}

} // namespace VtEditor::HighlightablePointLook

/*
 * Draws the border as concentric rounded outlines, from the innermost ring to the outermost. For
 * each ring, ringInset() gives its place and ringAlpha() its strength, both from the ring's index
 * and the count. The painter's state is restored at the end.
 */
#include "editor/qt/widgets/decorations/CocoaGradientFrameDecoration.h"

#include <QPainter>
#include <QPainterPath>

namespace VtEditor {

namespace {

constexpr double kCornerRadius = 8.0;

} // namespace

CocoaGradientFrameDecoration::CocoaGradientFrameDecoration(VtMediaLib::Color const& first,
                                                           VtMediaLib::Color const&, int ringCount,
                                                           Rect const& rect)
    : CocoaDecoration(rect), m_color(first), m_ringCount(ringCount) {}

// Takes effect at the next draw; no repaint is asked for here.
void CocoaGradientFrameDecoration::setColors(VtMediaLib::Color const& first, VtMediaLib::Color const&) {
    m_color = VtMediaLib::Color(first.red(), first.green(), first.blue(), first.alpha());
}

// Of 4 rings, ring 0 runs 3.5 inside the edge and ring 3 runs 0.5 inside.
double CocoaGradientFrameDecoration::ringInset(int ring, int ringCount) {
    return ringCount - ring - 0.5;
}

// Of 4 rings the alphas are 0.25, 0.5, 0.75 and 1.
double CocoaGradientFrameDecoration::ringAlpha(int ring, int ringCount) {
    return static_cast<double>(ring + 1) / ringCount;
}

// A cosmetic pen draws the thinnest line the device can: one pixel, which a ring on a half-pixel
// inset covers exactly.
void CocoaGradientFrameDecoration::draw(QPainter& painter, QRectF const&) {
    QRectF const area = qtRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < m_ringCount; ++ring) {
        double const inset = ringInset(ring, m_ringCount);
        QColor color = qtColor(m_color);
        // Replaces the colour's own alpha rather than scaling it.
        color.setAlphaF(static_cast<float>(ringAlpha(ring, m_ringCount)));
        painter.setPen(QPen(color, 0.0));
        painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), kCornerRadius, kCornerRadius);
    }
    painter.restore();
}

} // namespace VtEditor

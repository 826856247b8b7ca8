/*
 * Strokes the outline or the chosen edges inside the rectangle, and leaves the painter's state as
 * it was.
 */
#include "editor/qt/widgets/decorations/CocoaFrameDecoration.h"

#include <QPainter>

namespace VtEditor {

CocoaFrameDecoration::CocoaFrameDecoration(VtMediaLib::Color const& color, Rect const& rect, int edgeMask)
    : CocoaDecoration(rect), m_color(qtColor(color)), m_edgeMask(edgeMask) {}

// Lines fall on whole pixels: without antialiasing a one-pixel pen at (x, y) fills the pixel whose
// corner that is.
void CocoaFrameDecoration::draw(QPainter& painter, QRectF const& bounds) {
    QRectF const frame = rect().width() != 0.0 ? qtRect() : bounds;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_color, 0.0));
    painter.setBrush(Qt::NoBrush);
    // The last column and row lie inside the frame: from x 0 with width 100, right is 99.
    double const right = frame.x() + frame.width() - 1.0;
    double const bottom = frame.y() + frame.height() - 1.0;
    // Outline is 0 and has no bit to test, so it is compared first. A mask of 3 draws top and
    // bottom without the sides.
    if (m_edgeMask == Outline) {
        painter.drawRect(QRectF(frame.x(), frame.y(), frame.width() - 1.0, frame.height() - 1.0));
    } else {
        if (m_edgeMask & Top)
            painter.drawLine(QPointF(frame.x(), frame.y()), QPointF(right, frame.y()));
        if (m_edgeMask & Bottom)
            painter.drawLine(QPointF(frame.x(), bottom), QPointF(right, bottom));
    }
    painter.restore();
}

} // namespace VtEditor

// The colours of the plain look the Qt widgets without a drawn look of their own still use (the
// track header's name and selection outline). Constants only.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace VtEditor::PlainLook {

inline QColor const clipName{255, 255, 255};
inline QColor const selectionOutline{255, 200, 0};

// A 2-pixel outline just inside the rectangle.
inline void outline(QPainter& painter, QRect const& rect, QColor const& colour) {
    painter.save();
    painter.setPen(QPen(colour, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(1.0, 1.0, -1.0, -1.0));
    painter.restore();
}

} // namespace VtEditor::PlainLook

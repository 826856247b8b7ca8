/*
 * Measures the text at each draw and centres it by its advance width and line height.
 */
#include "editor/qt/widgets/decorations/CocoaTextDecoration.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace VtEditor {

CocoaTextDecoration::CocoaTextDecoration(VtMediaLib::Color const& color, std::string const& text, int size)
    : m_color(qtColor(color)), m_text(QString::fromStdString(text)), m_size(size) {}

// Text of 60 by 12 in bounds of 100 by 20 starts at (20, 4); wider text starts at a negative x.
QPointF CocoaTextDecoration::textOrigin(QSizeF const& bounds, QSizeF const& text) {
    return QPointF((bounds.width() - text.width()) * 0.5, (bounds.height() - text.height()) * 0.5);
}

void CocoaTextDecoration::draw(QPainter& painter, QRectF const& bounds) {
    QFont font = QApplication::font();
    // Qt needs a pixel size above 0, so smaller values become 1.
    font.setPixelSize(m_size > 0 ? m_size : 1);
    QFontMetricsF const metrics(font);
    QSizeF const text(metrics.horizontalAdvance(m_text), metrics.height());
    painter.save();
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(QRectF(textOrigin(bounds.size(), text), text), Qt::AlignLeft | Qt::AlignTop, m_text);
    painter.restore();
}

} // namespace VtEditor

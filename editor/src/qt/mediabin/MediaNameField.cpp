#include "editor/qt/mediabin/MediaNameField.h"

#include <QPainter>

namespace VtEditor {

namespace {

// The room a line edit leaves at each side of its text.
constexpr int kTextInset = 2;

} // namespace

void MediaNameField::paintEvent(QPaintEvent* event) {
    if (!isReadOnly()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // As a label the field has neither frame nor background of its own: only the text shows.
    QRect const area = contentsRect().marginsRemoved(textMargins()).adjusted(kTextInset, 0, -kTextInset, 0);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    QString const shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shown);
}

} // namespace VtEditor

/*
 * Paints a frameless top-level window in one colour, which makeTransparent selects together with
 * the matching window attributes.
 */
#include "editor/qt/widgets/BorderlessWindow.h"

#include <QPainter>

namespace VtEditor {

BorderlessWindow::BorderlessWindow(QRect const& contentRect)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setGeometry(contentRect);
    makeTransparent(false);
}

void BorderlessWindow::makeTransparent(bool transparent) {
    m_transparent = transparent;
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    setAttribute(Qt::WA_NoSystemBackground, transparent);
    setAutoFillBackground(false);
    update();
}

void BorderlessWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Source mode overwrites the old pixels, alpha included; blended in the default mode, a
    // transparent fill would leave them unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), m_transparent ? QColor(Qt::transparent) : QColor(Qt::black));
}

} // namespace VtEditor

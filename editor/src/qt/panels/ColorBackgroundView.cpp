/*
 * Fills the whole widget with one colour and tells Qt whether that colour hides what lies behind.
 */
#include "editor/qt/panels/ColorBackgroundView.h"

#include <QPainter>

namespace VtEditor {

ColorBackgroundView::ColorBackgroundView(QWidget* parent, QColor const& color)
    : QWidget(parent), m_backgroundColor(color) {
    // Qt does not clear the background of an opaque widget, so a translucent colour must leave
    // this off.
    setAttribute(Qt::WA_OpaquePaintEvent, m_backgroundColor.alpha() == 255);
}

void ColorBackgroundView::setBackgroundColor(QColor const& color) {
    m_backgroundColor = color;
    setAttribute(Qt::WA_OpaquePaintEvent, m_backgroundColor.alpha() == 255);
    update();
}

void ColorBackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

} // namespace VtEditor

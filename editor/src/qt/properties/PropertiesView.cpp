/*
 * Paints the inspector's column and its header strip from fixed colours, sized to the widget at
 * each paint.
 */
#include "editor/qt/properties/PropertiesView.h"

#include <QLinearGradient>
#include <QPainter>

namespace VtEditor {

PropertiesView::PropertiesView(QWidget* parent)
    : QWidget(parent), m_backgroundColor(QColor::fromRgbF(0.213f, 0.213f, 0.213f)), m_fillColor(31, 31, 31) {
    // Qt does not clear the widget before painting, so paintEvent must cover all of it; its first
    // fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PropertiesView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), m_fillColor);
    // The top strip behind the header and tabs.
    painter.fillRect(QRect(1, 0, width(), 65), m_backgroundColor);
    // Two one-pixel lines run down each side. PropertiesViewController lays out its children with
    // side margins of 2, which keeps these columns uncovered.
    int const bottom = height() - 1;
    painter.setPen(QColor(16, 16, 16));
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(QColor(54, 54, 54));
    painter.drawLine(1, 0, 1, bottom);
    painter.setPen(m_backgroundColor);
    painter.drawLine(width() - 2, 0, width() - 2, bottom);
    painter.setPen(Qt::black);
    painter.drawLine(width() - 1, 0, width() - 1, bottom);
}

PropertyPanelHeader::PropertyPanelHeader(QWidget* parent) : QWidget(parent) {
    setObjectName("panelHeader");
    setMinimumHeight(28);
}

void PropertyPanelHeader::paintEvent(QPaintEvent*) {
    // The header picture: a dark band with a light top edge.
    QPainter painter(this);
    // The gradient spans the current height, so the band reaches its end colour at the bottom edge
    // however tall the header is.
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(74, 74, 74));
    band.setColorAt(1, QColor(46, 46, 46));
    painter.fillRect(rect(), band);
    painter.setPen(QColor(96, 96, 96));
    painter.drawLine(0, 0, width(), 0);
}

} // namespace VtEditor

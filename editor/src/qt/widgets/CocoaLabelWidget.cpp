/*
 * Draws one line of text in a view that holds the text, font and colour, each setter asking for a
 * repaint. The widget converts the core's strings and colours to Qt's and passes them on; without
 * a view its setters do nothing and the width is 0.
 */
#include "editor/qt/widgets/CocoaLabelWidget.h"

#include "editor/qt/widgets/decorations/CocoaGradientDecoration.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace VtEditor {

CocoaLabelView::CocoaLabelView(QRect const& frame)
    : CocoaWidgetView(frame), m_font(QApplication::font()), m_colour(Qt::black) {}

void CocoaLabelView::setText(QString const& text) {
    m_text = text;
    update();
}

void CocoaLabelView::setPointSize(int size) {
    // Qt refuses pixel sizes of zero or less, so 0 and -3 both become 1.
    m_font.setPixelSize(std::max(1, size));
    update();
}

void CocoaLabelView::setTextColor(QColor const& colour) {
    m_colour = colour;
    update();
}

double CocoaLabelView::textWidth() const {
    // Measured from the current text and font, so it is right at once after a setter, before any
    // repaint, and does not depend on the view's width.
    return QFontMetricsF(m_font).horizontalAdvance(m_text);
}

void CocoaLabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
}

CocoaLabelWidget::CocoaLabelWidget(Rect const& geometry, Widget* parent, std::string const& text,
                                   VtMediaLib::Color const& color, int size)
    : CocoaWidget(geometry, parent, [](QRect const& frame) { return new CocoaLabelView(frame); }) {
    // The lambda above has made the label view by now, which the unchecked calls below and the
    // cast in labelView() rely on.
    setText(text);
    labelView()->setPointSize(size);
    labelView()->setTextColor(CocoaGradientDecoration::qtColor(color));
}

CocoaLabelView* CocoaLabelWidget::labelView() const {
    return static_cast<CocoaLabelView*>(view());
}

void CocoaLabelWidget::setText(std::string const& text) {
    if (labelView())
        labelView()->setText(QString::fromStdString(text));
}

double CocoaLabelWidget::textWidth() const {
    return labelView() ? labelView()->textWidth() : 0.0;
}

void CocoaLabelWidget::hide() {
    if (labelView())
        labelView()->setHidden(true);
}

void CocoaLabelWidget::show() {
    if (labelView())
        labelView()->setHidden(false);
}

} // namespace VtEditor

/*
 * Draws a clip's label as white text over a black shadow, centred vertically in the bounds it is
 * given. drawnRows reads the label and leaves it for the next drawDecoratorInBounds, which uses it
 * only if the bounds are equal and otherwise reads the label again. Both go through measure, so an
 * unchanged label in an unchanged size is not measured twice. The drawing also records the frame,
 * which frame() later moves to the text's x of that moment.
 */
#include "editor/qt/widgets/decorations/NameDecorator.h"

#include "editor/core/widgets/MediaWidget.h"
#include "editor/qt/widgets/CocoaMediaView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace VtEditor {

namespace {

// The gap between the thumbnail (or the visible edge) and the shadow's left edge.
constexpr double kNameGap = 20.0;
constexpr int kNameFontPixels = 15;

} // namespace

NameDecorator::NameDecorator(MediaWidget* widget, CocoaMediaView* view)
    : m_mediaWidget(widget), m_mediaView(view) {}

// Built on the first call and not at load, because Qt needs its application object before a font
// is made.
QFont const& NameDecorator::font() {
    static QFont const s_font = [] {
        QFont font;
        font.setPixelSize(kNameFontPixels);
        return font;
    }();
    return s_font;
}

// The 1 taken off leaves the whole gap to the shadow, drawn 1 to the right: a thumbnail 80 wide
// with the visible edge at 0 gives text at 99 and shadow at 100.
double NameDecorator::textX(double thumbnailWidth, double visibleLeft) {
    return std::max(visibleLeft, thumbnailWidth) + kNameGap - 1.0;
}

double NameDecorator::currentTextX() const {
    return textX(m_mediaView->thumbnailSize().width(), m_mediaWidget->visibleRect().x());
}

namespace {

QFontMetricsF const& metrics() {
    static QFontMetricsF const s_metrics(NameDecorator::font());
    return s_metrics;
}

} // namespace

double NameDecorator::textTop(QRectF const& bounds) const {
    return bounds.y() + bounds.height() * 0.5 - metrics().height() * 0.5;
}

void NameDecorator::measure(QString const& text, QSizeF const& bounds) {
    if (m_measured && text == m_measuredText && bounds == m_measuredBounds)
        return;
    m_textBounds = metrics().boundingRect(QRectF(QPointF(0, 0), bounds), 0, text);
    // Measured from the baseline, so the top is normally negative; drawnRows adds it to the
    // baseline.
    m_ink = text.isEmpty() ? QRectF() : metrics().boundingRect(text);
    m_measuredText = text;
    m_measuredBounds = bounds;
    m_measured = true;
}

// The white text and its shadow a row lower, each given a row either way for where Qt puts the
// baseline.
std::pair<double, double> NameDecorator::drawnRows(QRectF const& bounds) {
    m_labelForDrawing = QString::fromStdString(m_mediaWidget->label());
    m_labelBounds = bounds;
    measure(*m_labelForDrawing, bounds.size());
    if (m_ink.isEmpty())
        return {0.0, 0.0};
    double const baseline = textTop(bounds) + metrics().ascent();
    return {baseline + m_ink.top() - 1.0, baseline + 1.0 + m_ink.bottom() + 1.0};
}

void NameDecorator::drawDecoratorInBounds(QPainter& painter, QRectF const& bounds, QRectF const&,
                                          double opacity) {
    // Taking the label out makes it serve one drawing; a drawing without rows before it reads the
    // current label.
    std::optional<QString> const label = std::exchange(m_labelForDrawing, std::nullopt);
    QString const text =
        label && bounds == m_labelBounds ? *label : QString::fromStdString(m_mediaWidget->label());
    double const x = currentTextX();
    double const top = textTop(bounds);
    measure(text, bounds.size());
    if (!text.isEmpty()) {
        double const ascent = metrics().ascent();
        painter.save();
        painter.setFont(font());
        painter.setOpacity(painter.opacity() * opacity);
        painter.setPen(QColor(0, 0, 0));
        // The shadow goes first so that the white text covers it. drawText takes the baseline,
        // hence the ascent added to the top.
        painter.drawText(QPointF(x + 1.0, top + 1.0 + ascent), text);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QPointF(x, top + ascent), text);
        painter.restore();
    }
    m_frame = QRectF(x, top, m_textBounds.width(), m_textBounds.height()).adjusted(-2.0, -2.0, 2.0, 2.0);
}

QRectF NameDecorator::frame() const {
    QRectF frame = m_frame;
    if (!frame.isNull())
        frame.moveLeft(currentTextX());
    return frame;
}

} // namespace VtEditor

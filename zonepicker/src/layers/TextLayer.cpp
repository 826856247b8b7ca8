/*
 * Keeps the text as a list of coloured runs and paints them on one centred line. The setters store
 * a value and ask for a redraw; measuring and painting both go through font(), so
 * preferredFrameSize fits what drawInContext paints. No size is cached, so an owner that fits
 * itself to the text must measure again after a change.
 */
#include "zonepicker/layers/TextLayer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Zonepicker {

QString TextLayer::string() const {
    QString text;
    for (auto const& run : m_runs)
        text += run.text;
    return text;
}

void TextLayer::setString(QString text) {
    // The invalid colour means no colour of its own: such a run takes the foreground colour at
    // painting.
    m_runs = {{std::move(text), QColor()}};
    setNeedsDisplay();
}

void TextLayer::setRuns(std::vector<TextRun> runs) {
    m_runs = std::move(runs);
    setNeedsDisplay();
}

void TextLayer::setFontSize(double size) {
    m_fontSize = size;
    setNeedsDisplay();
}

void TextLayer::setFontFamily(QString family) {
    m_family = std::move(family);
    setNeedsDisplay();
}

void TextLayer::setForegroundColor(QColor colour) {
    m_foreground = colour;
    setNeedsDisplay();
}

void TextLayer::setShadow(double opacity, QPointF offset) {
    m_shadowOpacity = opacity;
    m_shadowOffset = offset;
    setNeedsDisplay();
}

QFont TextLayer::font() const {
    QFont font(m_family);
    // Rounds to whole pixels, 12.5 to 13, and keeps at least 1, as Qt takes no pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(m_fontSize + 0.5)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QSizeF TextLayer::preferredFrameSize() const {
    QFontMetricsF const metrics(font());
    return {std::ceil(metrics.horizontalAdvance(string())), std::ceil(metrics.height())};
}

void TextLayer::drawInContext(QPainter& painter, QRectF rect) const {
    if (m_runs.empty())
        return;
    QFont const font = this->font();
    QFontMetricsF const metrics(font);
    painter.setFont(font);
    double const width = metrics.horizontalAdvance(string());
    // In a rectangle 30 high from 0, a font of height 20 and ascent 15 gets its baseline at 5 + 15
    // = 20.
    double const baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    auto drawRuns = [&](QPointF offset, QColor const* only) {
        double x = rect.left() + (rect.width() - width) / 2;
        for (auto const& run : m_runs) {
            painter.setPen(only != nullptr ? *only : (run.colour.isValid() ? run.colour : m_foreground));
            painter.drawText(QPointF(x, baseline) + offset, run.text);
            x += metrics.horizontalAdvance(run.text);
        }
    };
    // Painted first, so that the text covers it.
    if (m_shadowOpacity > 0) {
        QColor shadow(0, 0, 0);
        shadow.setAlphaF(std::min(1.0, m_shadowOpacity));
        // The offset is y upward, the painter's y downward.
        drawRuns(QPointF(m_shadowOffset.x(), -m_shadowOffset.y()), &shadow);
    }
    drawRuns(QPointF(0, 0), nullptr);
}

} // namespace Zonepicker

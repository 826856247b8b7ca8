#include "editor/cocoa/widgets/decorations/NameDecorator.h"

#include "editor/cocoa/widgets/CocoaMediaView.h"
#include "editor/core/widgets/MediaWidget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace VtEditor {

namespace {

// The gap between the thumbnail (or the visible edge) and the shadow's left edge.
constexpr double kNameGap = 20.0;
constexpr int kNameFontPixels = 15;

} // namespace

NameDecorator::NameDecorator(MediaWidget* widget, CocoaMediaView* view)
    : m_mediaWidget(widget), m_mediaView(view) {}

QFont const& NameDecorator::font() {
    static QFont const s_font = [] {
        QFont font;
        font.setPixelSize(kNameFontPixels);
        return font;
    }();
    return s_font;
}

double NameDecorator::textX(double thumbnailWidth, double visibleLeft) {
    return std::max(visibleLeft, thumbnailWidth) + kNameGap - 1.0;
}

double NameDecorator::currentTextX() const {
    return textX(m_mediaView->thumbnailSize().width(), m_mediaWidget->visibleRect().x());
}

void NameDecorator::drawDecoratorInBounds(QPainter& painter, QRectF const& bounds, QRectF const&,
                                          double opacity) {
    QString const text = QString::fromStdString(m_mediaWidget->label());
    static QFontMetricsF const metrics(font());
    double const height = metrics.height();
    double const x = currentTextX();
    double const top = bounds.y() + bounds.height() * 0.5 - height * 0.5;
    painter.save();
    painter.setFont(font());
    painter.setOpacity(painter.opacity() * opacity);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QPointF(x + 1.0, top + 1.0 + metrics.ascent()), text);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QPointF(x, top + metrics.ascent()), text);
    painter.restore();
    QRectF const textBounds = metrics.boundingRect(QRectF(0, 0, bounds.width(), bounds.height()), 0, text);
    m_frame = QRectF(x, top, textBounds.width(), textBounds.height()).adjusted(-2.0, -2.0, 2.0, 2.0);
}

QRectF NameDecorator::frame() const {
    QRectF frame = m_frame;
    if (!frame.isNull())
        frame.moveLeft(currentTextX());
    return frame;
}

} // namespace VtEditor

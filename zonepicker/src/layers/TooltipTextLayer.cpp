/*
 * Makes a dark label from one text sublayer and fits its bounds to the text. The size is set at
 * creation and by setFontSize; the layout hook only places the text within the bounds there are.
 */
#include "zonepicker/layers/TooltipTextLayer.h"

namespace Zonepicker {

std::shared_ptr<TooltipTextLayer> TooltipTextLayer::create(QString const& text) {
    auto tooltip = std::shared_ptr<TooltipTextLayer>(new TooltipTextLayer);
    tooltip->setBackgroundColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.75f));
    tooltip->setCornerRadius(10);
    tooltip->m_textLayer = TextLayer::create();
    tooltip->m_textLayer->setString(text);
    tooltip->m_textLayer->setFontSize(12);
    tooltip->m_textLayer->setForegroundColor(Qt::white);
    tooltip->addSublayer(tooltip->m_textLayer);
    // The text's middle on the tooltip's middle.
    tooltip->setLayoutHook([](Layer& layer) {
        // The hook gets the tooltip as its argument; a captured shared pointer would make the
        // tooltip hold itself.
        auto& self = static_cast<TooltipTextLayer&>(layer);
        QSizeF const size = self.m_textLayer->preferredFrameSize();
        QRectF const bounds = self.bounds();
        self.m_textLayer->setFrame(QRectF(bounds.center().x() - size.width() / 2,
                                          bounds.center().y() - size.height() / 2, size.width(),
                                          size.height()));
    });
    tooltip->resizeToFitContent();
    return tooltip;
}

void TooltipTextLayer::setFontSize(double size) {
    m_textLayer->setFontSize(size);
    resizeToFitContent();
}

void TooltipTextLayer::resizeToFitContent() {
    QSizeF const size = m_textLayer->preferredFrameSize();
    // A text of 80 x 15 gives 95 x 25, and the hook then puts it at (7.5, 5).
    setBounds(QRectF(0, 0, size.width() + 15, size.height() + 10));
}

} // namespace Zonepicker

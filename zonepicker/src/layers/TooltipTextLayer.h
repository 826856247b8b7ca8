// A dark label with rounded corners that sizes itself to its text: the tooltips of the overlay's
// scroll-area buttons. Main thread only.
#pragma once

#include "zonepicker/layers/TextLayer.h"

namespace Zonepicker {

class TooltipTextLayer : public Layer {
public:
    static std::shared_ptr<TooltipTextLayer> create(QString const& text);

    QString string() const { return m_textLayer->string(); }
    // Keeps the current size.
    void setString(QString text) { m_textLayer->setString(std::move(text)); }
    double fontSize() const { return m_textLayer->fontSize(); }
    // Also fits the label to the text anew.
    void setFontSize(double size);
    // Bounds of the text's size plus 15 x 10 points.
    void resizeToFitContent();
    std::shared_ptr<TextLayer> const& textLayer() const { return m_textLayer; }

private:
    TooltipTextLayer() = default;
    std::shared_ptr<TextLayer> m_textLayer;
};

} // namespace Zonepicker

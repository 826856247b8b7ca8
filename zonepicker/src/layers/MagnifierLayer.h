// The magnifier beside the mouse: a circle of the screen's pixels around the mouse, enlarged without
// smoothing, under a frame picture of 104 x 121 points that carries the readout text. The layer has no
// size; its position is the frame picture's lower left corner. It casts a soft shadow to the lower
// right. Main thread only.
#pragma once

#include "zonepicker/layers/TextLayer.h"

namespace Zonepicker {

class MagnifierLayer : public Layer {
public:
    static constexpr double frameWidth = 104;
    static constexpr double frameHeight = 121;

    // Kind 1: the recorder's frame, circle up at (52, 70) and the readout below it; any other kind the
    // still-capture frame, circle at (52, 52) and the readout above it.
    static std::shared_ptr<MagnifierLayer> initWithMagnifierImage(int32_t kind);
    static std::shared_ptr<MagnifierLayer> create() { return initWithMagnifierImage(0); }

    void setMagnifiedContents(QImage picture);
    QImage magnifiedContents() const;
    // The part of the picture that fills the circle, in units of the picture's size.
    void setContentsRect(QRectF rect);
    QRectF magnifiedRect() const;
    void setText(QString text);
    QString text() const { return m_textLayer->string(); }

    std::shared_ptr<Layer> const& frameLayer() const { return m_frameLayer; }
    std::shared_ptr<Layer> const& contentLayer() const { return m_contentLayer; }
    std::shared_ptr<TextLayer> const& textLayer() const { return m_textLayer; }

private:
    MagnifierLayer() = default;
    void placeText();

    std::shared_ptr<Layer> m_frameLayer;
    std::shared_ptr<Layer> m_contentLayer;
    std::shared_ptr<TextLayer> m_textLayer;
    int32_t m_kind = 0;
};

} // namespace Zonepicker

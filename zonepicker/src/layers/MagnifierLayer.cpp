/*
 * Builds the magnifier as a layer with two sublayers, a round picture and a frame picture over it,
 * with the text inside the frame. The factory must set the kind and the text layer before
 * placeText, which reads both. Later calls only swap the picture, the part of it shown and the
 * text.
 */
#include "zonepicker/layers/MagnifierLayer.h"

#include "zonepicker/layers/FrameworkImages.h"

namespace Zonepicker {

std::shared_ptr<MagnifierLayer> MagnifierLayer::initWithMagnifierImage(int32_t kind) {
    auto magnifier = std::shared_ptr<MagnifierLayer>(new MagnifierLayer);
    magnifier->m_kind = kind;
    magnifier->setAnchorPoint(QPointF(0, 0));
    magnifier->setBounds(QRectF(0, 0, 0, 0));
    // The magnifier floats over the screen: its shadow falls to the lower right.
    magnifier->setShadow(QColor(0, 0, 0), 0.75, QPointF(5, -5), 5);

    auto content = Layer::create();
    content->setBounds(QRectF(0, 0, 100, 100));
    // Half of 100 as the radius makes the square a circle. Around (52, 70) it spans 20 to 120 in
    // height, around (52, 52) it spans 2 to 102.
    content->setCornerRadius(50);
    content->setMasksToBounds(true);
    content->setNearestFilter(true);
    content->setPosition(kind == 1 ? QPointF(52, 70) : QPointF(52, 52));

    auto frame = Layer::create();
    frame->setBounds(QRectF(0, 0, frameWidth, frameHeight));
    frame->setAnchorPoint(QPointF(0, 0));
    frame->setPosition(QPointF(0, 0));
    frame->setContents(FrameworkImages::magnifierFrameImage(kind));

    auto text = TextLayer::create();
    text->setString(QStringLiteral("{0000, 0000}"));
    text->setFontSize(12);
    text->setForegroundColor(QColor::fromRgbF(1, 1, 1, 1));
    frame->addSublayer(text);

    magnifier->addSublayer(content);
    magnifier->addSublayer(frame);
    magnifier->m_contentLayer = content;
    magnifier->m_frameLayer = frame;
    magnifier->m_textLayer = text;
    magnifier->placeText();
    return magnifier;
}

void MagnifierLayer::placeText() {
    // The height comes from the font, not from the string. With a height of 15 the text spans 3 to
    // 18 for kind 1, else 121 - 5 - 15 = 101 to 116.
    double const height = m_textLayer->preferredFrameSize().height();
    // Across the frame's width, so the text stays centred on the frame's horizontal middle.
    double const y = m_kind == 1 ? 3 : frameHeight - 5 - height;
    m_textLayer->setFrame(QRectF(0, y, frameWidth, height));
}

void MagnifierLayer::setMagnifiedContents(QImage picture) {
    m_contentLayer->setContents(std::move(picture));
}

QImage MagnifierLayer::magnifiedContents() const {
    return m_contentLayer->contents();
}

void MagnifierLayer::setContentsRect(QRectF rect) {
    m_contentLayer->setContentsRect(rect);
}

QRectF MagnifierLayer::magnifiedRect() const {
    return m_contentLayer->contentsRect();
}

void MagnifierLayer::setText(QString text) {
    m_textLayer->setString(std::move(text));
    placeText();
}

} // namespace Zonepicker

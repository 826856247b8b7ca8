/*
 * Builds and updates a guide layer with a small box that shows the size of a rectangle.
 * initWithFontColor makes the box and its text and ties their places to layout hooks; setGridRect
 * then writes the size, fits the box to it and places it again.
 */
#include "zonepicker/layers/AspectGridLayer.h"

#include "zonecommon/video/VideoHelpers.h"

namespace Zonepicker {

// The string and sizes set here are placeholders until setGridRect is called. The guide's hook
// works on the layer passed to it and captures no shared pointer, so the guide does not keep
// itself alive.
std::shared_ptr<AspectGridLayer> AspectGridLayer::initWithFontColor(QColor colour) {
    auto guide = std::shared_ptr<AspectGridLayer>(new AspectGridLayer);
    auto box = Layer::create();
    box->setZPosition(4);
    box->setBounds(QRectF(20, 20, 20, 20));
    box->setMasksToBounds(true);
    box->setCornerRadius(10);
    box->setBackgroundColor(QColor::fromRgbF(0.05f, 0.05f, 0.05f, 0.75f));
    auto text = TextLayer::create();
    text->setZPosition(4);
    text->setAnchorPoint(QPointF(0, 0));
    text->setPosition(QPointF(0, 0));
    text->setBounds(QRectF(0, 0, 1, 1));
    text->setString(QStringLiteral("0000, 0000"));
    text->setFontSize(13);
    text->setMasksToBounds(true);
    text->setForegroundColor(colour);
    text->setCornerRadius(4);
    box->addSublayer(text);
    // The text's middle on the box's middle, one point lower.
    box->setLayoutHook([text](Layer& layer) {
        QRectF const bounds = layer.bounds();
        QRectF const frame = text->frame();
        // A 100 x 20 text in a 115 x 30 box lands at x 7.5 and y 5 - 1 = 4.
        text->setFrame(QRectF(bounds.x() + (bounds.width() - frame.width()) / 2,
                              bounds.y() + (bounds.height() - frame.height()) / 2 - 1, frame.width(),
                              frame.height()));
    });
    guide->addSublayer(box);
    guide->m_dimensionsLabelBackgroundLayer = box;
    guide->m_destinationDimensionsText = text;
    // The box's right edge 10 points inside the guide's, its bottom 10 points above the guide's.
    guide->setLayoutHook([](Layer& layer) { static_cast<AspectGridLayer&>(layer).placeBox(); });
    return guide;
}

void AspectGridLayer::placeBox() {
    if (!m_dimensionsLabelBackgroundLayer)
        return;
    QRectF const bounds = this->bounds();
    QRectF const box = m_dimensionsLabelBackgroundLayer->bounds();
    // The position is the box's middle, hence the half sizes. For a guide 400 wide from (0, 0) and
    // a 115 x 30 box it is (332.5, 25).
    m_dimensionsLabelBackgroundLayer->setPosition(
        QPointF(bounds.right() - 10 - box.width() / 2, bounds.top() + 10 + box.height() / 2));
}

void AspectGridLayer::setGridRect(QRectF rect, double pixelsPerPoint) {
    m_gridRect = rect;
    // The label counts pixels: 200 x 100 points at 2 pixels per point is labelled as 400 x 200.
    // The string comes first because the measured size depends on it.
    m_destinationDimensionsText->setString(
        Zonecommon::VideoHelpers::dimensionLabelForSize(rect.size() * pixelsPerPoint));
    QSizeF const size = m_destinationDimensionsText->preferredFrameSize();
    m_destinationDimensionsText->setBounds(QRectF(0, 0, size.width(), size.height()));
    m_dimensionsLabelBackgroundLayer->setBounds(QRectF(0, 0, size.width() + 15, size.height() + 10));
    // Placed last, since the position depends on the box size just set.
    placeBox();
}

void AspectGridLayer::setDimsQuadrant(int32_t quadrant) {
    m_dimsQuadrant = quadrant;
    placeBox();
}

void AspectGridLayer::setSnapped(bool snapped) {
    m_snapped = snapped;
    setOpacity(snapped ? 1.0 : 0.5);
    m_destinationDimensionsText->setOpacity(snapped ? 1.0 : 0.5);
}

} // namespace Zonepicker

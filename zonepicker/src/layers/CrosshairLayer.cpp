#include "zonepicker/layers/CrosshairLayer.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/layers/LayerAnimator.h"

namespace Zonepicker {

std::shared_ptr<CrosshairLayer> CrosshairLayer::initWithFrame(QRectF frame,
                                                              std::shared_ptr<CaptureOptions> options,
                                                              Zonecommon::ScreenList screens,
                                                              LayerAnimator* animator) {
    auto crosshair = std::shared_ptr<CrosshairLayer>(new CrosshairLayer);
    crosshair->m_captureOptions = std::move(options);
    crosshair->m_screens = std::move(screens);
    crosshair->m_animator = animator;
    crosshair->m_hCrosshairLayer = crosshair->createCrosshairWithDims(static_cast<int32_t>(frame.width()), 1);
    crosshair->m_vCrosshairLayer =
        crosshair->createCrosshairWithDims(1, static_cast<int32_t>(frame.height()));
    crosshair->m_magnifier =
        MagnifierLayer::initWithMagnifierImage(crosshair->m_captureOptions->magnifierImage());
    crosshair->addSublayer(crosshair->m_magnifier);
    crosshair->addSublayer(crosshair->m_hCrosshairLayer);
    crosshair->addSublayer(crosshair->m_vCrosshairLayer);
    crosshair->setMagnifierShowing(crosshair->m_captureOptions->showMagnifier());
    return crosshair;
}

std::shared_ptr<Layer> CrosshairLayer::createCrosshairWithDims(int32_t width, int32_t height) const {
    auto line = Layer::create();
    line->setBackgroundColor(m_captureOptions->crosshairColor());
    line->setBounds(QRectF(0, 0, width, height));
    line->setPosition(QPointF(width / 2, height / 2));
    return line;
}

void CrosshairLayer::setCrosshairShowing(bool showing) {
    m_hCrosshairLayer->setHidden(!showing);
    m_vCrosshairLayer->setHidden(!showing);
}

void CrosshairLayer::setVertCrosshairShowing(bool showing) {
    m_vCrosshairLayer->setHidden(!showing);
}

void CrosshairLayer::setHorizCrosshairShowing(bool showing) {
    m_hCrosshairLayer->setHidden(!showing);
}

void CrosshairLayer::setMagnifierShowing(bool showing) {
    m_magnifierShouldBeHidden = !showing;
    toggleMagnifierHiddenForPoint(
        QPointF(m_vCrosshairLayer->position().x(), m_hCrosshairLayer->position().y()));
}

void CrosshairLayer::toggleMagnifierHiddenForPoint(QPointF point) {
    Layer const* super = superlayer();
    QRectF const bounds = super != nullptr ? super->bounds() : QRectF();
    bool const inside =
        point.x() >= 0 && point.x() < bounds.width() && point.y() >= 0 && point.y() <= bounds.height();
    m_magnifier->setHidden(inside ? m_magnifierShouldBeHidden : true);
}

void CrosshairLayer::setMagnifierFaded(bool faded) {
    double const opacity = faded ? 0.0 : 1.0;
    if (m_animator != nullptr)
        m_animator->animateOpacity(m_magnifier, opacity, 500);
    else
        m_magnifier->setOpacity(opacity);
}

int32_t CrosshairLayer::screenWidthForPoint(QPointF screenPoint) const {
    for (auto const& screen : m_screens.screens())
        if (Zonecommon::RectHelpers::containsPoint(screen.frame, screenPoint))
            return static_cast<int32_t>(screen.frame.width());
    return 0;
}

void CrosshairLayer::setCursorPosition(int32_t x, int32_t y, QPointF screenLocation) {
    toggleMagnifierHiddenForPoint(QPointF(x, y));
    m_hCrosshairLayer->setPosition(QPointF(m_hCrosshairLayer->position().x(), y + 0.5));
    m_vCrosshairLayer->setPosition(QPointF(x + 0.5, m_vCrosshairLayer->position().y()));
    int32_t const screenWidth = screenWidthForPoint(screenLocation);
    int32_t const kind = m_captureOptions->magnifierImage();
    double const right = x + 10;
    double const left = x - 114;
    double const below = y - 131;
    double const above = y + 10;
    QPointF place;
    if (x >= 115 && y >= 132)
        place = QPointF(kind == 1 && x + 114 < screenWidth ? right : left, below);
    else if (x >= 115)
        place = QPointF(x + 114 < screenWidth ? right : left, above);
    else
        place = QPointF(right, y >= 132 ? below : above);
    m_magnifier->setPosition(place);
}

} // namespace Zonepicker

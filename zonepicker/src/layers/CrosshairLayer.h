// The crosshair of the overlay: a line across the whole screen through the mouse's pixel row and one
// through its column, in the crosshair colour, and the magnifier placed beside the mouse where there
// is room. The layer has no size of its own: its sublayers sit in the view's coordinates. Main thread
// only.
#pragma once

#include "zonecommon/geometry/ScreenList.h"
#include "zonepicker/layers/MagnifierLayer.h"

namespace Zonepicker {

class CaptureOptions;
class LayerAnimator;

class CrosshairLayer : public Layer {
public:
    // The view's frame and the selection's options; the screens answer screenWidthForPoint and the
    // animator fades the magnifier (none: at once).
    static std::shared_ptr<CrosshairLayer> initWithFrame(QRectF frame,
                                                         std::shared_ptr<CaptureOptions> options,
                                                         Zonecommon::ScreenList screens,
                                                         LayerAnimator* animator = nullptr);

    std::shared_ptr<Layer> createCrosshairWithDims(int32_t width, int32_t height) const;

    void setCrosshairShowing(bool showing);
    void setVertCrosshairShowing(bool showing);
    void setHorizCrosshairShowing(bool showing);
    void setMagnifierShowing(bool showing);
    // The magnifier shows as switched only while the point lies in the superlayer's bounds (its right
    // edge outside, its top edge inside).
    void toggleMagnifierHiddenForPoint(QPointF point);
    // Fades the magnifier out (or back in) over 0.5 s; its hidden state stays.
    void setMagnifierFaded(bool faded);
    int32_t screenWidthForPoint(QPointF screenPoint) const;
    // x, y in view coordinates; the screen location picks the screen the magnifier must stay on.
    void setCursorPosition(int32_t x, int32_t y, QPointF screenLocation);

    void setMagnifierContents(QImage picture) { m_magnifier->setMagnifiedContents(std::move(picture)); }
    void setMagnifierContentsRect(QRectF rect) { m_magnifier->setContentsRect(rect); }
    void setPixelText(QString text) { m_magnifier->setText(std::move(text)); }

    std::shared_ptr<Layer> const& horizontalLine() const { return m_hCrosshairLayer; }
    std::shared_ptr<Layer> const& verticalLine() const { return m_vCrosshairLayer; }
    std::shared_ptr<MagnifierLayer> const& magnifier() const { return m_magnifier; }

private:
    CrosshairLayer() = default;

    std::shared_ptr<Layer> m_hCrosshairLayer;
    std::shared_ptr<Layer> m_vCrosshairLayer;
    std::shared_ptr<MagnifierLayer> m_magnifier;
    bool m_magnifierShouldBeHidden = false;
    std::shared_ptr<CaptureOptions> m_captureOptions;
    Zonecommon::ScreenList m_screens;
    LayerAnimator* m_animator = nullptr;
};

} // namespace Zonepicker

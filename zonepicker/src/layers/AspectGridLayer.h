// The size guide shown while a new rectangle is drawn: a frame the view places (its border is the
// selection's colour) with the guide's size in a dark label at its lower right corner, opaque when
// the selection has snapped to it and half transparent otherwise. Main thread only.
#pragma once

#include "zonepicker/layers/TextLayer.h"

namespace Zonepicker {

class AspectGridLayer : public Layer {
public:
    // The label's text colour.
    static std::shared_ptr<AspectGridLayer> initWithFontColor(QColor colour);

    // The label becomes the label of the rectangle's size in pixels, of which a point holds
    // `pixelsPerPoint` ("1280 x 720, 16:9"), and the box fits it.
    void setGridRect(QRectF rect, double pixelsPerPoint = 1.0);
    QRectF gridRect() const { return m_gridRect; }
    // Kept and reported; the label sits at the lower right whatever the corner.
    void setDimsQuadrant(int32_t quadrant);
    int32_t dimsQuadrant() const { return m_dimsQuadrant; }
    void setSnapped(bool snapped);
    bool snapped() const { return m_snapped; }

    std::shared_ptr<Layer> const& labelBox() const { return m_dimensionsLabelBackgroundLayer; }
    std::shared_ptr<TextLayer> const& labelText() const { return m_destinationDimensionsText; }

private:
    AspectGridLayer() = default;
    void placeBox();

    std::shared_ptr<Layer> m_dimensionsLabelBackgroundLayer;
    std::shared_ptr<TextLayer> m_destinationDimensionsText;
    int32_t m_dimsQuadrant = 0;
    QRectF m_gridRect;
    bool m_snapped = false;
};

} // namespace Zonepicker

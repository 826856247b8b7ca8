// The panels of the three cursor effects of screen recordings: the highlight (radius, colour and its
// opacity, blur), the spotlight (radius, blur, the background's saturation and opacity) and the
// magnifier (radius, border width, zoom level). Each edits its effect on every selected clip, one
// undo step per change.
#pragma once

#include "editor/qt/properties/CursorEffects/CursorEffectController.h"

namespace VtEditor {

class CocoaProperty;

class CursorHilightController : public CursorEffectController {
public:
    explicit CursorHilightController(std::shared_ptr<AbstractPropertiesController> controller);

    CocoaProperty* colorProperty() const;
    void resetRadius() { resetProperty("radiusProperty"); }
    void resetColor() { resetProperty("colorProperty"); }
    void resetColorOpacity() { resetProperty("colorOpacityProperty"); }
    void resetBlur() { resetProperty("blurProperty"); }
};

class CursorSpotlightController : public CursorEffectController {
public:
    explicit CursorSpotlightController(std::shared_ptr<AbstractPropertiesController> controller);

    void resetRadius() { resetProperty("radiusProperty"); }
    void resetBlur() { resetProperty("blurProperty"); }
    void resetSaturation() { resetProperty("saturationProperty"); }
    void resetOpacity() { resetProperty("opacityProperty"); }
};

class CursorMagnifyController : public CursorEffectController {
public:
    explicit CursorMagnifyController(std::shared_ptr<AbstractPropertiesController> controller);

    void resetRadius() { resetProperty("radiusProperty"); }
    void resetBorderWidth() { resetProperty("borderWidthProperty"); }
    void resetZoomLevel() { resetProperty("zoomLevelProperty"); }
};

} // namespace VtEditor

/*
 * Sets up the highlight, spotlight and magnifier panels. Each constructor passes its effect's name
 * to the base, registers a property for each parameter under a string key, adds rows that find
 * those properties by the same keys, and ends with finishLayout. A key changed in one of these
 * places must be changed in the others too.
 */
#include "editor/cocoa/properties/CursorEffects/CursorEffectPanels.h"

#include "editor/cocoa/properties/CocoaEffectProperty.h"
#include "editor/core/timeline/EffectNameLocalizer.h"
#include "medialib/effects/EffectDef.h"

namespace VtEditor {

namespace {

using Def = VtMediaLib::EffectDef;
// Fits every parameter in these panels except the highlight's colour.
int const numberType = CocoaProperty::e_PropertyTypeDouble;

// Needs no panel object, so the constructors can call it in their initialiser lists before the
// base exists.
QString localizedCursorEffect(std::string const& name) {
    return QString::fromStdString(EffectNameLocalizer::localizedEffectName(name));
}

} // namespace

CursorHilightController::CursorHilightController(std::shared_ptr<AbstractPropertiesController> controller)
    : CursorEffectController(std::move(controller), "CursorHilight", Def::cursorHilightEffectName,
                             localizedCursorEffect(Def::cursorHilightEffectName)) {
    addEffectProperty("radiusProperty", Def::cursorHilight_radiusParameterName, numberType);
    addEffectProperty("colorProperty", Def::cursorHilight_colorParameterName,
                      CocoaProperty::e_PropertyTypeColor);
    // Opacity is bound to the alpha component of the colour parameter, as a number with its own
    // row and reset beside the colour's.
    addEffectProperty("colorOpacityProperty", Def::cursorHilight_colorParameterAlphaComponent, numberType);
    addEffectProperty("blurProperty", Def::cursorHilight_blurComponent, numberType);
    addEffectRow("Radius", "radiusProperty", false, 0);
    addColorRow("Color", "colorProperty");
    addEffectRow("Opacity", "colorOpacityProperty", true, 0);
    addEffectRow("Blur", "blurProperty", true, 0);
    finishLayout();
}

// Finds the property by the key the constructor registered, so the result is not null once the
// panel is built.
CocoaProperty* CursorHilightController::colorProperty() const {
    return property("colorProperty");
}

CursorSpotlightController::CursorSpotlightController(std::shared_ptr<AbstractPropertiesController> controller)
    : CursorEffectController(std::move(controller), "CursorSpotlight", Def::cursorSpotlightEffectName,
                             localizedCursorEffect(Def::cursorSpotlightEffectName)) {
    addEffectProperty("radiusProperty", Def::cursorSpotlight_radiusParameterName, numberType);
    addEffectProperty("blurProperty", Def::cursorSpotlight_blurComponent, numberType);
    addEffectProperty("saturationProperty", Def::cursorSpotlight_backgroundSaturationComponent, numberType);
    addEffectProperty("opacityProperty", Def::cursorSpotlight_backgroundOpacityComponent, numberType);
    addEffectRow("Radius", "radiusProperty", false, 0);
    // These three are fractions shown in per cent, so a stored 0.5 reads as 50; the radius keeps
    // its own unit.
    addEffectRow("Blur", "blurProperty", true, 0);
    addEffectRow("Saturation", "saturationProperty", true, 0);
    addEffectRow("Opacity", "opacityProperty", true, 0);
    finishLayout();
}

CursorMagnifyController::CursorMagnifyController(std::shared_ptr<AbstractPropertiesController> controller)
    : CursorEffectController(std::move(controller), "CursorMagnify", Def::cursorMagnifyEffectName,
                             localizedCursorEffect(Def::cursorMagnifyEffectName)) {
    addEffectProperty("radiusProperty", Def::cursorMagnify_radiusParameterName, numberType);
    addEffectProperty("borderWidthProperty", Def::cursorMagnify_borderWidthComponent, numberType);
    addEffectProperty("zoomLevelProperty", Def::cursorMagnify_zoomLevelParameterName, numberType);
    // No row here is in per cent: the limits are shown unscaled and without decimals.
    addEffectRow("Radius", "radiusProperty", false, 0);
    addEffectRow("Border", "borderWidthProperty", false, 0);
    addEffectRow("Zoom", "zoomLevelProperty", false, 0);
    finishLayout();
}

} // namespace VtEditor

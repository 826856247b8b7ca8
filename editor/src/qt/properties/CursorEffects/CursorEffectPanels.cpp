/*
 * Builds the three cursor panels from tables: a constructor names its effect to the base class,
 * hands addEffectControls one entry per row and closes with finishLayout. An entry ties a label, a
 * property key and an effect parameter to the way the value is shown. The keys are the link to the
 * header, whose resets look properties up by the same strings, so a key changed in one place must
 * change in the other.
 */
#include "editor/qt/properties/CursorEffects/CursorEffectPanels.h"

#include "editor/core/timeline/EffectNameLocalizer.h"
#include "editor/qt/properties/CocoaEffectProperty.h"
#include "medialib/effects/EffectDef.h"

namespace VtEditor {

namespace {

using Def = VtMediaLib::EffectDef;

// Gives the title for display; the constructors pass the untranslated name beside it, as that one
// identifies the effect.
QString localizedCursorEffect(std::string const& name) {
    return QString::fromStdString(EffectNameLocalizer::localizedEffectName(name));
}

} // namespace

CursorHilightController::CursorHilightController(std::shared_ptr<AbstractPropertiesController> controller)
    : CursorEffectController(std::move(controller), "CursorHilight", Def::cursorHilightEffectName,
                             localizedCursorEffect(Def::cursorHilightEffectName)) {
    // A Percent row shows a fraction such as 0.4 as 40, and 0 decimals keeps it to whole per cent.
    addEffectControls({{"Radius", "radiusProperty", Def::cursorHilight_radiusParameterName, Shown::Number, 0},
                       {"Color", "colorProperty", Def::cursorHilight_colorParameterName, Shown::Colour, 0},
                       {"Opacity", "colorOpacityProperty", Def::cursorHilight_colorParameterAlphaComponent,
                        Shown::Percent, 0},
                       {"Blur", "blurProperty", Def::cursorHilight_blurComponent, Shown::Percent, 0}});
    finishLayout();
}

// Goes through the key lookup, so it depends on the "colorProperty" entry in the constructor's
// table.
CocoaProperty* CursorHilightController::colorProperty() const {
    return property("colorProperty");
}

CursorSpotlightController::CursorSpotlightController(std::shared_ptr<AbstractPropertiesController> controller)
    : CursorEffectController(std::move(controller), "CursorSpotlight", Def::cursorSpotlightEffectName,
                             localizedCursorEffect(Def::cursorSpotlightEffectName)) {
    addEffectControls(
        {{"Radius", "radiusProperty", Def::cursorSpotlight_radiusParameterName, Shown::Number, 0},
         {"Blur", "blurProperty", Def::cursorSpotlight_blurComponent, Shown::Percent, 0},
         {"Saturation", "saturationProperty", Def::cursorSpotlight_backgroundSaturationComponent,
          Shown::Percent, 0},
         {"Opacity", "opacityProperty", Def::cursorSpotlight_backgroundOpacityComponent, Shown::Percent, 0}});
    finishLayout();
}

CursorMagnifyController::CursorMagnifyController(std::shared_ptr<AbstractPropertiesController> controller)
    : CursorEffectController(std::move(controller), "CursorMagnify", Def::cursorMagnifyEffectName,
                             localizedCursorEffect(Def::cursorMagnifyEffectName)) {
    addEffectControls(
        {{"Radius", "radiusProperty", Def::cursorMagnify_radiusParameterName, Shown::Number, 0},
         {"Border", "borderWidthProperty", Def::cursorMagnify_borderWidthComponent, Shown::Number, 0},
         {"Zoom", "zoomLevelProperty", Def::cursorMagnify_zoomLevelParameterName, Shown::Number, 0}});
    finishLayout();
}

} // namespace VtEditor

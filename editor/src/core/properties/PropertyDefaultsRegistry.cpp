/*
 * Defines the name constants and answers default values from two sources. Clip properties are
 * looked up in a fixed table keyed by the property names, while effect parameters are looked up in
 * the definition that the effect library holds. The two sets of names are separate, and a lookup
 * with a name of the wrong set quietly answers 0 unless both sets spell it alike.
 */
#include "editor/core/properties/PropertyDefaultsRegistry.h"

#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"

#include <any>
#include <map>

namespace VtEditor {

// Property names, the keys of the defaults table below. They are not interchangeable with the
// parameter names: "scaleX" has the default 1, but its parameter name "scale0" is not in the table
// and would answer 0.
std::string const PropertyDefaultsRegistry::scalePropertyName = "scale";
std::string const PropertyDefaultsRegistry::scaleXPropertyName = "scaleX";
std::string const PropertyDefaultsRegistry::scaleYPropertyName = "scaleY";
std::string const PropertyDefaultsRegistry::opacityPropertyName = "opacity";
std::string const PropertyDefaultsRegistry::rotateXPropertyName = "rotateX";
std::string const PropertyDefaultsRegistry::rotateYPropertyName = "rotateY";
std::string const PropertyDefaultsRegistry::rotateZPropertyName = "rotateZ";
std::string const PropertyDefaultsRegistry::positionXPropertyName = "positionX";
std::string const PropertyDefaultsRegistry::positionYPropertyName = "positionY";
std::string const PropertyDefaultsRegistry::positionZPropertyName = "positionZ";
std::string const PropertyDefaultsRegistry::gainPropertyName = "gain";
std::string const PropertyDefaultsRegistry::volumePropertyName = "volume";
std::string const PropertyDefaultsRegistry::fillColorPropertyName = "fillColor";
// The colour component names are spelled the same as property and as parameter, unlike
// "fillColor", whose parameter is "fill".
std::string const PropertyDefaultsRegistry::fillColorRedPropertyName = "fill-red";
std::string const PropertyDefaultsRegistry::fillColorGreenPropertyName = "fill-green";
std::string const PropertyDefaultsRegistry::fillColorBluePropertyName = "fill-blue";
std::string const PropertyDefaultsRegistry::fillOpacityPropertyName = "fillOpacity";
std::string const PropertyDefaultsRegistry::strokeColorPropertyName = "strokeColor";
std::string const PropertyDefaultsRegistry::strokeColorRedPropertyName = "stroke-red";
std::string const PropertyDefaultsRegistry::strokeColorGreenPropertyName = "stroke-green";
std::string const PropertyDefaultsRegistry::strokeColorBluePropertyName = "stroke-blue";
std::string const PropertyDefaultsRegistry::strokeWidthPropertyName = "strokeWidth";
std::string const PropertyDefaultsRegistry::strokeStylePropertyName = "strokeStyle";
std::string const PropertyDefaultsRegistry::strokeOpacityPropertyName = "strokeOpacity";
// Parameter names. The transform parameters carry an axis index in place of a letter: 0 for X, 1
// for Y and 2 for Z, so "positionZ" is "translation2".
std::string const PropertyDefaultsRegistry::scaleXParameterName = "scale0";
std::string const PropertyDefaultsRegistry::scaleYParameterName = "scale1";
std::string const PropertyDefaultsRegistry::opacityParameterName = "opacity";
std::string const PropertyDefaultsRegistry::rotateXParameterName = "rotation0";
std::string const PropertyDefaultsRegistry::rotateYParameterName = "rotation1";
std::string const PropertyDefaultsRegistry::rotateZParameterName = "rotation2";
std::string const PropertyDefaultsRegistry::positionXParameterName = "translation0";
std::string const PropertyDefaultsRegistry::positionYParameterName = "translation1";
std::string const PropertyDefaultsRegistry::positionZParameterName = "translation2";
// This is also a stem: ColorPropertyParameter appends "-red", "-green" and "-blue" to the name it
// is given, which yields the three component names that follow. A change to one spelling must be
// made to all four and to the suffixes there.
std::string const PropertyDefaultsRegistry::fillColorParameterName = "fill";
std::string const PropertyDefaultsRegistry::fillColorRedParameterName = "fill-red";
std::string const PropertyDefaultsRegistry::fillColorGreenParameterName = "fill-green";
std::string const PropertyDefaultsRegistry::fillColorBlueParameterName = "fill-blue";
std::string const PropertyDefaultsRegistry::fillColorStyleParameterName = "fill-style";
std::string const PropertyDefaultsRegistry::fillOpacityParameterName = "fill-opacity";
// Stem of the stroke components, under the same rule as "fill".
std::string const PropertyDefaultsRegistry::strokeColorParameterName = "stroke";
std::string const PropertyDefaultsRegistry::strokeColorRedParameterName = "stroke-red";
std::string const PropertyDefaultsRegistry::strokeColorGreenParameterName = "stroke-green";
std::string const PropertyDefaultsRegistry::strokeColorBlueParameterName = "stroke-blue";
std::string const PropertyDefaultsRegistry::strokeWidthParameterName = "stroke-width";
std::string const PropertyDefaultsRegistry::strokeStyleParameterName = "stroke-style";
std::string const PropertyDefaultsRegistry::strokeOpacityParameterName = "stroke-opacity";
std::string const PropertyDefaultsRegistry::headStyleParameterName = "shape-anchor";
std::string const PropertyDefaultsRegistry::tailStyleParameterName = "shape-tail";
std::string const PropertyDefaultsRegistry::radiusParameterName = "radius";
std::string const PropertyDefaultsRegistry::cursorOpacityParameterName = "cursorOpacity";
std::string const PropertyDefaultsRegistry::cursorScaleParameterName = "cursorScale";

double
PropertyDefaultsRegistry::defaultForNamedMediaProperty(std::string const& propertyName,
                                                       std::shared_ptr<VtMediaLib::Project const> const&) {
    // Built on the first call and kept for later ones. The keys are copies of the names above, so
    // the first call must come after those statics have been initialised.
    static std::map<std::string, double> const defaults = {
        {scalePropertyName, 1.0},     {scaleXPropertyName, 1.0},    {scaleYPropertyName, 1.0},
        {opacityPropertyName, 1.0},   {rotateXPropertyName, 0.0},   {rotateYPropertyName, 0.0},
        {rotateZPropertyName, 0.0},   {positionXPropertyName, 0.0}, {positionYPropertyName, 0.0},
        {positionZPropertyName, 0.0}, {gainPropertyName, 0.0},      {volumePropertyName, 1.0},
    };
    // The table is const, so a lookup cannot add an entry. An answer of 0 does not tell an unknown
    // name from one listed with 0, such as "rotateX" or "gain"; fill and stroke names are not
    // listed and answer 0 too.
    auto const found = defaults.find(propertyName);
    return found == defaults.end() ? 0.0 : found->second;
}

double PropertyDefaultsRegistry::defaultForNamedEffectProperty(std::string const& effectName,
                                                               std::string const& parameterName) {
    VtMediaLib::EffectDef const* definition = VtMediaLib::EffectLibrary::instance().effectDef(effectName);
    if (definition == nullptr)
        return 0.0;
    // A linear search in which the first parameter of that name decides.
    for (auto const& parameter : *definition) {
        // any_cast converts nothing: the default must be held as exactly a double. One held as the
        // integer 1 throws std::bad_any_cast instead of answering 1.0.
        if (parameter.name() == parameterName)
            return std::any_cast<double>(parameter.defaultValue());
    }
    return 0.0;
}

} // namespace VtEditor

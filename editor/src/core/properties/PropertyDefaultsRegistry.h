// The names under which the inspector knows clip properties, the names of the model parameters
// behind them, and the default value of a clip property or an effect parameter. Static only; the
// names are made before main and never change, so any thread may read them.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class PropertyDefaultsRegistry {
public:
    PropertyDefaultsRegistry() = delete;

    // The inspector's property names.
    static std::string const scalePropertyName;
    static std::string const scaleXPropertyName;
    static std::string const scaleYPropertyName;
    static std::string const opacityPropertyName;
    static std::string const rotateXPropertyName;
    static std::string const rotateYPropertyName;
    static std::string const rotateZPropertyName;
    static std::string const positionXPropertyName;
    static std::string const positionYPropertyName;
    static std::string const positionZPropertyName;
    static std::string const gainPropertyName;
    static std::string const volumePropertyName;
    static std::string const fillColorPropertyName;
    static std::string const fillColorRedPropertyName;
    static std::string const fillColorGreenPropertyName;
    static std::string const fillColorBluePropertyName;
    static std::string const fillOpacityPropertyName;
    static std::string const strokeColorPropertyName;
    static std::string const strokeColorRedPropertyName;
    static std::string const strokeColorGreenPropertyName;
    static std::string const strokeColorBluePropertyName;
    static std::string const strokeWidthPropertyName;
    static std::string const strokeStylePropertyName;
    static std::string const strokeOpacityPropertyName;

    // The model's parameter names: the clip transform, the callout shape, the recorded cursor.
    static std::string const scaleXParameterName;
    static std::string const scaleYParameterName;
    static std::string const opacityParameterName;
    static std::string const rotateXParameterName;
    static std::string const rotateYParameterName;
    static std::string const rotateZParameterName;
    static std::string const positionXParameterName;
    static std::string const positionYParameterName;
    static std::string const positionZParameterName;
    static std::string const fillColorParameterName;
    static std::string const fillColorRedParameterName;
    static std::string const fillColorGreenParameterName;
    static std::string const fillColorBlueParameterName;
    static std::string const fillColorStyleParameterName;
    static std::string const fillOpacityParameterName;
    static std::string const strokeColorParameterName;
    static std::string const strokeColorRedParameterName;
    static std::string const strokeColorGreenParameterName;
    static std::string const strokeColorBlueParameterName;
    static std::string const strokeWidthParameterName;
    static std::string const strokeStyleParameterName;
    static std::string const strokeOpacityParameterName;
    static std::string const headStyleParameterName;
    static std::string const tailStyleParameterName;
    static std::string const radiusParameterName;
    static std::string const cursorOpacityParameterName;
    static std::string const cursorScaleParameterName;

    // Names compare exactly, case included; an unknown name answers 0. The project plays no part.
    static double defaultForNamedMediaProperty(std::string const& propertyName,
                                               std::shared_ptr<VtMediaLib::Project const> const& project);
    // The parameter's default in the effect's definition; 0 when the effect or the parameter is not
    // defined. A default not held as a number raises the library's bad-cast error.
    static double defaultForNamedEffectProperty(std::string const& effectName,
                                                std::string const& parameterName);
};

} // namespace VtEditor

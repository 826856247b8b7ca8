/*
 * Holds what the shader effects have in common: the shader factory they draw with, a table of
 * numeric options kept per object, and helpers that look up catalogue limits, shape progress
 * values and read colours. A derived effect reaches the factory through the protected accessors.
 */
#include "rendering/effects/POShaderEffect.h"

#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/VisualEffectUtil.h"

#include <cmath>

namespace VtRenderLib {

POShaderEffect::POShaderEffect(std::shared_ptr<Shaders> shaders) : m_shaders(std::move(shaders)) {}

void POShaderEffect::setOption(unsigned int key, double value) {
    m_options[key] = value;
}

double POShaderEffect::getOption(unsigned int key) const {
    // Uses find because the method is const and a query must not add an entry.
    auto const found = m_options.find(key);
    return found == m_options.end() ? std::numeric_limits<double>::max() : found->second;
}

double POShaderEffect::getMaxValueForEffectParameter(std::string const& effectName,
                                                     std::string const& parameterName) {
    return VtMediaLib::EffectLibrary::instance().effectParamMax(effectName, parameterName);
}

// The square root, which rises fast and then levels off: 0.25 gives 0.5. It undoes easeIn for x of
// 0 or more; a negative x gives NaN.
double POShaderEffect::easeOut(double x) {
    return std::pow(x, 0.5);
}

VtMediaLib::Color
POShaderEffect::colorWithParameterNames(std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                                        std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                                        long long time, std::string const& red, std::string const& green,
                                        std::string const& blue, std::string const& alpha) {
    auto component = [&](std::string const& name) {
        double const v =
            VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, name);
        // Truncates, so 0.5 becomes 127, not 128. Values outside 0 to 1 are not clamped here.
        return static_cast<int>(v * 255.0);
    };
    int const r = component(red);
    int const g = component(green);
    int const b = component(blue);
    int const a = component(alpha);
    return VtMediaLib::Color(r, g, b, a);
}

} // namespace VtRenderLib

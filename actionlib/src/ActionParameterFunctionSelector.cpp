/*
 * Picks, by parameter name, a function that carries an edit over to other values: scaling names
 * multiply, colour names overwrite, and the rest add. A before and after pair is first reduced to
 * one factor, value or difference. Results of scaling and adding are held within limits.
 */
#include "actionlib/ActionParameterFunctionSelector.h"

#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace ZuMediaLib {

namespace {

bool isScaling(std::string const& name) {
    static const std::array<char const*, 8> kScaling = {
        "scale0", "scale1", "radius-x", "radius-y", "opacity", "cursorScale", "cursorOpacity", "zoom-level"};
    for (char const* scaling : kScaling)
        if (name == scaling)
            return true;
    // Besides the listed names, one containing "-alpha" or "-opacity" scales too.
    return name.find("-alpha") != std::string::npos || name.find("-opacity") != std::string::npos;
}

bool isColour(std::string const& name) {
    static const std::array<char const*, 6> kColour = {"fill-red",   "fill-green",   "fill-blue",
                                                       "stroke-red", "stroke-green", "stroke-blue"};
    for (char const* colour : kColour)
        if (name == colour)
            return true;
    return false;
}

} // namespace

ActionParameterFunctionSelector::Function
ActionParameterFunctionSelector::changeFunctionForParameterAndChangeValue(
    ParameterPtr const& parameter, VtMediaLib::ParametricHolder const& owner, double change) {
    const std::string name = parameter->ident();
    constexpr double kLargest = std::numeric_limits<double>::max();
    double low = -kLargest;
    double high = kLargest;
    // An effect's limits come from the library, even for a parameter called opacity; the fixed
    // limits below serve other owners.
    if (auto const* effect = owner ? dynamic_cast<VtMediaLib::Effect const*>(owner.get()) : nullptr) {
        auto const& library = VtMediaLib::EffectLibrary::instance();
        low = library.effectParamMin(effect->name(), name);
        high = library.effectParamMax(effect->name(), name);
    } else if (name == "opacity") {
        low = 0;
        high = 1;
    } else if (name == "stroke-width") {
        low = 0;
    }
    // The minimum wins when the limits cross.
    auto limit = [low, high](double v) { return std::max(std::min(v, high), low); };
    // For opacity outside an effect, a change of 2 turns 0.4 into 0.8, and 0.8 into 1.6, cut to 1.
    if (isScaling(name))
        return [limit, change](double x) { return limit(x * change); };
    // The old value is ignored and the limits are not applied.
    if (isColour(name))
        return [change](double) { return change; };
    return [limit, change](double x) { return limit(x + change); };
}

ActionParameterFunctionSelector::Function
ActionParameterFunctionSelector::changeFunctionForParameterAndValues(
    ParameterPtr const& parameter, VtMediaLib::ParametricHolder const& owner, double before, double after) {
    const std::string name = parameter->ident();
    if (isScaling(name)) {
        // Zero gives no ratio, so zeros take the new value and other values stay.
        if (before == 0.0)
            return [after](double x) { return x == 0.0 ? after : x; };
        // Going from 0.5 to 0.25 gives the factor 0.5, which takes 0.8 to 0.4.
        return changeFunctionForParameterAndChangeValue(parameter, owner, after / before);
    }
    if (isColour(name))
        return changeFunctionForParameterAndChangeValue(parameter, owner, after);
    // Going from 10 to 15 adds 5 to each value.
    return changeFunctionForParameterAndChangeValue(parameter, owner, after - before);
}

} // namespace ZuMediaLib

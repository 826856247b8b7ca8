/*
 * Finds an effect's parameter by name and value type and evaluates it at a clip time. The template
 * body is visible only here, so the instantiations at the end supply double, int and string, and
 * another type would fail to link.
 */
#include "renderlib/effects/VisualEffectUtil.h"

#include "medialib/effects/Effect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "renderlib/core/VtRenderLibException.h"
#include "renderlib/effects/ParameterFinder.h"

namespace VtRenderLib {

template <class T>
T VisualEffectUtil::valueForGenericEffectParameterName(
    std::shared_ptr<VtMediaLib::Parametric const> const&,
    std::shared_ptr<VtMediaLib::Effect const> const& effect, long long time, std::string const& name) {
    auto const parameter = ParameterFinder<T>::findParamWithName(effect.get(), name);
    // Also reached with a null effect, for which the finder returns empty; the message then shows
    // empty brackets for the effect's name.
    if (!parameter) {
        throw VtRenderLibException("Invalid parameter (" + name + ") for effect (" +
                                   (effect ? effect->name() : std::string()) +
                                   ") in VisualEffectUtil::valueForGenericEffectParameterName\n");
    }
    VtMediaLib::SafeRational const at(time, 1);
    // Only the double version compiles this branch. A double parameter that does not interpolate
    // falls through to the plain value below, without the transform.
    if constexpr (std::is_same_v<T, double>) {
        if (std::dynamic_pointer_cast<VtMediaLib::InterpolatingParam<double> const>(parameter))
            return effect->transformedDoubleParameterValueAtTime(parameter, at);
    }
    return effect->parameterValueAtTime(parameter, at);
}

template double VisualEffectUtil::valueForGenericEffectParameterName<double>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
template int VisualEffectUtil::valueForGenericEffectParameterName<int>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
template std::string VisualEffectUtil::valueForGenericEffectParameterName<std::string>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);

} // namespace VtRenderLib

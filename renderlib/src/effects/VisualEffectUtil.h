// Reads a model effect's parameter values by name at a render time, for the shader effects.
// Called on the rendering thread under the project's read lock.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class Effect;
class Parametric;
} // namespace VtMediaLib

namespace VtRenderLib {

class VisualEffectUtil {
public:
    // The effect's own parameter of that name and type at the time (ticks of the clip; the owner
    // argument is not consulted). VtRenderLibException "Invalid parameter (name) for effect
    // (effect) in VisualEffectUtil::valueForGenericEffectParameterName\n" when the effect has no
    // parameter of that name and type. Doubles pass through the effect's value transform.
    template <class T>
    static T valueForGenericEffectParameterName(std::shared_ptr<VtMediaLib::Parametric const> const& owner,
                                                std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                                long long time, std::string const& name);
};

extern template double VisualEffectUtil::valueForGenericEffectParameterName<double>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
extern template int VisualEffectUtil::valueForGenericEffectParameterName<int>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
extern template std::string VisualEffectUtil::valueForGenericEffectParameterName<std::string>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);

} // namespace VtRenderLib

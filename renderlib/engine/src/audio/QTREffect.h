// The render-side object of one model effect: it watches the effect's parameters and remembers that
// one changed. Only generic effects are rendered. Made and destroyed on the thread that builds the
// render graph; the flag is read by the renderer.
#pragma once

#include "rendering/core/SubObserver.h"

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {
class Effect;
class GenericEffect;
class ParameterInterface;
class Parametric;
} // namespace VtMediaLib

namespace VtRenderLib {

class QTREffect {
public:
    // Throws VtRenderLibException "Only generic effects are renderable for now" for any other effect.
    explicit QTREffect(std::shared_ptr<VtMediaLib::Effect const> const& effect);
    virtual ~QTREffect();
    QTREffect(QTREffect const&) = delete;
    QTREffect& operator=(QTREffect const&) = delete;

    bool parametersUpdated() const { return m_parametersUpdated; }
    void setParametersUpdated(bool updated) { m_parametersUpdated = updated; }
    std::shared_ptr<VtMediaLib::GenericEffect const> const& genericEffect() const { return m_effect; }

    // The value at clip time t of the effect's double parameter of that name: an animated parameter
    // through the effect's own time and transform, another through the clip's time. Empty when the
    // effect has no such parameter.
    static std::optional<double> valueForGenericEffectParameterName(VtMediaLib::Parametric const& clip,
                                                                    VtMediaLib::GenericEffect const& effect,
                                                                    long long t, std::string const& name);

private:
    void parameterChanged(std::shared_ptr<VtMediaLib::ParameterInterface const> const&);

    std::list<std::shared_ptr<SubObserver<QTREffect, VtMediaLib::ParameterInterface const>>>
        m_parameterObservers;
    bool m_parametersUpdated = false;
    std::shared_ptr<VtMediaLib::GenericEffect const> m_effect;
};

} // namespace VtRenderLib

/*
 * Ties a render object to its model effect by observing the effect's parameters, and reads
 * parameter values for a given time. A change only raises a flag, which stays up until
 * setParametersUpdated lowers it, so several changes between two looks count as one.
 */
#include "engine/audio/QTREffect.h"

#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterFinder.h"
#include "rendering/core/VtRenderLibException.h"

namespace VtRenderLib {

QTREffect::QTREffect(std::shared_ptr<VtMediaLib::Effect const> const& effect)
    : m_effect(std::dynamic_pointer_cast<VtMediaLib::GenericEffect const>(effect)) {
    // The cast also gives null for a null effect, which therefore ends in the same exception.
    if (!m_effect)
        throw VtRenderLibException("Only generic effects are renderable for now");
    for (auto it = m_effect->parameterBegin(); it != m_effect->parameterEnd(); ++it) {
        if (!it->second)
            continue;
        // The observer gets a raw pointer to this object, which must therefore stay at its
        // address; the deleted copy operations help to keep that so.
        m_parameterObservers.push_back(
            std::make_shared<SubObserver<QTREffect, VtMediaLib::ParameterInterface const>>(
                this, &QTREffect::parameterChanged, it->second));
    }
}

QTREffect::~QTREffect() = default;

void QTREffect::parameterChanged(std::shared_ptr<VtMediaLib::ParameterInterface const> const&) {
    m_parametersUpdated = true;
}

std::optional<double> QTREffect::valueForGenericEffectParameterName(VtMediaLib::Parametric const& clip,
                                                                    VtMediaLib::GenericEffect const& effect,
                                                                    long long t, std::string const& name) {
    auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(&effect, name);
    if (!parameter)
        return std::nullopt;
    VtMediaLib::SafeRational const at(t);
    // The parameter's type decides who evaluates it, the effect or the clip.
    if (std::dynamic_pointer_cast<VtMediaLib::InterpolatingParam<double> const>(parameter))
        return effect.transformedDoubleParameterValueAtTime(parameter, at);
    return clip.parameterValueAtTime(parameter, at);
}

} // namespace VtRenderLib

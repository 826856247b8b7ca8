/*
 * Puts the shared declicker behind the effect interface: the base gets no unit of its own, and
 * auHead hands out the shared one instead. Each object makes one acquire and one release.
 */
#include "engine/audio/QTRDeclickerAudioEffect.h"

#include "engine/audio/IzotopeAudioUnitEffect.h"
#include "engine/audio/SharedIzotopeInstance.h"
#include "medialib/effects/EffectDef.h"

namespace VtRenderLib {

QTRDeclickerAudioEffect::QTRDeclickerAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                                 std::shared_ptr<VtMediaLib::Effectable const> const&,
                                                 AudioStreamBasicDescription const&)
    : QTRAudioEffect(effect, nullptr), m_instance(SharedIzotopeInstance::acquireDeclickerInstance()) {}

QTRDeclickerAudioEffect::~QTRDeclickerAudioEffect() {
    // Dropped by hand because members are destroyed only after the destructor's body; otherwise
    // this object would still hold the instance during the release call.
    m_instance.reset();
    SharedIzotopeInstance::releaseDeclickerInstance();
}

AudioUnitBase* QTRDeclickerAudioEffect::auHead() {
    return m_instance.get();
}

void QTRDeclickerAudioEffect::setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                            long long t) {
    pushParameters(*clip, t, {{VtMediaLib::EffectDef::declicker_sensitivityParameterName.c_str(), 3}});
}

} // namespace VtRenderLib

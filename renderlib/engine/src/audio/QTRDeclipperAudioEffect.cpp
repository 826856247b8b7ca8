/*
 * Puts the shared declipper behind the effect interface, with a null unit in the base and the
 * shared one returned by auHead.
 */
#include "engine/audio/QTRDeclipperAudioEffect.h"

#include "engine/audio/IzotopeAudioUnitEffect.h"
#include "engine/audio/SharedIzotopeInstance.h"
#include "medialib/effects/EffectDef.h"

namespace VtRenderLib {

// The base constructor runs first and throws for an effect that is not generic, so in that case
// nothing has been acquired that would need a release.
QTRDeclipperAudioEffect::QTRDeclipperAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                                 std::shared_ptr<VtMediaLib::Effectable const> const&,
                                                 AudioStreamBasicDescription const&)
    : QTRAudioEffect(effect, nullptr), m_instance(SharedIzotopeInstance::acquireDeclipperInstance()) {}

QTRDeclipperAudioEffect::~QTRDeclipperAudioEffect() {
    // This object's reference has to go before the release call, not after it.
    m_instance.reset();
    SharedIzotopeInstance::releaseDeclipperInstance();
}

AudioUnitBase* QTRDeclipperAudioEffect::auHead() {
    return m_instance.get();
}

void QTRDeclipperAudioEffect::setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                            long long t) {
    pushParameters(*clip, t, {{VtMediaLib::EffectDef::declipper_sensitivityParameterName.c_str(), 2}});
}

} // namespace VtRenderLib

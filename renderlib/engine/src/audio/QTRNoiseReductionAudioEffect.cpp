/*
 * Binds the effect to the noise-reduction instance kept under its media's file name and sees to
 * its training. The key made in the constructor serves for acquiring, training and releasing
 * alike, so it must not change in between.
 */
#include "engine/audio/QTRNoiseReductionAudioEffect.h"

#include "engine/audio/AudioFileForMediaDispatcher.h"
#include "engine/audio/IzotopeAudioUnitEffect.h"
#include "engine/audio/SharedIzotopeInstance.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <exception>

namespace VtRenderLib {

QTRNoiseReductionAudioEffect::QTRNoiseReductionAudioEffect(
    std::shared_ptr<VtMediaLib::Effect const> const& effect,
    std::shared_ptr<VtMediaLib::Effectable const> const& effectable,
    AudioStreamBasicDescription const& format)
    : QTRAudioEffect(effect, nullptr),
      m_media(std::dynamic_pointer_cast<VtMediaLib::Media const>(effectable)), m_format(format),
      m_key(AudioFileForMediaDispatcher::filenameForMedia(m_media)) {
    // Assigned in the body because m_instance is declared before m_key; in the initializer list it
    // would read the key before that was constructed.
    m_instance = SharedIzotopeInstance::acquireNoiseReductionInstance(m_key);
    train();
}

QTRNoiseReductionAudioEffect::~QTRNoiseReductionAudioEffect() {
    m_instance.reset();
    SharedIzotopeInstance::releaseNoiseReductionInstance(m_key);
}

// Standard exceptions end here. If one left the constructor, the destructor would not run and the
// acquired instance would miss its release.
void QTRNoiseReductionAudioEffect::train() {
    try {
        m_instance->trainIfNecessary(m_key, m_format);
    } catch (std::exception const& e) {
        VtLog::error("unable to initialize QTRNoiseReductionAudioEffect: ", e.what());
    }
}

AudioUnitBase* QTRNoiseReductionAudioEffect::auHead() {
    // A training that failed is tried again at each call, which includes every connectAUs and
    // reset of the collection.
    if (!m_instance->isTrained())
        train();
    return m_instance.get();
}

void QTRNoiseReductionAudioEffect::setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                                 long long t) {
    using VtMediaLib::EffectDef;
    pushParameters(*clip, t,
                   {{EffectDef::noiseReduction_thresholdParameterName.c_str(), 0},
                    {EffectDef::noiseReduction_amountParameterName.c_str(), 1}});
}

} // namespace VtRenderLib

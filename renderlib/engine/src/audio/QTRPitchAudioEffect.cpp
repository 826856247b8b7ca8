/*
 * Runs a pitch unit of the effect's own, created in the constructor and owned by the base.
 */
#include "engine/audio/QTRPitchAudioEffect.h"

#include "engine/audio/AudioUnitEffect.h"
#include "medialib/effects/EffectDef.h"

namespace VtRenderLib {

QTRPitchAudioEffect::QTRPitchAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect)
    : QTRAudioEffect(effect, std::make_unique<AudioUnitEffect>(kAudioUnitSubType_TimePitch,
                                                               kAudioUnitManufacturer_Apple)) {}

void QTRPitchAudioEffect::setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                        long long t) {
    using VtMediaLib::EffectDef;
    // The ids come from the platform's constants for this unit. The names are bare pointers into
    // EffectDef's strings, which must stay alive during the call.
    pushParameters(*clip, t,
                   {{EffectDef::pitch_pitchParameterName.c_str(), kTimePitchParam_Pitch},
                    {EffectDef::pitch_effectBlendParameterName.c_str(), kTimePitchParam_EffectBlend}});
}

} // namespace VtRenderLib

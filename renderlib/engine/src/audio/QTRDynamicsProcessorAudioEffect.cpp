/*
 * Runs a dynamics processor that belongs to this effect alone: the constructor creates the unit
 * and hands its ownership to the base, and setParameters only supplies the table that pairs effect
 * parameters with unit parameters.
 */
#include "engine/audio/QTRDynamicsProcessorAudioEffect.h"

#include "engine/audio/AudioUnitEffect.h"
#include "medialib/effects/EffectDef.h"

namespace VtRenderLib {

QTRDynamicsProcessorAudioEffect::QTRDynamicsProcessorAudioEffect(
    std::shared_ptr<VtMediaLib::Effect const> const& effect)
    : QTRAudioEffect(effect, std::make_unique<AudioUnitEffect>(kAudioUnitSubType_DynamicsProcessor,
                                                               kAudioUnitManufacturer_Apple)) {}

void QTRDynamicsProcessorAudioEffect::setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                                    long long t) {
    using VtMediaLib::EffectDef;
    // The numbers are the unit's parameter ids, so a name and its id must stay together when rows
    // are changed. A parameter that the effect lacks is skipped, and the unit's value for it is
    // not touched.
    pushParameters(*clip, t,
                   {{EffectDef::dynamicsProcessor_compressionThresholdParameterName.c_str(), 0},
                    {EffectDef::dynamicsProcessor_headroomParameterName.c_str(), 1},
                    {EffectDef::dynamicsProcessor_expansionRatioParameterName.c_str(), 2},
                    {EffectDef::dynamicsProcessor_expansionThresholdParameterName.c_str(), 3},
                    {EffectDef::dynamicsProcessor_attackTimeParameterName.c_str(), 4},
                    {EffectDef::dynamicsProcessor_releaseTimeParameterName.c_str(), 5},
                    {EffectDef::dynamicsProcessor_masterGainParameterName.c_str(), 6}});
}

} // namespace VtRenderLib

/*
 * Chooses the effect class by the effect's name, configures its head unit and sends the clip's
 * parameter values to that unit. An effect without a head unit is legal: setup and parameter calls
 * then do nothing. Setup has to succeed before the unit can render, and a failing step throws
 * AudioUnitException.
 */
#include "engine/audio/QTRAudioEffect.h"

#include "engine/audio/AudioOutputter.h"
#include "engine/audio/AudioUnitException.h"
#include "engine/audio/QTRDeclickerAudioEffect.h"
#include "engine/audio/QTRDeclipperAudioEffect.h"
#include "engine/audio/QTRDynamicsProcessorAudioEffect.h"
#include "engine/audio/QTRNoiseReductionAudioEffect.h"
#include "engine/audio/QTRPitchAudioEffect.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <cstring>

namespace VtRenderLib {

// Returns null for a name that matches none of the known effects, so callers must check the
// result.
std::shared_ptr<QTRAudioEffect>
QTRAudioEffect::create(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                       std::shared_ptr<VtMediaLib::Effectable const> const& effectable,
                       AudioOutputter const& outputter) {
    AudioStreamBasicDescription const format = outputter.outputASBD();
    std::string const& name = effect->name();
    if (name == VtMediaLib::EffectDef::declickerEffectName)
        return std::make_shared<QTRDeclickerAudioEffect>(effect, effectable, format);
    if (name == VtMediaLib::EffectDef::declipperEffectName)
        return std::make_shared<QTRDeclipperAudioEffect>(effect, effectable, format);
    if (name == VtMediaLib::EffectDef::dynamicsProcessorEffectName)
        return std::make_shared<QTRDynamicsProcessorAudioEffect>(effect);
    if (name == VtMediaLib::EffectDef::noiseReductionEffectName)
        return std::make_shared<QTRNoiseReductionAudioEffect>(effect, effectable, format);
    if (name == VtMediaLib::EffectDef::pitchEffectName)
        return std::make_shared<QTRPitchAudioEffect>(effect);
    return nullptr;
}

QTRAudioEffect::QTRAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                               std::unique_ptr<AudioUnitBase> head)
    : QTREffect(effect), m_head(std::move(head)) {}

QTRAudioEffect::~QTRAudioEffect() = default;

AudioUnitBase* QTRAudioEffect::auHead() {
    return m_head.get();
}

void QTRAudioEffect::initialize(std::uint32_t maxFrames, AudioStreamBasicDescription const& format) {
    AudioUnitBase* head = auHead();
    if (!head)
        return;
    std::uint32_t current = 0;
    head->getMaxFramesPerSlice(current);
    // Skips the setup when nothing changed, so repeated calls do not tear down a working unit. The
    // comparison covers every byte of the format.
    if (current == maxFrames && std::memcmp(&format, &m_format, sizeof format) == 0)
        return;
    m_format = format;
    // An initialised unit refuses a new slice size or stream format, so it is uninitialised first
    // and initialised after the last change.
    if (OSStatus const s = head->uninitialize())
        throw AudioUnitException("Error", s);
    if (OSStatus const s = head->setMaxFramesPerSlice(maxFrames))
        throw AudioUnitException("Error", s);
    if (OSStatus const s = head->setInputStreamFormat(m_format, 0)) {
        VtLog::error("invalid input stream asbd = sampleRate = ", m_format.mSampleRate,
                     ", bytesPerFrame = ", m_format.mBytesPerFrame,
                     ", numChannels = ", m_format.mChannelsPerFrame);
        throw AudioUnitException("Error", s);
    }
    // Input and output share one format, which lets effects be chained without conversion.
    if (OSStatus const s = head->setOutputStreamFormat(m_format, 0))
        throw AudioUnitException("Error", s);
    if (OSStatus const s = head->initialize())
        throw AudioUnitException("Error", s);
}

void QTRAudioEffect::pushParameters(VtMediaLib::Parametric const& clip, long long t,
                                    std::initializer_list<Mapping> mappings) {
    AudioUnitBase* head = auHead();
    if (!head)
        return;
    // A parameter with no value at this time is skipped, and the unit keeps the value it had. The
    // others are narrowed to float and set on the global scope.
    for (Mapping const& m : mappings) {
        if (auto const value = valueForGenericEffectParameterName(clip, *genericEffect(), t, m.name))
            head->setParameter(m.id, kAudioUnitScope_Global, 0, static_cast<float>(*value));
    }
}

} // namespace VtRenderLib

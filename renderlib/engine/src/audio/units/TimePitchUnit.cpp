/*
 * Feeds pulled input through a stretcher until it holds enough output for the requested slice,
 * then blends in the untreated input where that is asked for. didInitialize builds the stretcher
 * and the per-channel dry queues, and didReset empties them and restarts the input clock and the
 * leading silence. The input clock is separate from the output time stamp, because at rates other
 * than 1 the two advance by different amounts.
 */
#include "engine/audio/units/TimePitchUnit.h"

#include "engine/platform/SoundTouchStretcher.h"

#include <algorithm>
#include <cmath>

namespace VtRenderLib {

namespace {
// More pulls than this for one slice means the source delivers nothing the stretcher can use.
constexpr int kMaxPullsPerSlice = 64;
} // namespace

TimePitchUnit::TimePitchUnit(Form form) : AudioUnitInstance(1, 1), m_form(form) {
    declareParameter(kAudioUnitScope_Global, kTimePitchParam_Rate, 1.0f);
    declareParameter(kAudioUnitScope_Global, kTimePitchParam_Pitch, 0.0f);
    declareParameter(kAudioUnitScope_Global, kTimePitchParam_EffectBlend, 100.0f);
}

TimePitchUnit::~TimePitchUnit() = default;

OSStatus TimePitchUnit::didInitialize() {
    // The stretcher is built with a single channel count and sample rate, so both sides must agree
    // on them.
    AudioStreamBasicDescription const& in = inputFormat(0);
    if (in.mChannelsPerFrame != outputFormat(0).mChannelsPerFrame ||
        in.mSampleRate != outputFormat(0).mSampleRate)
        return kAudioUnitErr_FormatNotSupported;
    m_stretcher = std::make_unique<platform::SoundTouchStretcher>(in.mChannelsPerFrame, in.mSampleRate);
    m_dry.assign(in.mChannelsPerFrame, {});
    didReset();
    return noErr;
}

void TimePitchUnit::didReset() {
    // The stretcher exists only after didInitialize, and a reset may come before that.
    if (m_stretcher)
        m_stretcher->clear();
    for (auto& d : m_dry)
        d.clear();
    m_inputSampleTime = 0.0;
    m_leadingSilence = latencyFrames();
}

std::uint32_t TimePitchUnit::latencyFrames() const {
    if (m_form == Form::Effect)
        return 0;
    // The delay of a fresh stretcher, whatever rate this one last ran at.
    platform::SoundTouchStretcher probe(outputFormat(0).mChannelsPerFrame, outputFormat(0).mSampleRate);
    return probe.initialLatencyFrames();
}

double TimePitchUnit::latencySeconds() const {
    return latencyFrames() / outputFormat(0).mSampleRate;
}

OSStatus TimePitchUnit::process(AudioUnitRenderActionFlags*, AudioTimeStamp const& timeStamp,
                                std::uint32_t frames, AudioBufferList* output) {
    float const rate = std::clamp(parameter(kTimePitchParam_Rate), 1.0f / 32.0f, 32.0f);
    float const cents = std::clamp(parameter(kTimePitchParam_Pitch), -2400.0f, 2400.0f);
    float const blend = std::clamp(parameter(kTimePitchParam_EffectBlend), 0.0f, 100.0f) / 100.0f;
    m_stretcher->setTempo(rate);
    m_stretcher->setPitchSemiTones(cents / 100.0f);
    // Dry and stretched frames match one to one only at rate 1, so at other rates the blend
    // setting has no effect.
    bool const keepDry = rate == 1.0f && blend < 1.0f;
    std::uint32_t const channels = output->mNumberBuffers;

    std::uint32_t const silence = std::min(frames, m_leadingSilence);
    m_leadingSilence -= silence;
    // A wholly silent slice pulls nothing, so the source does not advance. With a latency of 1200
    // frames and slices of 512, two slices are silent and the third has 176 silent frames before
    // 336 of sound.
    if (silence == frames) {
        zeroOutput(output, frames);
        return noErr;
    }
    std::uint32_t const slice = maxFramesPerSlice();
    for (int pulls = 0; m_stretcher->available() + silence < frames && pulls < kMaxPullsPerSlice; ++pulls) {
        std::uint32_t const missing = frames - silence - m_stretcher->available();
        // Input needed for the missing output, plus 64 frames of margin, capped at the largest
        // slice. At rate 2 with 512 frames missing this asks for 1088; at rate 0.5 it asks for
        // 320.
        std::uint32_t const want = std::clamp<std::uint32_t>(
            static_cast<std::uint32_t>(std::ceil(missing * rate)) + 64u, 64u, slice);
        AudioTimeStamp stamp = timeStamp;
        stamp.mSampleTime = m_inputSampleTime;
        stamp.mFlags = kAudioTimeStampSampleTimeValid;
        OSStatus status = noErr;
        AudioBufferList* in = pullInput(0, stamp, want, &status);
        // Without input the loop ends, and the slice is made up from what the stretcher already
        // holds.
        if (!in)
            break;
        m_inputSampleTime += want;
        std::vector<float const*> planes(channels);
        for (std::uint32_t c = 0; c < channels; ++c)
            planes[c] = channelData(in, std::min(c, in->mNumberBuffers - 1));
        m_stretcher->put(planes.data(), want);
        if (keepDry) {
            for (std::uint32_t c = 0; c < channels; ++c)
                m_dry[c].insert(m_dry[c].end(), planes[c], planes[c] + want);
        }
    }

    // The start-up delay and whatever the stretcher cannot give yet play as silence at the start.
    std::uint32_t const ready = std::min(frames - silence, m_stretcher->available());
    // The sound is set against the end of the slice: with 300 of 512 frames ready, the first 212
    // are silent.
    std::uint32_t const lead = frames - ready;
    std::vector<float*> planes(channels);
    for (std::uint32_t c = 0; c < channels; ++c) {
        std::fill_n(channelData(output, c), lead, 0.0f);
        planes[c] = channelData(output, c) + lead;
    }
    m_stretcher->receive(planes.data(), ready);

    for (std::uint32_t c = 0; c < channels && c < m_dry.size(); ++c) {
        std::vector<float>& dry = m_dry[c];
        // Dry frames kept from an earlier setting would be out of step when blending starts again,
        // so they are dropped.
        if (!keepDry) {
            dry.clear();
            continue;
        }
        float* out = channelData(output, c);
        std::uint32_t const n = std::min<std::uint32_t>(frames, static_cast<std::uint32_t>(dry.size()));
        for (std::uint32_t i = 0; i < n; ++i)
            out[i] = blend * out[i] + (1.0f - blend) * dry[i];
        // Pulls usually bring more than one slice of input; the surplus stays queued for the next
        // call.
        dry.erase(dry.begin(), dry.begin() + n);
    }
    return noErr;
}

} // namespace VtRenderLib

/*
 * Feeds a SoundTouch processor from per-channel arrays and reads its output back into such arrays,
 * passing both ways through one interleaved scratch buffer. Output lags behind input, so receive
 * may return fewer frames than asked, or none, until enough has been put.
 */
#include "engine/platform/SoundTouchStretcher.h"

#include <SoundTouch.h>

namespace VtRenderLib::platform {

struct SoundTouchStretcher::Impl {
    soundtouch::SoundTouch touch;
    std::uint32_t channels = 2;
    double tempo = 1.0;
    double semiTones = 0.0;
    // Scratch for both put and receive; it holds nothing between calls and keeps its capacity, so
    // equal block sizes do not allocate again.
    std::vector<float> interleaved;
};

SoundTouchStretcher::SoundTouchStretcher(std::uint32_t channels, double sampleRate)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->channels = channels;
    // SoundTouch takes no samples until both channel count and rate are set. Tempo and pitch are
    // set to the same values as the Impl defaults, because the setters skip a value equal to the
    // stored one.
    m_impl->touch.setChannels(channels);
    m_impl->touch.setSampleRate(static_cast<unsigned>(sampleRate));
    m_impl->touch.setTempo(1.0);
    m_impl->touch.setPitchSemiTones(0.0);
}

SoundTouchStretcher::~SoundTouchStretcher() = default;

void SoundTouchStretcher::setTempo(double tempo) {
    if (tempo != m_impl->tempo) {
        m_impl->tempo = tempo;
        m_impl->touch.setTempo(tempo);
    }
}

void SoundTouchStretcher::setPitchSemiTones(double semiTones) {
    if (semiTones != m_impl->semiTones) {
        m_impl->semiTones = semiTones;
        m_impl->touch.setPitchSemiTones(semiTones);
    }
}

std::uint32_t SoundTouchStretcher::initialLatencyFrames() const {
    return static_cast<std::uint32_t>(m_impl->touch.getSetting(SETTING_INITIAL_LATENCY));
}

// Two channels L and R go in as L0, R0, L1, R1. SoundTouch copies the samples, so the scratch is
// free again on return.
void SoundTouchStretcher::put(float const* const* channels, std::uint32_t frames) {
    std::uint32_t const n = m_impl->channels;
    m_impl->interleaved.resize(std::size_t(frames) * n);
    float* out = m_impl->interleaved.data();
    for (std::uint32_t f = 0; f < frames; ++f)
        for (std::uint32_t c = 0; c < n; ++c)
            *out++ = channels[c][f];
    m_impl->touch.putSamples(m_impl->interleaved.data(), frames);
}

std::uint32_t SoundTouchStretcher::receive(float* const* channels, std::uint32_t frames) {
    std::uint32_t const n = m_impl->channels;
    m_impl->interleaved.resize(std::size_t(frames) * n);
    std::uint32_t const got = m_impl->touch.receiveSamples(m_impl->interleaved.data(), frames);
    float const* in = m_impl->interleaved.data();
    // Only the frames received are written; the rest of the caller's arrays stays as it was.
    for (std::uint32_t f = 0; f < got; ++f)
        for (std::uint32_t c = 0; c < n; ++c)
            channels[c][f] = *in++;
    return got;
}

std::uint32_t SoundTouchStretcher::available() const {
    return m_impl->touch.numSamples();
}

void SoundTouchStretcher::clear() {
    // Drops both unprocessed input and finished output; tempo and pitch stay in force.
    m_impl->touch.clear();
}

} // namespace VtRenderLib::platform

/*
 * Derives every sample from the read position alone, so clicks continue seamlessly from one read
 * to the next.
 */
#include "waveform/MetronomeReader.h"

namespace VtWaveformLib {

MetronomeReader::MetronomeReader(std::int64_t numSamples, std::uint32_t beatsPerMinute,
                                 std::uint32_t clickLength)
    : SyntheticMonoReader("metronome", numSamples), m_beatsPerMinute(beatsPerMinute),
      m_clickLength(clickLength) {}

std::unique_ptr<FloatAudioBuffer> MetronomeReader::readSamples(std::uint32_t count) {
    // In whole samples: a rate of 44100 at 120 beats per minute would give 2646000 / 120 = 22050.
    std::uint32_t const period = sampleRate() * 60u / m_beatsPerMinute;
    auto samples = std::make_unique<FloatAudioBuffer>(1, count);
    float* out = samples->channel(0);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t const p = static_cast<std::uint32_t>(m_readLocation);
        bool click = false;
        for (std::uint32_t back = 0; back < m_clickLength && !click; ++back)
            click = (p - back) % period == 0;
        out[i] = click ? 1.0f : 0.0f;
        ++m_readLocation;
    }
    return samples;
}

} // namespace VtWaveformLib

/*
 * Fills each buffer with random samples of randomly varying loudness, ignoring the read position.
 */
#include "waveform/NoiseReader.h"

#include <cstdlib>

namespace VtWaveformLib {

NoiseReader::NoiseReader(std::string const& name, std::int64_t numSamples)
    : SyntheticMonoReader(name, numSamples) {}

std::unique_ptr<FloatAudioBuffer> NoiseReader::readSamples(std::uint32_t count) {
    ++m_numReadSamplesCalls;
    auto samples = std::make_unique<FloatAudioBuffer>(1, count);
    float* out = samples->channel(0);
    for (std::uint32_t i = 0; i < count; ++i) {
        float const a = static_cast<float>(std::rand());
        float const b = static_cast<float>(std::rand());
        // The first factor gives sign and size, the second scales it down: a = 0.75 * 2^31 and b =
        // 2^30 yield 0.5 * 0.5 = 0.25.
        out[i] = (2.0f * a * 0x1p-31f - 1.0f) * (b * 0x1p-31f);
    }
    return samples;
}

} // namespace VtWaveformLib

// Small helpers of the audio tests: stereo float buffers the tests own, and measures of the sound in
// them (level, frequency by zero crossings).
#pragma once

#include "engine/audio/CoreAudio.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VtRenderLibTest {

constexpr double kPi = 3.14159265358979323846;

// Two non-interleaved float channels of `frames` frames, zeroed, with a buffer list over them.
class StereoBuffers {
public:
    explicit StereoBuffers(std::uint32_t frames, std::uint32_t channels = 2)
        : m_frames(frames), m_data(channels) {
        m_list.resize(sizeof(VtRenderLib::AudioBufferList) + sizeof(VtRenderLib::AudioBuffer) * channels);
        list()->mNumberBuffers = channels;
        for (std::uint32_t c = 0; c < channels; ++c) {
            m_data[c].assign(frames, 0.0f);
            list()->mBuffers[c] = {1, frames * 4u, m_data[c].data()};
        }
    }
    VtRenderLib::AudioBufferList* list() {
        return reinterpret_cast<VtRenderLib::AudioBufferList*>(m_list.data());
    }
    std::vector<float>& channel(std::size_t c) { return m_data[c]; }
    std::uint32_t frames() const { return m_frames; }
    // Back to the full size and the own storage, zeroed.
    void rewind() {
        for (std::size_t c = 0; c < m_data.size(); ++c) {
            std::fill(m_data[c].begin(), m_data[c].end(), 0.0f);
            list()->mBuffers[c] = {1, m_frames * 4u, m_data[c].data()};
        }
    }

private:
    std::uint32_t m_frames;
    std::vector<std::vector<float>> m_data;
    std::vector<unsigned char> m_list;
};

inline double rms(float const* samples, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0.0;
}
inline double rms(std::vector<float> const& s, std::size_t from = 0, std::size_t count = ~std::size_t(0)) {
    if (from >= s.size())
        return 0.0;
    count = std::min(count, s.size() - from);
    return rms(s.data() + from, count);
}
inline double dB(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}
inline double peak(std::vector<float> const& s, std::size_t from = 0, std::size_t count = ~std::size_t(0)) {
    double p = 0.0;
    for (std::size_t i = from; i < s.size() && i - from < count; ++i)
        p = std::max(p, double(std::fabs(s[i])));
    return p;
}
// The frequency by rising zero crossings, at 44100 Hz.
inline double frequency(std::vector<float> const& s, std::size_t from, std::size_t count,
                        double rate = 44100.0) {
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t i = from + 1; i < s.size() && i < from + count; ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (!crossings)
                first = i;
            last = i;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * rate / double(last - first) : 0.0;
}

} // namespace VtRenderLibTest

namespace VtRenderLibTest {

// The amplitude of the sine of that frequency in the stretch (best over a whole number of cycles).
inline double toneAmplitude(std::vector<float> const& s, std::size_t from, std::size_t count, double hz,
                            double rate = 44100.0) {
    double re = 0.0, im = 0.0;
    std::size_t n = 0;
    for (std::size_t i = from; i < s.size() && n < count; ++i, ++n) {
        double const phase = 2.0 * kPi * hz * double(i) / rate;
        re += s[i] * std::cos(phase);
        im += s[i] * std::sin(phase);
    }
    return n ? 2.0 * std::hypot(re, im) / double(n) : 0.0;
}

} // namespace VtRenderLibTest

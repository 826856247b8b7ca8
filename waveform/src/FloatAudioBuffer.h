// Decoded audio as separate channels of 32-bit float samples, as the readers deliver it. Owned by the
// caller of readSamples; one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace VtWaveformLib {

class FloatAudioBuffer {
public:
    // Room for `numSamplesPerChannel` samples per channel, contents undefined. 2^30 samples or more per
    // channel fail with std::bad_alloc.
    FloatAudioBuffer(std::int32_t numChannels, std::int64_t numSamplesPerChannel);
    virtual ~FloatAudioBuffer();
    FloatAudioBuffer(FloatAudioBuffer&&) = default;
    FloatAudioBuffer& operator=(FloatAudioBuffer&&) = default;

    std::int32_t numChannels() const { return static_cast<std::int32_t>(m_channels.size()); }
    std::int64_t numSamplesPerChannel() const { return m_numSamplesPerChannel; }
    float* channel(std::int32_t index) { return m_channels[index].get(); }
    float const* channel(std::int32_t index) const { return m_channels[index].get(); }

    // After a short read: the valid count shrinks, the arrays keep their size.
    void truncateNumSamples(std::int64_t count) { m_numSamplesPerChannel = count; }

private:
    std::vector<std::unique_ptr<float[]>> m_channels;
    std::int64_t m_numSamplesPerChannel;
};

} // namespace VtWaveformLib

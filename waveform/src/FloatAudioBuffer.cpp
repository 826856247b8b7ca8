/*
 * Allocates one separate float array per channel, left unfilled for a reader to write its samples
 * into.
 */
#include "waveform/FloatAudioBuffer.h"

#include <new>

namespace VtWaveformLib {

FloatAudioBuffer::FloatAudioBuffer(std::int32_t numChannels, std::int64_t numSamplesPerChannel)
    : m_numSamplesPerChannel(numSamplesPerChannel) {
    // Checked before the cast to size_t below, where a negative count would turn into a huge one.
    if (numSamplesPerChannel < 0 || numSamplesPerChannel >= (std::int64_t{1} << 30))
        throw std::bad_alloc();
    m_channels.reserve(numChannels);
    for (std::int32_t c = 0; c < numChannels; ++c)
        m_channels.push_back(
            std::make_unique_for_overwrite<float[]>(static_cast<std::size_t>(numSamplesPerChannel)));
}

FloatAudioBuffer::~FloatAudioBuffer() = default;

} // namespace VtWaveformLib

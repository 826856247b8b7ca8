/*
 * Holds one peak vector per channel, with a channel count fixed at construction. The vectors can
 * grow separately through push_back, so equal length is checked when the common size is asked for,
 * not when peaks are added.
 */
#include "waveform/PeakBuffer.h"

#include "waveform/Exception.h"

namespace VtWaveformLib {

PeakBuffer::PeakBuffer(std::int32_t numChannels) : m_channels(numChannels), m_numChannels(numChannels) {}

PeakBuffer::PeakBuffer(std::int32_t numChannels, std::int32_t size)
    : m_channels(numChannels, Channel(size)), m_numChannels(numChannels) {}

PeakBuffer::~PeakBuffer() = default;

PeakBuffer::PeakBuffer(PeakBuffer const& other)
    : m_channels(other.m_channels), m_numChannels(other.m_numChannels) {}

PeakBuffer& PeakBuffer::operator=(PeakBuffer const& other) {
    if (this == &other)
        return *this;
    // Checked before any member changes, so a refused assignment leaves this buffer as it was.
    if (other.m_numChannels != m_numChannels)
        throw Exception("PeakBuffer assignment between different channel counts");
    m_channels = other.m_channels;
    m_startTime = other.m_startTime;
    m_stopTime = other.m_stopTime;
    m_resolution = other.m_resolution;
    return *this;
}

std::int32_t PeakBuffer::size() const {
    // Without channels there is no front() to take the length from.
    if (m_channels.empty())
        return 0;
    std::size_t const first = m_channels.front().size();
    for (Channel const& c : m_channels)
        if (c.size() != first)
            throw Exception("PeakBuffers sizes across channels are not equal");
    return static_cast<std::int32_t>(first);
}

} // namespace VtWaveformLib

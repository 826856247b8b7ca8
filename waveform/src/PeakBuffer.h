// The peaks of one time span, one sequence per audio channel; peak i of every channel covers the same
// window. The span fields (start, stop, resolution) are set by whoever fills the buffer. A value owned
// by one thread at a time; load jobs hand out copies.
#pragma once

#include "waveform/Peak.h"

#include <cstdint>
#include <vector>

namespace VtWaveformLib {

class PeakBuffer {
public:
    using Channel = std::vector<Peak>;

    explicit PeakBuffer(std::int32_t numChannels);
    // Every channel holds `size` null peaks.
    PeakBuffer(std::int32_t numChannels, std::int32_t size);
    virtual ~PeakBuffer();

    // Copies the peaks only: the copy's span fields are 0.
    PeakBuffer(PeakBuffer const& other);
    // Copies the peaks and the span fields; both buffers have the same channel count.
    PeakBuffer& operator=(PeakBuffer const& other);

    std::int32_t numChannels() const { return m_numChannels; }
    // Peaks per channel; throws Exception when the channels differ in length.
    std::int32_t size() const;
    std::int32_t size(std::int32_t channel) const {
        return static_cast<std::int32_t>(m_channels[channel].size());
    }
    std::int32_t capacity(std::int32_t channel) const {
        return static_cast<std::int32_t>(m_channels[channel].capacity());
    }

    Peak& at(std::int32_t channel, std::int32_t index) { return m_channels[channel][index]; }
    Peak const& at(std::int32_t channel, std::int32_t index) const { return m_channels[channel][index]; }
    Peak& operator()(std::int32_t channel, std::int32_t index) { return m_channels[channel][index]; }
    Peak const& operator()(std::int32_t channel, std::int32_t index) const {
        return m_channels[channel][index];
    }

    Channel::iterator begin(std::int32_t channel) { return m_channels[channel].begin(); }
    Channel::iterator end(std::int32_t channel) { return m_channels[channel].end(); }
    Channel::const_iterator begin(std::int32_t channel) const { return m_channels[channel].begin(); }
    Channel::const_iterator end(std::int32_t channel) const { return m_channels[channel].end(); }

    Channel const& channel(std::int32_t channel) const { return m_channels[channel]; }
    void setChannel(std::int32_t channel, Channel const& peaks) { m_channels[channel] = peaks; }
    void push_back(std::int32_t channel, Peak const& peak) { m_channels[channel].push_back(peak); }

    double startTime() const { return m_startTime; }
    void setStartTime(double seconds) { m_startTime = seconds; }
    double stopTime() const { return m_stopTime; }
    void setStopTime(double seconds) { m_stopTime = seconds; }
    double resolution() const { return m_resolution; }
    void setResolution(double samplesPerPeak) { m_resolution = samplesPerPeak; }

private:
    std::vector<Channel> m_channels;
    std::int32_t m_numChannels;
    double m_startTime = 0;
    double m_stopTime = 0;
    double m_resolution = 0;
};

} // namespace VtWaveformLib

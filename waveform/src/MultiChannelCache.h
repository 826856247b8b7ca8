// The peak cache of one file track: one Cache per channel, shared through a shared pointer by every reader
// of that track. No locking: all readers of a track run their jobs on the one loader thread.
#pragma once

#include "waveform/Cache.h"
#include "waveform/PeakBuffer.h"

#include <memory>
#include <vector>

namespace VtWaveformLib {

class MultiChannelCache {
public:
    MultiChannelCache(std::int32_t numChannels, std::int64_t numSamples);
    virtual ~MultiChannelCache();
    MultiChannelCache(MultiChannelCache const&) = delete;
    MultiChannelCache& operator=(MultiChannelCache const&) = delete;

    bool hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const;
    // Channel i of the buffer goes to cache i; throws Exception when the channel counts differ.
    void setCache(std::int32_t resolution, std::int64_t location, PeakBuffer const& peaks);
    // `leftovers` holds one record per channel; the span fields of the result stay 0.
    std::unique_ptr<PeakBuffer> getCache(std::int32_t resolution, std::int64_t location, std::uint32_t count,
                                         DownsampleLeftovers* leftovers) const;
    std::int64_t numSamplesPerChannel() const;
    void reset();

    std::int32_t numChannels() const { return m_numChannels; }

private:
    std::int32_t m_numChannels;
    std::vector<std::unique_ptr<Cache>> m_caches;
};

} // namespace VtWaveformLib

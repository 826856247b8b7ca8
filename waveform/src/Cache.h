// The peaks of one channel of one file track at fine resolutions, kept for the whole track so that a
// waveform at a coarser resolution can be merged from them instead of decoded again. Locations and counts
// are samples of the track; resolutions are whole samples per peak. No locking: only the thread that runs
// the load jobs of the track's readers uses a cache.
#pragma once

#include "waveform/DownsampleLeftovers.h"
#include "waveform/Peak.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VtWaveformLib {

class Cache {
public:
    virtual ~Cache() = default;

    virtual bool hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const = 0;
    virtual bool setCache(std::int32_t resolution, std::int64_t location, std::vector<Peak> const& peaks) = 0;
    // The cached peaks merged to `resolution`, or null when this cache cannot answer.
    virtual std::unique_ptr<std::vector<Peak>> getCache(std::int32_t resolution, std::int64_t location,
                                                        std::uint32_t count,
                                                        DownsampleLeftovers* leftovers) const = 0;
    virtual std::int64_t numSamples() const = 0;
    virtual void reset() = 0;

    // The cache in use: a SimpleCache at 256 samples per peak.
    static std::unique_ptr<Cache> create(std::int64_t numSamples);
};

} // namespace VtWaveformLib

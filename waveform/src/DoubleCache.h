// Two simple caches over the same track, fine (256 samples per peak) and coarse (1536), so that wide
// views merge fewer peaks. Offered by the library; the readers use Cache::create.
#pragma once

#include "waveform/SimpleCache.h"

namespace VtWaveformLib {

class DoubleCache : public Cache {
public:
    explicit DoubleCache(std::int64_t numSamples);
    DoubleCache(DoubleCache const&) = delete;
    DoubleCache& operator=(DoubleCache const&) = delete;

    bool hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const override;
    bool setCache(std::int32_t resolution, std::int64_t location, std::vector<Peak> const& peaks) override;
    std::unique_ptr<std::vector<Peak>> getCache(std::int32_t resolution, std::int64_t location,
                                                std::uint32_t count,
                                                DownsampleLeftovers* leftovers) const override;
    std::int64_t numSamples() const override { return m_fine.numSamples(); }
    void reset() override;

    SimpleCache const& fine() const { return m_fine; }
    SimpleCache const& coarse() const { return m_coarse; }

private:
    SimpleCache m_fine;
    SimpleCache m_coarse;
};

} // namespace VtWaveformLib

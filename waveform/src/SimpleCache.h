// One level of slots at a fixed base resolution over the whole track; slot i covers samples i × base to
// (i + 1) × base − 1. Requests past the last slot throw Exception, so the editor sizes caches with room
// beyond the track's end (the last one-second slice reaches past it).
#pragma once

#include "waveform/Cache.h"

namespace VtWaveformLib {

class SimpleCache : public Cache {
public:
    SimpleCache(std::int64_t numSamples, std::int32_t baseResolution);
    SimpleCache(SimpleCache const&) = delete;
    SimpleCache& operator=(SimpleCache const&) = delete;

    // False below two slots per peak; throws Exception "SimpleCache::hasCached out of range" past the slots.
    bool hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const override;
    // The peaks are at the base resolution from `location` on; a location between slot boundaries joins
    // each peak into both slots it straddles. Throws Exception when they reach past the slots.
    bool setCache(std::int32_t resolution, std::int64_t location, std::vector<Peak> const& peaks) override;
    // Throws Exception when `location` lies past the slots.
    std::unique_ptr<std::vector<Peak>> getCache(std::int32_t resolution, std::int64_t location,
                                                std::uint32_t count,
                                                DownsampleLeftovers* leftovers) const override;
    std::int64_t numSamples() const override { return m_numSamples; }
    // Drops every slot: afterwards every request throws.
    void reset() override;

    std::int64_t numSlots() const { return static_cast<std::int64_t>(m_slots.size()); }
    Peak const& slot(std::int64_t index) const { return m_slots.at(index); }

private:
    std::int64_t m_numSamples;
    std::vector<Peak> m_slots;
    std::int32_t m_baseResolution;
};

} // namespace VtWaveformLib

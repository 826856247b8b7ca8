// Ten levels of peaks over the whole track, 256 to 131072 samples per peak, each filled from the one
// below. Offered by the library; it never reports anything as cached, so readers always decode.
#pragma once

#include "waveform/Cache.h"

#include <array>

namespace VtWaveformLib {

class ComplexCache : public Cache {
public:
    static constexpr int kNumLevels = 10;

    explicit ComplexCache(std::int64_t numSamples);

    bool hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const override;
    // Throws Exception when the peaks' place lies outside the levels.
    bool setCache(std::int32_t resolution, std::int64_t location, std::vector<Peak> const& peaks) override;
    // Throws Exception when the requested stretch lies outside the level it is read from.
    std::unique_ptr<std::vector<Peak>> getCache(std::int32_t resolution, std::int64_t location,
                                                std::uint32_t count,
                                                DownsampleLeftovers* leftovers) const override;
    std::int64_t numSamples() const override { return m_numSamples; }
    void reset() override {}

    static std::int32_t levelResolution(int level) { return std::int32_t{1} << (8 + level); }
    std::vector<Peak> const& level(int index) const { return m_levels[index]; }

private:
    std::int64_t m_numSamples;
    std::array<std::vector<Peak>, kNumLevels> m_levels;
};

} // namespace VtWaveformLib

/*
 * Keeps a pyramid of peak arrays in which each level halves the detail of the one before. setCache
 * enters at the level that suits the incoming peaks and derives the coarser levels from what it
 * has just written. getCache copies a level directly or merges from a finer one. The levels get
 * their size in the constructor and keep it, so pointers into them stay valid during a merge.
 */
#include "waveform/ComplexCache.h"

#include "waveform/CacheUtil.h"
#include "waveform/Exception.h"

namespace VtWaveformLib {

ComplexCache::ComplexCache(std::int64_t numSamples) : m_numSamples(numSamples) {
    // Partial peaks at the end get no slot: 1000000 samples give 3906 peaks at level 0 and 7 at
    // level 9.
    for (int k = 0; k < kNumLevels; ++k)
        m_levels[k].resize(
            static_cast<std::size_t>(std::max<std::int64_t>(0, numSamples / levelResolution(k))));
}

bool ComplexCache::hasCached(std::int32_t, std::int64_t, std::uint32_t) const {
    return false;
}

bool ComplexCache::setCache(std::int32_t resolution, std::int64_t location, std::vector<Peak> const& peaks) {
    if (peaks.empty() || resolution <= 0 || m_numSamples / resolution <= 0 ||
        resolution > levelResolution(kNumLevels - 1))
        return false;
    int first = -1;
    for (int k = 0; k < kNumLevels && first < 0; ++k)
        if (levelResolution(k) == resolution)
            first = k;
    // Without an exact match, the first level at least twice as coarse is taken: resolution 300
    // needs 600 and so enters at 1024.
    for (int k = 0; k < kNumLevels && first < 0; ++k)
        if (levelResolution(k) >= 2 * resolution)
            first = k;
    // Resolutions between 65536 and 131072 match no level; they count as handled although nothing
    // is stored.
    if (first < 0)
        return true;
    Peak const* source = peaks.data();
    Peak const* sourceEnd = source + peaks.size();
    double sourceResolution = resolution;
    for (int k = first; k < kNumLevels; ++k) {
        std::vector<Peak>& level = m_levels[k];
        std::int64_t const at = location / levelResolution(k);
        // This can throw only for the first level, before anything is written: a location that
        // fits one level also fits the coarser ones.
        if (location < 0 || at > static_cast<std::int64_t>(level.size()))
            throw Exception("ComplexCache::setCache out of range");
        // Incomplete windows are not written, so 1000 peaks of 256 samples become 500, 250, 125,
        // then 62 on the next levels, as far as there is room.
        std::int64_t const written = std::min<std::int64_t>(
            CacheUtil::calcDownsampleSize(sourceResolution, source, sourceEnd, levelResolution(k), nullptr),
            static_cast<std::int64_t>(level.size()) - at);
        CacheUtil::downsamplePeaks(sourceResolution, source, sourceEnd, levelResolution(k), level.data() + at,
                                   level.data() + at + written, nullptr);
        source = level.data() + at;
        sourceEnd = source + written;
        sourceResolution = levelResolution(k);
    }
    return true;
}

std::unique_ptr<std::vector<Peak>> ComplexCache::getCache(std::int32_t resolution, std::int64_t location,
                                                          std::uint32_t count, DownsampleLeftovers*) const {
    // The coarsest level is filled but not served from here.
    if (resolution < levelResolution(0) || resolution >= levelResolution(kNumLevels - 1))
        return nullptr;
    for (int k = 0; k < kNumLevels - 1; ++k)
        if (levelResolution(k) == resolution)
            return CacheUtil::copyCacheSection(location / resolution, count / resolution, m_levels[k]);
    int source = -1;
    // The last hit wins, which is the coarsest level with at least two peaks per target peak: 1536
    // is merged from 512, three to one. Resolutions from 257 to 511 find none and give null.
    for (int k = 0; k < kNumLevels - 1; ++k)
        if (levelResolution(k) <= resolution / 2)
            source = k;
    if (source < 0)
        return nullptr;
    std::int32_t const sourceResolution = levelResolution(source);
    std::vector<Peak> const& level = m_levels[source];
    std::int64_t const from = location / sourceResolution;
    std::int64_t const n = count / sourceResolution;
    if (location < 0 || from + n > static_cast<std::int64_t>(level.size()))
        throw Exception("ComplexCache::getCache out of range");
    auto result = std::make_unique<std::vector<Peak>>(count / resolution);
    CacheUtil::downsamplePeaks(sourceResolution, level.data() + from, level.data() + from + n, resolution,
                               result->data(), result->data() + result->size(), nullptr);
    return result;
}

} // namespace VtWaveformLib

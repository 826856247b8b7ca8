/*
 * Stores each set of peaks twice, as given and merged six to one, and answers a request from one
 * of the two caches according to its resolution. Both calls that read must switch caches at the
 * same resolution, or getCache would read from a cache that hasCached did not ask.
 */
#include "waveform/DoubleCache.h"

#include "waveform/CacheUtil.h"

namespace VtWaveformLib {

DoubleCache::DoubleCache(std::int64_t numSamples) : m_fine(numSamples, 256), m_coarse(numSamples, 1536) {}

bool DoubleCache::hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const {
    // Below two fine peaks per requested peak nothing is reported as cached.
    if (resolution < 512)
        return false;
    // From 3072 on, a requested peak spans at least two coarse peaks of 1536 samples.
    return resolution < 3072 ? m_fine.hasCached(resolution, location, count)
                             : m_coarse.hasCached(resolution, location, count);
}

bool DoubleCache::setCache(std::int32_t resolution, std::int64_t location, std::vector<Peak> const& peaks) {
    m_fine.setCache(resolution, location, peaks);
    Peak const* first = peaks.data();
    Peak const* last = first + peaks.size();
    // Without leftovers a trailing group of fewer than six peaks is lost: 100 peaks give 16 coarse
    // ones and the last 4 are left out.
    std::vector<Peak> coarse(static_cast<std::size_t>(
        CacheUtil::calcDownsampleSize(resolution, first, last, 6.0 * resolution, nullptr)));
    CacheUtil::downsamplePeaks(resolution, first, last, 6.0 * resolution, coarse.data(),
                               coarse.data() + coarse.size(), nullptr);
    m_coarse.setCache(6 * resolution, location, coarse);
    return true;
}

std::unique_ptr<std::vector<Peak>> DoubleCache::getCache(std::int32_t resolution, std::int64_t location,
                                                         std::uint32_t count,
                                                         DownsampleLeftovers* leftovers) const {
    return resolution < 3072 ? m_fine.getCache(resolution, location, count, leftovers)
                             : m_coarse.getCache(resolution, location, count, leftovers);
}

void DoubleCache::reset() {
    m_fine.reset();
    m_coarse.reset();
}

} // namespace VtWaveformLib

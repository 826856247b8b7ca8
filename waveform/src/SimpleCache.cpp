/*
 * Keeps one peak per block of m_baseResolution samples, a null peak meaning that the block is not
 * cached yet. setCache fills the slots, hasCached tells whether a range is filled, and getCache
 * builds coarser peaks from them through CacheUtil. getCache does not look for null slots itself,
 * so callers ask hasCached first.
 */
#include "waveform/SimpleCache.h"

#include "waveform/CacheUtil.h"
#include "waveform/Exception.h"

#include <algorithm>

namespace VtWaveformLib {

std::unique_ptr<Cache> Cache::create(std::int64_t numSamples) {
    return std::make_unique<SimpleCache>(numSamples, 256);
}

// A last incomplete block gets no slot: 1000 samples at 256 make 3 slots.
SimpleCache::SimpleCache(std::int64_t numSamples, std::int32_t baseResolution)
    : m_numSamples(numSamples),
      m_slots(static_cast<std::size_t>(std::max<std::int64_t>(0, numSamples / baseResolution))),
      m_baseResolution(baseResolution) {}

bool SimpleCache::hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const {
    // Resolutions finer than two slots per peak are declined, before the range check, so they do
    // not throw: at base 256 the lowest one served is 512.
    if (resolution < 2 * m_baseResolution)
        return false;
    std::int64_t const first = location / m_baseResolution;
    std::int64_t const end = first + count / m_baseResolution;
    if (location < 0 || first >= numSlots() || end > numSlots())
        throw Exception("SimpleCache::hasCached out of range");
    return std::none_of(m_slots.begin() + first, m_slots.begin() + end,
                        [](Peak const& p) { return p.isNull(); });
}

// The resolution argument is ignored: each peak is taken to span one slot's worth of samples.
bool SimpleCache::setCache(std::int32_t, std::int64_t location, std::vector<Peak> const& peaks) {
    if (peaks.empty())
        return true;
    std::int64_t const first = location / m_baseResolution;
    std::int64_t const n = static_cast<std::int64_t>(peaks.size());
    if (location < 0 || first + n > numSlots())
        throw Exception("SimpleCache::setCache out of range");
    if (location % m_baseResolution == 0) {
        std::copy(peaks.begin(), peaks.end(), m_slots.begin() + first);
        return true;
    }
    // Off the slot grid a peak overlaps two slots and widens both. At base 256 and location 128,
    // peak 0 covers samples 128 to 383 and joins slots 0 and 1. The last peak joins only its first
    // slot, which keeps the write within the checked range.
    for (std::int64_t k = 0; k + 1 < n; ++k) {
        m_slots[first + k].joinAssign(peaks[k]);
        m_slots[first + k + 1].joinAssign(peaks[k]);
    }
    m_slots[first + n - 1].joinAssign(peaks[n - 1]);
    return true;
}

std::unique_ptr<std::vector<Peak>> SimpleCache::getCache(std::int32_t resolution, std::int64_t location,
                                                         std::uint32_t count,
                                                         DownsampleLeftovers* leftovers) const {
    std::int64_t const first = location / m_baseResolution;
    if (location < 0 || first >= numSlots())
        throw Exception("SimpleCache::getCache out of range");
    // Limited to the slots there are, so a request running past the end yields fewer peaks instead
    // of throwing.
    std::int64_t const end = std::min(numSlots(), (location + count) / m_baseResolution);
    Peak const* from = m_slots.data() + first;
    Peak const* to = m_slots.data() + std::max(first, end);
    auto result = std::make_unique<std::vector<Peak>>(
        CacheUtil::calcDownsampleSize(m_baseResolution, from, to, resolution, leftovers));
    CacheUtil::downsamplePeaks(m_baseResolution, from, to, resolution, result->data(),
                               result->data() + result->size(), leftovers);
    return result;
}

void SimpleCache::reset() {
    m_slots.clear();
}

} // namespace VtWaveformLib

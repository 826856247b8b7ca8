/*
 * Spreads each operation over one Cache per channel, passing the same resolution and location to
 * all of them. Storing splits a PeakBuffer by channel, and fetching puts one together again.
 */
#include "waveform/MultiChannelCache.h"

#include "waveform/Exception.h"

namespace VtWaveformLib {

MultiChannelCache::MultiChannelCache(std::int32_t numChannels, std::int64_t numSamples)
    : m_numChannels(numChannels) {
    for (std::int32_t c = 0; c < numChannels; ++c)
        m_caches.push_back(Cache::create(numSamples));
}

MultiChannelCache::~MultiChannelCache() = default;

bool MultiChannelCache::hasCached(std::int32_t resolution, std::int64_t location, std::uint32_t count) const {
    // A single channel without the range makes the answer false; with no channels at all it is
    // true.
    for (auto const& cache : m_caches)
        if (!cache->hasCached(resolution, location, count))
            return false;
    return true;
}

void MultiChannelCache::setCache(std::int32_t resolution, std::int64_t location, PeakBuffer const& peaks) {
    // Checked before the loop, so a mismatch throws with no channel stored.
    if (peaks.numChannels() != m_numChannels)
        throw Exception("MultiChannelCache::setCache channel count differs");
    for (std::int32_t c = 0; c < m_numChannels; ++c)
        m_caches[c]->setCache(resolution, location, peaks.channel(c));
}

std::unique_ptr<PeakBuffer> MultiChannelCache::getCache(std::int32_t resolution, std::int64_t location,
                                                        std::uint32_t count,
                                                        DownsampleLeftovers* leftovers) const {
    auto result = std::make_unique<PeakBuffer>(m_numChannels);
    for (std::int32_t c = 0; c < m_numChannels; ++c) {
        // Each channel gets its own leftovers record. A null result skips only that channel, and
        // the others are still filled.
        auto peaks = m_caches[c]->getCache(resolution, location, count, leftovers ? &leftovers[c] : nullptr);
        if (peaks)
            result->setChannel(c, *peaks);
    }
    return result;
}

std::int64_t MultiChannelCache::numSamplesPerChannel() const {
    // The constructor gives every cache the same sample count, so the first speaks for all.
    return m_caches.empty() ? 0 : m_caches.front()->numSamples();
}

void MultiChannelCache::reset() {
    for (auto const& cache : m_caches)
        cache->reset();
}

} // namespace VtWaveformLib

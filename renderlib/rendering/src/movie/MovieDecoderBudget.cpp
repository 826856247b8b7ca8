/*
 * Gathers the idle decoders of the enrolled extractors, ranks them by last use and has their
 * owners close what exceeds the budget. The extractors are held as plain pointers, so each must
 * leave before it is destroyed.
 */
#include "rendering/movie/MovieDecoderBudget.h"

#include "rendering/movie/SharedMovieTextureExtractor.h"

#include <algorithm>
#include <utility>

namespace VtRenderLib {

MovieDecoderBudget::MovieDecoderBudget(bool countsFrames, std::size_t idleBytes)
    : m_countsFrames(countsFrames), m_idleBytes(idleBytes) {}

void MovieDecoderBudget::enrol(SharedMovieTextureExtractor* extractor) {
    m_extractors.push_back(extractor);
}

void MovieDecoderBudget::leave(SharedMovieTextureExtractor* extractor) {
    m_extractors.erase(std::remove(m_extractors.begin(), m_extractors.end(), extractor), m_extractors.end());
}

void MovieDecoderBudget::frameEnded() {
    m_extractionsInLastFrame = std::exchange(m_extractions, 0);
    // Runs before the increment, so that decoders used in the frame just ended do not count as
    // idle.
    trim(m_frame);
    ++m_frame;
}

void MovieDecoderBudget::trim() {
    trim(m_frame - 1);
}

void MovieDecoderBudget::trim(unsigned long long usedSince) {
    std::vector<SharedMovieTextureExtractor::IdleDecoder> idle;
    for (SharedMovieTextureExtractor const* extractor : m_extractors)
        extractor->collectIdle(usedSince, idle);
    // The most recently used are kept while they fit.
    std::sort(idle.begin(), idle.end(), [](auto const& a, auto const& b) { return a.lastUse > b.lastUse; });
    std::size_t kept = 0;
    for (auto const& decoder : idle) {
        // One that does not fit is closed, but older, smaller ones may still stay: with a budget
        // of 192, sizes 150, 60, 40 keep 150 and 40.
        if (kept + decoder.bytes <= m_idleBytes) {
            kept += decoder.bytes;
            continue;
        }
        decoder.owner->closeDecoder(decoder.slot);
    }
}

} // namespace VtRenderLib

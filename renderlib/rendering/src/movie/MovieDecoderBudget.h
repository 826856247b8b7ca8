// The memory that the movie decoders of one texture extractor cache may keep while nothing draws
// from them. Every shared extractor of the cache enrols here; the cache's owner marks the end of
// each frame it draws, and the decoders not used in the frame just ended are closed, the least
// recently used first, until those left idle fit the budget; a decoder opened while a frame is drawn
// trims likewise those used in neither that frame nor the one before. Decoders in use are never
// closed, whatever they take: what is drawn is decoded. A cache nobody marks frames for keeps the
// decoder each extractor uses. Used on the cache's rendering thread alone.
#pragma once

#include <cstddef>
#include <vector>

namespace VtRenderLib {

class SharedMovieTextureExtractor;

class MovieDecoderBudget {
public:
    // What a decoder kept idle may cost, all of them together, by default: a few 1080p movies, or a
    // handful more smaller ones, stay open for clips that come back under the playhead.
    static constexpr std::size_t kDefaultIdleBytes = 192u << 20;

    explicit MovieDecoderBudget(bool countsFrames, std::size_t idleBytes = kDefaultIdleBytes);
    MovieDecoderBudget(MovieDecoderBudget const&) = delete;
    MovieDecoderBudget& operator=(MovieDecoderBudget const&) = delete;

    void enrol(SharedMovieTextureExtractor* extractor);
    void leave(SharedMovieTextureExtractor* extractor);

    // Whether frames are marked: without, a decoder is idle only when its extractor is not using it.
    bool countsFrames() const { return m_countsFrames; }
    // The frame being drawn, from 2: a decoder never used has frame 0, older than any.
    unsigned long long frame() const { return m_frame; }
    // A stamp that grows with every use, for least-recently-used order.
    unsigned long long nextUse() { return ++m_uses; }
    // An extractor took a picture for the frame being drawn.
    void noteExtraction() { ++m_extractions; }
    // How many pictures the last frame that ended took from the files.
    std::size_t extractionsInLastFrame() const { return m_extractionsInLastFrame; }
    // The frame drawn ends: the idle decoders are trimmed to the budget.
    void frameEnded();
    // Closes the idle decoders (not used since frame usedSince), least recently used first, until
    // those left fit the budget; by default those used in neither this frame nor the one before.
    void trim();
    void trim(unsigned long long usedSince);
    std::size_t idleBytes() const { return m_idleBytes; }

private:
    bool m_countsFrames;
    std::size_t m_idleBytes;
    unsigned long long m_frame = 2;
    unsigned long long m_uses = 0;
    std::size_t m_extractions = 0;
    std::size_t m_extractionsInLastFrame = 0;
    std::vector<SharedMovieTextureExtractor*> m_extractors;
};

} // namespace VtRenderLib

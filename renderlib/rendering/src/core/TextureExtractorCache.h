// The pictures drawn from files, shared per file among the renderers given the cache (a visual track's,
// or every track's of a render graph): one shared movie texture extractor per path, counted by the
// handles handed out and dropped with the last one, its decoders kept within the cache's budget of
// idle decoders. A cache whose owner marks the end of each frame it draws closes the decoders a
// frame did not use beyond that budget; one without keeps one decoder per file. Rendering thread of
// its owner, with its context current.
#pragma once

#include "rendering/core/SharedResourceWithRefCount.h"
#include "rendering/movie/MovieDecoderBudget.h"
#include "rendering/movie/SharedMovieTextureExtractor.h"

#include <map>
#include <memory>
#include <string>

namespace VtRenderLib {

class SharedCGLData;

class TextureExtractorCache : public std::enable_shared_from_this<TextureExtractorCache> {
public:
    // One use of a cached extractor, given back when the handle goes.
    class ScopedRefCountedTextureExtractor {
    public:
        ScopedRefCountedTextureExtractor(std::shared_ptr<TextureExtractorCache> cache, std::string name,
                                         std::shared_ptr<SharedMovieTextureExtractor> extractor);
        ~ScopedRefCountedTextureExtractor();
        ScopedRefCountedTextureExtractor(ScopedRefCountedTextureExtractor const&) = delete;
        ScopedRefCountedTextureExtractor& operator=(ScopedRefCountedTextureExtractor const&) = delete;

        MovieTextureExtractor& extractor() const { return *m_extractor; }
        // The extractor's extractFrameAtTime for this holder: true when the texture now holds a
        // picture this holder has not had from it before (another holder may have written it).
        bool extractFrameAtTime(VtMediaLib::RationalTime const& time, bool premultiply);

    private:
        std::shared_ptr<TextureExtractorCache> m_cache;
        std::string m_name;
        std::shared_ptr<SharedMovieTextureExtractor> m_extractor;
        unsigned long long m_lastSerial = 0;
    };

    // countsFrames: the owner calls frameEnded after each frame it draws; idleBytes: what the decoders
    // a frame did not use may keep.
    explicit TextureExtractorCache(bool countsFrames = false,
                                   std::size_t idleBytes = MovieDecoderBudget::kDefaultIdleBytes);

    static std::shared_ptr<TextureExtractorCache>
    create(bool countsFrames = false, std::size_t idleBytes = MovieDecoderBudget::kDefaultIdleBytes) {
        return std::make_shared<TextureExtractorCache>(countsFrames, idleBytes);
    }

    // The extractor of the file at the path, made for width x height by the first request; later
    // requests share it whatever size they ask. Throws what making the extractor throws, leaving
    // the cache as it was.
    std::shared_ptr<ScopedRefCountedTextureExtractor>
    acquire(std::string const& name, std::shared_ptr<SharedCGLData> const& sharedData, int width, int height);
    // A name not in the cache: a warning on standard output and nothing else.
    void release(std::string const& name);
    // The frame drawn ends: decoders it did not use are closed beyond the budget.
    void frameEnded();
    // Open decoders of every file now.
    std::size_t openDecoders() const;
    // The pictures the last frame that ended took from the files.
    std::size_t extractionsInLastFrame() const { return m_budget->extractionsInLastFrame(); }

private:
    std::shared_ptr<MovieDecoderBudget> m_budget;
    std::map<std::string, SharedResourceWithRefCount<SharedMovieTextureExtractor>> m_entries;
};

} // namespace VtRenderLib

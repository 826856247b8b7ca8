// The pictures a visual track draws from files, shared per file among the track's renderers: one
// movie texture extractor per path, counted by the handles handed out and dropped with the last
// one. Rendering thread of the track, with its context current.
#pragma once

#include "rendering/core/SharedResourceWithRefCount.h"
#include "rendering/movie/MovieTextureExtractor.h"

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
                                         std::shared_ptr<MovieTextureExtractor> extractor);
        ~ScopedRefCountedTextureExtractor();
        ScopedRefCountedTextureExtractor(ScopedRefCountedTextureExtractor const&) = delete;
        ScopedRefCountedTextureExtractor& operator=(ScopedRefCountedTextureExtractor const&) = delete;

        MovieTextureExtractor& extractor() const { return *m_extractor; }

    private:
        std::shared_ptr<TextureExtractorCache> m_cache;
        std::string m_name;
        std::shared_ptr<MovieTextureExtractor> m_extractor;
    };

    static std::shared_ptr<TextureExtractorCache> create() {
        return std::make_shared<TextureExtractorCache>();
    }

    // The extractor of the file at the path, made for width x height by the first request; later
    // requests share it whatever size they ask. Throws what making the extractor throws, leaving
    // the cache as it was.
    std::shared_ptr<ScopedRefCountedTextureExtractor>
    acquire(std::string const& name, std::shared_ptr<SharedCGLData> const& sharedData, int width, int height);
    // A name not in the cache: a warning on standard output and nothing else.
    void release(std::string const& name);

private:
    std::map<std::string, SharedResourceWithRefCount<MovieTextureExtractor>> m_entries;
};

} // namespace VtRenderLib

#include "rendering/core/TextureExtractorCache.h"

#include "rendering/movie/MovieVisualContextTextureExtractor.h"
#include "vtlog/Log.h"

namespace VtRenderLib {

TextureExtractorCache::ScopedRefCountedTextureExtractor::ScopedRefCountedTextureExtractor(
    std::shared_ptr<TextureExtractorCache> cache, std::string name,
    std::shared_ptr<MovieTextureExtractor> extractor)
    : m_cache(std::move(cache)), m_name(std::move(name)), m_extractor(std::move(extractor)) {}

TextureExtractorCache::ScopedRefCountedTextureExtractor::~ScopedRefCountedTextureExtractor() {
    m_cache->release(m_name);
}

std::shared_ptr<TextureExtractorCache::ScopedRefCountedTextureExtractor>
TextureExtractorCache::acquire(std::string const& name, std::shared_ptr<SharedCGLData> const& sharedData,
                               int width, int height) {
    std::shared_ptr<MovieTextureExtractor> extractor;
    if (auto const found = m_entries.find(name); found != m_entries.end()) {
        ++found->second.refCount;
        extractor = found->second.resource;
    } else {
        extractor = MovieVisualContextTextureExtractor::create(name, sharedData, width, height);
        m_entries.emplace(name, SharedResourceWithRefCount<MovieTextureExtractor>{extractor, 1});
    }
    return std::make_shared<ScopedRefCountedTextureExtractor>(shared_from_this(), name, std::move(extractor));
}

void TextureExtractorCache::release(std::string const& name) {
    auto const found = m_entries.find(name);
    if (found == m_entries.end()) {
        VtLog::warn("CacheUtil::doFindAndRelease: Trying to release an instance that doesn't exist");
        return;
    }
    if (found->second.refCount-- == 1) {
        found->second.resource.reset();
        m_entries.erase(found);
    }
}

} // namespace VtRenderLib

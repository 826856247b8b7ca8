/*
 * Hands out one extractor per file name and counts its users: acquire finds or makes the map entry
 * and wraps it in a handle, and the handle's destructor calls release, which drops the entry with
 * the last use. Extractors share one decoder budget, which is trimmed when a new entry is made and
 * told when a frame ends. Each handle holds the cache by shared_ptr, so the cache outlives its
 * handles and must itself be owned by a shared_ptr before acquire is called.
 */
#include "rendering/core/TextureExtractorCache.h"

#include "rendering/movie/MovieVisualContextTextureExtractor.h"
#include "vtlog/Log.h"

#include <algorithm>

namespace VtRenderLib {

TextureExtractorCache::ScopedRefCountedTextureExtractor::ScopedRefCountedTextureExtractor(
    std::shared_ptr<TextureExtractorCache> cache, std::string name,
    std::shared_ptr<SharedMovieTextureExtractor> extractor)
    : m_cache(std::move(cache)), m_name(std::move(name)), m_extractor(std::move(extractor)) {}

bool TextureExtractorCache::ScopedRefCountedTextureExtractor::extractFrameAtTime(
    VtMediaLib::RationalTime const& time, bool premultiply) {
    bool const written = m_extractor->extractFrameAtTime(time, premultiply);
    unsigned long long const serial = m_extractor->pictureSerial();
    // A false from the extractor does not settle it, because another holder may have written the
    // shared texture. If serial 6 is remembered here and the extractor now reports 7, the answer
    // is true once, then false until the serial moves again or this call writes.
    bool const isNew = written || serial != m_lastSerial;
    m_lastSerial = serial;
    return isNew;
}

namespace {

// What one open decoder of pictures of that size is reckoned to take: its decoded pictures, those its
// threads hold, their conversions and the texture.
std::size_t bytesPerDecoder(int width, int height) {
    constexpr std::size_t kPicturesHeld = 8;
    // The sides are widened to size_t before multiplying, so large pictures do not overflow int.
    // 1920 x 1080 gives 1920 * 1080 * 4 * 8 = 66,355,200 bytes.
    return static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4 *
           kPicturesHeld;
}

} // namespace

TextureExtractorCache::TextureExtractorCache(bool countsFrames, std::size_t idleBytes)
    : m_budget(std::make_shared<MovieDecoderBudget>(countsFrames, idleBytes)) {}

TextureExtractorCache::ScopedRefCountedTextureExtractor::~ScopedRefCountedTextureExtractor() {
    // Only the map's share goes here; m_extractor keeps the extractor alive until the members are
    // destroyed after this body.
    m_cache->release(m_name);
}

std::shared_ptr<TextureExtractorCache::ScopedRefCountedTextureExtractor>
TextureExtractorCache::acquire(std::string const& name, std::shared_ptr<SharedCGLData> const& sharedData,
                               int width, int height) {
    std::shared_ptr<SharedMovieTextureExtractor> extractor;
    if (auto const found = m_entries.find(name); found != m_entries.end()) {
        ++found->second.refCount;
        extractor = found->second.resource;
    } else {
        extractor = std::make_shared<SharedMovieTextureExtractor>(
            [name, sharedData, width, height]() -> std::unique_ptr<MovieTextureExtractor> {
                return MovieVisualContextTextureExtractor::create(name, sharedData, width, height);
            },
            m_budget, bytesPerDecoder(width, height));
        m_entries.emplace(name, SharedResourceWithRefCount<SharedMovieTextureExtractor>{extractor, 1});
        // Opening proved the file can be read; the decoder it opened waits within the budget.
        m_budget->trim();
    }
    return std::make_shared<ScopedRefCountedTextureExtractor>(shared_from_this(), name, std::move(extractor));
}

void TextureExtractorCache::release(std::string const& name) {
    auto const found = m_entries.find(name);
    if (found == m_entries.end()) {
        VtLog::warn("CacheUtil::doFindAndRelease: Trying to release an instance that doesn't exist");
        return;
    }
    // The old count is compared, so 1 means this was the last use.
    if (found->second.refCount-- == 1) {
        found->second.resource.reset();
        m_entries.erase(found);
    }
}

void TextureExtractorCache::frameEnded() {
    m_budget->frameEnded();
}

std::size_t TextureExtractorCache::openDecoders() const {
    std::size_t open = 0;
    for (auto const& [name, entry] : m_entries)
        open += entry.resource->openDecoders();
    return open;
}

} // namespace VtRenderLib

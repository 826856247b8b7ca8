/*
 * Decodes picture files into rectangle textures and counts the uses of each path. A handle from
 * acquire keeps both the cache and its extractor alive, and its destructor calls release, which
 * drops the entry with the last use. Pixels are read in extractFrameAtTime, so until that succeeds
 * an extractor reports texture name 0 and default coordinates.
 */
#include "renderlib/core/TextureExtractorCache.h"

#include "renderlib/core/GenericTexture.h"
#include "renderlib/platform/CGImage.h"

#include <iostream>
#include <vector>

namespace VtRenderLib {

TextureExtractor::TextureExtractor(std::string path, unsigned width, unsigned height)
    : m_path(std::move(path)), m_width(width), m_height(height) {}

TextureExtractor::~TextureExtractor() = default;

// The time is ignored because the picture is still; each call decodes the file and uploads it
// again.
bool TextureExtractor::extractFrameAtTime(long long, bool premultiply) {
    std::shared_ptr<CGImage const> const image = CGImage::createFromFile(m_path);
    if (!image) {
        m_texture.reset();
        return false;
    }
    std::vector<unsigned char> pixels(
        image->pixels(), image->pixels() + static_cast<size_t>(image->bytesPerRow()) * image->height());
    // Alpha is the fourth byte of each pixel, and adding 127 rounds to nearest: colour 200 at
    // alpha 128 gives 25727 / 255, stored as 100.
    if (premultiply) {
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * pixels[i + 3] + 127) / 255);
    }
    // The decoded size replaces the one given to the constructor.
    m_width = static_cast<unsigned>(image->width());
    m_height = static_cast<unsigned>(image->height());
    m_texture = GenericTexture::create(m_width, m_height, pixels.data());
    return m_texture != nullptr;
}

GLuint TextureExtractor::textureID() const {
    return m_texture ? m_texture->textureID() : 0;
}

TextureCoordinates TextureExtractor::textureCoordinates() const {
    TextureCoordinates coordinates;
    if (m_texture)
        coordinates.setAsFlippedBox(static_cast<float>(m_texture->width()),
                                    static_cast<float>(m_texture->height()));
    return coordinates;
}

TextureExtractorCache::ScopedRefCountedTextureExtractor::ScopedRefCountedTextureExtractor(
    std::shared_ptr<TextureExtractorCache> cache, std::string key,
    std::shared_ptr<TextureExtractor> extractor)
    : m_cache(std::move(cache)), m_key(std::move(key)), m_extractor(std::move(extractor)) {}

TextureExtractorCache::ScopedRefCountedTextureExtractor::~ScopedRefCountedTextureExtractor() {
    m_cache->release(m_key);
}

std::shared_ptr<TextureExtractorCache::ScopedRefCountedTextureExtractor>
TextureExtractorCache::acquire(std::string const& key, std::shared_ptr<SharedCGLData> const&, unsigned width,
                               unsigned height) {
    // A new key gets an empty entry here, so width and height matter only to the call that creates
    // the extractor.
    Entry& entry = m_entries[key];
    if (!entry.extractor)
        entry.extractor = std::make_shared<TextureExtractor>(key, width, height);
    ++entry.uses;
    return std::make_shared<ScopedRefCountedTextureExtractor>(shared_from_this(), key, entry.extractor);
}

void TextureExtractorCache::release(std::string const& key) {
    auto const found = m_entries.find(key);
    if (found == m_entries.end()) {
        std::cout << "WARNING: CacheUtil::doFindAndRelease: Trying to release an instance that doesn't exist"
                  << std::endl;
        return;
    }
    // With two handles the count goes 2, 1, 0 and the entry goes at 0. The handle being destroyed
    // still holds its own pointer, so the extractor outlives the erase.
    if (--found->second.uses <= 0)
        m_entries.erase(found);
}

} // namespace VtRenderLib

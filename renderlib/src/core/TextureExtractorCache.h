// The pictures a visual track draws from files, shared per file among the track's renderers: one
// texture extractor per path, counted by the handles handed out and dropped with the last one.
// Rendering thread of the track, with its context current.
#pragma once

#include "renderlib/core/TextureCoordinates.h"
#include "renderlib/gl/OpenGL.h"

#include <map>
#include <memory>
#include <string>

namespace VtRenderLib {

class GenericTexture;
class SharedCGLData;

// A still picture file turned into a rectangle texture, rows as the file holds them (top first:
// its coordinates are a flipped box).
class TextureExtractor {
public:
    TextureExtractor(std::string path, unsigned width, unsigned height);
    ~TextureExtractor();
    TextureExtractor(TextureExtractor const&) = delete;
    TextureExtractor& operator=(TextureExtractor const&) = delete;

    // Decodes the picture into the texture (colour multiplied by alpha when premultiply); false,
    // and no texture, when the file cannot be read or decoded.
    bool extractFrameAtTime(long long time, bool premultiply);
    GLuint textureID() const;
    TextureCoordinates textureCoordinates() const;

private:
    std::string m_path;
    unsigned m_width;
    unsigned m_height;
    std::shared_ptr<GenericTexture> m_texture;
};

class TextureExtractorCache : public std::enable_shared_from_this<TextureExtractorCache> {
public:
    // One use of a cached extractor, given back when the handle goes.
    class ScopedRefCountedTextureExtractor {
    public:
        ScopedRefCountedTextureExtractor(std::shared_ptr<TextureExtractorCache> cache, std::string key,
                                         std::shared_ptr<TextureExtractor> extractor);
        ~ScopedRefCountedTextureExtractor();
        ScopedRefCountedTextureExtractor(ScopedRefCountedTextureExtractor const&) = delete;
        ScopedRefCountedTextureExtractor& operator=(ScopedRefCountedTextureExtractor const&) = delete;

        TextureExtractor& extractor() const { return *m_extractor; }

    private:
        std::shared_ptr<TextureExtractorCache> m_cache;
        std::string m_key;
        std::shared_ptr<TextureExtractor> m_extractor;
    };

    static std::shared_ptr<TextureExtractorCache> create() {
        return std::make_shared<TextureExtractorCache>();
    }

    std::shared_ptr<ScopedRefCountedTextureExtractor>
    acquire(std::string const& key, std::shared_ptr<SharedCGLData> const& sharedData, unsigned width,
            unsigned height);
    // A key not in the cache: a warning on standard output and nothing else.
    void release(std::string const& key);

private:
    struct Entry {
        std::shared_ptr<TextureExtractor> extractor;
        int uses = 0;
    };
    std::map<std::string, Entry> m_entries;
};

} // namespace VtRenderLib

// The pictures a visual context hands out: a CPU pixel buffer, or an OpenGL texture made in the
// context's drawing context. Held by shared pointer; immutable once handed out.
#pragma once

#include "rendering/core/GenericTexture.h"
#include "rendering/core/TextureCoordinates.h"

#include <functional>
#include <memory>
#include <vector>

namespace VtRenderLib {

class ImageBuffer {
public:
    virtual ~ImageBuffer() = default;
};

using CVImageBufferRef = std::shared_ptr<ImageBuffer>;
using CVBufferRef = CVImageBufferRef;

// R, G, B, A bytes (or B, G, R, A, made so) with straight alpha, rows packed, the top row first unless
// made bottom row first.
class PixelBuffer : public ImageBuffer {
public:
    // Takes the storage of a picture that is destroyed, so that the next one can reuse it.
    using StorageReturn = std::function<void(std::vector<unsigned char>&&)>;

    // `opaque`: every alpha byte is known to be 255.
    PixelBuffer(int width, int height, std::vector<unsigned char> rgba, double timeSeconds,
                bool opaque = false, bool bottomRowFirst = false, StorageReturn storageReturn = {},
                bool blueFirst = false)
        : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_timeSeconds(timeSeconds),
          m_opaque(opaque), m_bottomRowFirst(bottomRowFirst), m_blueFirst(blueFirst),
          m_storageReturn(std::move(storageReturn)) {}
    ~PixelBuffer() override {
        if (m_storageReturn)
            m_storageReturn(std::move(m_rgba));
    }
    PixelBuffer(PixelBuffer const&) = delete;
    PixelBuffer& operator=(PixelBuffer const&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bytesPerRow() const { return m_width * 4; }
    unsigned char const* pixels() const { return m_rgba.data(); }
    double timeSeconds() const { return m_timeSeconds; }
    bool opaque() const { return m_opaque; }
    bool bottomRowFirst() const { return m_bottomRowFirst; }
    bool blueFirst() const { return m_blueFirst; }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_rgba;
    double m_timeSeconds;
    bool m_opaque;
    bool m_bottomRowFirst;
    bool m_blueFirst;
    StorageReturn m_storageReturn;
};

// A picture as a rectangle texture. When its rows run top to bottom it is flipped, and the clean
// coordinates (the whole picture) are a flipped box.
class OpenGLTextureBuffer : public ImageBuffer {
public:
    // `opaque`: the picture's alpha is 255 everywhere.
    explicit OpenGLTextureBuffer(std::shared_ptr<GenericTexture> texture, bool opaque = false)
        : m_texture(std::move(texture)), m_opaque(opaque) {}

    std::shared_ptr<GenericTexture> const& texture() const { return m_texture; }
    GLuint name() const { return m_texture->textureID(); }
    GLenum target() const { return m_texture->target(); }
    bool isFlipped() const { return m_texture->flipped() == GenericTexture::kFlipped; }
    bool opaque() const { return m_opaque; }
    TextureCoordinates cleanTexCoords() const;

private:
    std::shared_ptr<GenericTexture> m_texture;
    bool m_opaque;
};

} // namespace VtRenderLib

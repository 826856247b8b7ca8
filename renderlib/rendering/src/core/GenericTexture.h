// An OpenGL texture with its size, target and ownership: made from R, G, B, A pixel rows (bottom
// row first; or B, G, R, A) or wrapping a texture name that someone else owns. Sides are cut to the render
// texture size. Held by shared pointer; all calls need the owning context current and locked.
#pragma once

#include "rendering/gl/OpenGL.h"

#include <memory>

namespace VtRenderLib {

class PixelBuffer;

class GenericTexture {
public:
    enum FlippedState { kNotFlipped = 0, kFlipped = 1, kFlippedUnknown = 2 };
    // The order of each pixel's bytes in the rows a texture is filled from. A texture filled
    // B, G, R, A is stored as the framebuffers store their pixels, so that a copy between the two
    // is a plain copy of memory (R, G, B, A costs a conversion of every pixel in a software
    // rasterizer).
    enum class PixelOrder { kRgba, kBgra };

    // An owned rectangle texture filled from the pixels (null: storage without content).
    static std::shared_ptr<GenericTexture> create(unsigned width, unsigned height, void const* pixels,
                                                  PixelOrder order = PixelOrder::kRgba);
    // The same as a GL_TEXTURE_2D texture.
    static std::shared_ptr<GenericTexture> create2d(unsigned width, unsigned height, void const* pixels);
    // Wraps an existing name without owning it; no GL call.
    static std::shared_ptr<GenericTexture> create(unsigned width, unsigned height, GLuint textureID,
                                                  GLenum target);

    explicit GenericTexture(GLenum target);
    virtual ~GenericTexture();

    GenericTexture(GenericTexture const&) = delete;
    GenericTexture& operator=(GenericTexture const&) = delete;

    // Replaces the texture by a new one of the given size (cut to the render texture size).
    void updateTextureData(unsigned width, unsigned height, void const* pixels);
    void initTexture(void const* pixels);
    // Allocating defines the whole storage; otherwise the image is replaced centred in the storage.
    // The pixels come in the order the texture was made with.
    void uploadTextureData(void const* pixels, bool allocate);
    // Keeps the picture (of the texture's size and pixel order, rows as uploadTextureData takes
    // them) to be uploaded on the texture's next use through textureID or bind instead of now: a
    // caller that copies the picture to where it is shown itself never needs it in the texture.
    void deferUpload(std::shared_ptr<PixelBuffer const> picture);
    // The picture deferUpload keeps; null once it is in the texture.
    PixelBuffer const* deferredPicture() const { return m_deferred.get(); }

    void bind() const;
    void unbind() const;
    void deleteTexture();

    // A deferred picture is uploaded first.
    GLuint textureID() const {
        if (m_deferred)
            uploadDeferred();
        return m_textureID;
    }
    // The name as it is, a deferred picture left out.
    GLuint textureIDAsItIs() const { return m_textureID; }
    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    unsigned textureWidth() const { return m_textureWidth; }
    unsigned textureHeight() const { return m_textureHeight; }
    GLenum target() const { return m_target; }
    bool ownsTexture() const { return m_ownsTexture; }
    FlippedState flipped() const { return m_flipped; }
    PixelOrder pixelOrder() const { return m_order; }
    // Values above 2 are stored as 2.
    void setFlipped(unsigned state);

private:
    void uploadDeferred() const;

    // Set only between deferUpload and the next use; uploading it is no change a caller sees.
    mutable std::shared_ptr<PixelBuffer const> m_deferred;
    GLuint m_textureID = 0;
    unsigned m_width = 0;
    unsigned m_height = 0;
    unsigned m_textureWidth = 0;
    unsigned m_textureHeight = 0;
    GLenum m_target;
    bool m_ownsTexture = true;
    FlippedState m_flipped = kFlippedUnknown;
    PixelOrder m_order = PixelOrder::kRgba;
};

} // namespace VtRenderLib

// One framebuffer object with one rectangle RGBA texture, bound to the context it was made in (one
// retain held on that context and its pixel format). The preview's frame, a clip's picture before
// its effects, the drop shadow and the movie extractors each keep one. The storage only grows.
// The caller holds the context's lock with it current, except for cleanup(), which locks itself.
#pragma once

#include "rendering/core/FramebufferHolder.h"
#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class FBOContext : public FramebufferHolder {
public:
    FBOContext() = default;
    ~FBOContext() override;

    FBOContext(FBOContext const&) = delete;
    FBOContext& operator=(FBOContext const&) = delete;

    // Throws VtRenderLibException "failed to create FBOContext" when the objects are not valid after.
    void init(unsigned width, unsigned height, CGLContextObj context, CGLPixelFormatObj pixelFormat);
    void createTexture(unsigned width, unsigned height, unsigned maximum);
    void createFBO();
    void attachTextureToFBO(GLuint texture);
    bool isValid() const;

    // Keeps the storage when it is large enough; a new context or pixel format rebuilds everything.
    void updateTexture(unsigned width, unsigned height, CGLContextObj context, CGLPixelFormatObj pixelFormat);
    void updateTexture(unsigned width, unsigned height, CGLContextObj context, CGLPixelFormatObj pixelFormat,
                       unsigned maximum);

    void cleanup();
    void cleanupTexture();
    void cleanupFBO();

    GLuint textureID() const { return m_textureID; }
    GLenum textureTarget() const { return GL_TEXTURE_RECTANGLE_ARB; }
    GLuint fboID() const { return m_fboID; }
    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    unsigned storageWidth() const { return m_storageWidth; }
    unsigned storageHeight() const { return m_storageHeight; }

private:
    unsigned m_width = 0;
    unsigned m_height = 0;
    unsigned m_storageWidth = 0;
    unsigned m_storageHeight = 0;
    GLuint m_textureID = 0;
    GLuint m_fboID = 0;
};

} // namespace VtRenderLib

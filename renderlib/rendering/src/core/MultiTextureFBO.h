// One framebuffer object with two rectangle RGBA textures that swap roles between shader passes:
// the target is attached and drawn into, the source is what the next pass reads. One belongs to
// each drawing context's shared data; it starts small and grows on demand, never shrinking. Holds
// a retain on its context so that its objects can always be deleted in that context. The caller
// holds the context's lock with it current.
#pragma once

#include "medialib/datatypes/Color.h"
#include "rendering/core/FramebufferHolder.h"
#include "rendering/gl/OpenGL.h"

#include <array>
#include <memory>

namespace VtRenderLib {

class MultiTextureFBO : public FramebufferHolder {
public:
    MultiTextureFBO() = default;
    ~MultiTextureFBO() override;

    MultiTextureFBO(MultiTextureFBO const&) = delete;
    MultiTextureFBO& operator=(MultiTextureFBO const&) = delete;

    // Throws VtRenderLibException "failed to create MultiTextureFBO" when not valid after.
    void init(unsigned width, unsigned height, CGLContextObj context, CGLPixelFormatObj pixelFormat);
    void createTextures(unsigned width, unsigned height);
    void createFBO();
    void cleanupFBO();
    void cleanupTextures();
    void cleanup();
    void attachTextureToFBO(GLuint texture);
    bool isValid() const;

    // False when not valid. Grows the storage when the request exceeds it.
    bool updateTextures(unsigned width, unsigned height);
    // Another context or pixel format rebuilds the object on it.
    bool updateTextures(unsigned width, unsigned height, CGLContextObj context,
                        CGLPixelFormatObj pixelFormat);

    GLuint destTextureID() const { return m_textures[m_destIndex]; }
    GLuint srcTextureID() const { return m_textures[1 - m_destIndex]; }

    // Binds the framebuffer (remembering the binding found) and the source texture.
    void bind();
    // Rebinds the framebuffer found by bind() and unbinds the rectangle texture.
    void unbind();
    // The previous target becomes the source. While bound, the new target is cleared with the
    // given colour, else the stored one; with neither it keeps its content. False when not valid.
    bool swapTextures(VtMediaLib::Color const* clearColor);
    void doTextureSwap();
    void bindSrcTexture();
    void unbindSrcTexture();
    void clearColorBuffer(VtMediaLib::Color const& color);
    // A copy is kept; null removes it.
    void setClearColor(VtMediaLib::Color const* color);

    GLuint fboID() const { return m_fboID; }
    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    unsigned storageWidth() const { return m_storageWidth; }
    unsigned storageHeight() const { return m_storageHeight; }

private:
    void deleteInOwnContext();
    void grow(unsigned width, unsigned height);

    unsigned m_width = 0;
    unsigned m_height = 0;
    unsigned m_storageWidth = 0;
    unsigned m_storageHeight = 0;
    int m_destIndex = 0;
    std::array<GLuint, 2> m_textures{};
    GLuint m_fboID = 0;
    GLuint m_previousFramebuffer = 0;
    std::shared_ptr<VtMediaLib::Color const> m_clearColor;
};

// Binds a MultiTextureFBO for one scope and unbinds it at the end, also when drawing throws.
class ScopedMultiTextureFBOBinder {
public:
    explicit ScopedMultiTextureFBOBinder(std::shared_ptr<MultiTextureFBO> fbo) : m_fbo(std::move(fbo)) {
        if (m_fbo)
            m_fbo->bind();
    }
    ~ScopedMultiTextureFBOBinder() {
        if (m_fbo)
            m_fbo->unbind();
    }
    ScopedMultiTextureFBOBinder(ScopedMultiTextureFBOBinder const&) = delete;
    ScopedMultiTextureFBOBinder& operator=(ScopedMultiTextureFBOBinder const&) = delete;

private:
    std::shared_ptr<MultiTextureFBO> m_fbo;
};

} // namespace VtRenderLib

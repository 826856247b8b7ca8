/*
 * Turns a CPU drawing into a rectangle texture: init() makes the name, lets the subclass draw into
 * a zeroed pixel buffer, then uploads that buffer. It calls pure virtual methods, so it must run
 * on a finished object and not from this base's constructor. The pixels live only until init()
 * returns; GL keeps its own copy.
 */
#include "rendering/core/Texture.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/CGBitmapContext.h"

#include <vector>

namespace VtRenderLib {

Texture::~Texture() {
    if (m_textureID != 0)
        glDeleteTextures(1, &m_textureID);
}

void Texture::init() {
    glGenTextures(1, &m_textureID);
    if (glGetError() != GL_NO_ERROR)
        throw VtRenderLibException("Error creating texture");
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_textureID);
    int const w = static_cast<int>(width());
    int const h = static_cast<int>(height());
    if (w <= 0 || h <= 0)
        return;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    {
        auto context = CGBitmapContext::create(pixels.data(), w, h);
        if (!context)
            throw VtRenderLibException("Error creating texture");
        m_drawingContext = context.get();
        // Declared after the context, so the pointer is cleared before the context is destroyed,
        // also when the drawing throws.
        struct Forget {
            CGBitmapContext*& context;
            ~Forget() { context = nullptr; }
        } const forget{m_drawingContext};
        drawTextureContent();
    }
    loadTextureWithBitmapImageRep(BitmapImageRep{pixels.data(), w, h, w * 4, 32, true});
}

void Texture::loadTextureWithBitmapImageRep(BitmapImageRep const& rep) {
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // GL counts the row length in pixels, not bytes: 400 bytes a row at 32 bits a pixel give 400 /
    // 4 = 100.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rep.bytesPerRow / (rep.bitsPerPixel / 8));
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, rep.pixelsWide, rep.pixelsHigh, 0,
                 rep.hasAlpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, rep.pixels);
    // The row length is state of the GL context, not of the texture; left set, it would apply to
    // later uploads too.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Texture::bind() const {
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_textureID);
}

void Texture::unbind() const {
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
}

} // namespace VtRenderLib

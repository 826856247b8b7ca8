// The base of textures whose content is drawn on the CPU (the text textures of the overlays): the
// subclass draws into a Cairo bitmap context of its size, which becomes a rectangle texture whose
// first row is the top of the picture. The texture belongs to the context current at init().
#pragma once

#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class CGBitmapContext;

class Texture {
public:
    Texture() = default;
    virtual ~Texture();

    Texture(Texture const&) = delete;
    Texture& operator=(Texture const&) = delete;

    virtual unsigned width() const = 0;
    virtual unsigned height() const = 0;

    // Makes the texture and draws its content; leaves it bound. Throws VtRenderLibException
    // "Error creating texture" when no texture name can be made. A zero side gives no storage.
    void init();

    void bind() const;
    void unbind() const;
    GLuint textureID() const { return m_textureID; }

protected:
    // Draws into drawingContext(), which starts transparent; y-up, origin at the lower left.
    virtual void drawTextureContent() = 0;
    // The context being drawn; only valid during drawTextureContent().
    CGBitmapContext* drawingContext() const { return m_drawingContext; }

    struct BitmapImageRep {
        unsigned char const* pixels;
        int pixelsWide;
        int pixelsHigh;
        int bytesPerRow;
        int bitsPerPixel;
        bool hasAlpha;
    };
    static void loadTextureWithBitmapImageRep(BitmapImageRep const& rep);

private:
    GLuint m_textureID = 0;
    CGBitmapContext* m_drawingContext = nullptr;
};

} // namespace VtRenderLib

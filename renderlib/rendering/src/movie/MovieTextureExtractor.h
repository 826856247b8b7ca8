// What the clip renderers and the frame effect draw movie and picture files through: the file
// positioned at a time, its picture there copied into a framebuffer texture of the extractor's
// own. Shared per file through a visual track's TextureExtractorCache; every call comes from the
// thread that renders, with the drawing context locked and current.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class PixelBuffer;

// Movie times count this many ticks a second, whatever the project's edit rate.
constexpr long long kMovieTicksPerSecond = 30;

class MovieTextureExtractor {
public:
    virtual ~MovieTextureExtractor() = default;

    // Positions the file at the time (ticks, 30 a second) and, when that brings a new picture,
    // writes it into the texture (colours multiplied by alpha when premultiply). True when a new
    // picture was written; otherwise the texture keeps the last one.
    virtual bool extractFrameAtTime(VtMediaLib::RationalTime const& time, bool premultiply) = 0;
    // A picture not yet in the texture (pictureNotInTexture) is put there first.
    virtual GLuint textureName() const = 0;
    // The last picture written when it is not in the texture yet, else null: rows of B, G, R, A,
    // bottom row first, at the texture's size. A caller that copies it texel for pixel to where it
    // is shown may leave the texture without it.
    virtual PixelBuffer const* pictureNotInTexture() const { return nullptr; }
    // The texture's name without putting that picture into it.
    virtual GLuint textureNameAsItIs() const { return textureName(); }
    virtual GLenum textureTarget() const = 0;
    // The area of the texture that holds the last picture written.
    virtual TextureCoordinates textureCoordinates() const = 0;
    virtual bool textureIsFlipped() const = 0;
    // Every texel of the last picture written has full alpha (its format has none).
    virtual bool textureIsOpaque() const { return false; }
    // Every picture the file gives has full alpha (its stored format has none), known before any is
    // written.
    virtual bool picturesAreOpaque() const { return false; }
    // Lets another thread take the file over next.
    virtual void detachFromCurrentThreadIfNotAlready() const = 0;

protected:
    MovieTextureExtractor() = default;
    MovieTextureExtractor(MovieTextureExtractor const&) = delete;
    MovieTextureExtractor& operator=(MovieTextureExtractor const&) = delete;
};

} // namespace VtRenderLib

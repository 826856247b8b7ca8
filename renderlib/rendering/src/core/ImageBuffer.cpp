/*
 * Gives the coordinates of the whole picture in texels, as rectangle textures take them; a texture
 * whose flip state is unknown counts as not flipped.
 */
#include "rendering/core/ImageBuffer.h"

namespace VtRenderLib {

TextureCoordinates OpenGLTextureBuffer::cleanTexCoords() const {
    TextureCoordinates coordinates;
    auto const width = static_cast<float>(m_texture->width());
    auto const height = static_cast<float>(m_texture->height());
    if (isFlipped())
        coordinates.setAsFlippedBox(width, height);
    else
        coordinates.setAsBox(width, height);
    return coordinates;
}

} // namespace VtRenderLib

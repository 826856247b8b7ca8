/*
 * Sets and resets the scale and offset kept beside the coordinates.
 */
#include "rendering/core/TextureEffectParams.h"

namespace VtRenderLib {

TextureEffectParams::TextureEffectParams(double scale, double offsetX, double offsetY) {
    // A scale of 0.5 gives a media scale of 2; 0 is left out because it cannot be divided by.
    if (scale != 0.0) {
        m_mediaScale[0] = 1.0 / scale;
        m_mediaScale[1] = 1.0 / scale;
    }
    m_mediaOffset[0] = offsetX;
    m_mediaOffset[1] = offsetY;
}

void TextureEffectParams::initialize() {
    m_mediaScale = {1.0, 1.0, 1.0};
    m_mediaOffset = {0.0, 0.0, 0.0};
}

bool TextureEffectParams::setMediaScaleAt(unsigned index, double value) {
    if (index > 2)
        return false;
    m_mediaScale[index] = value;
    return true;
}

} // namespace VtRenderLib

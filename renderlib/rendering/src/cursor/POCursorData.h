// One recorded cursor image ready to draw: its texture and its hot spot (pixels from the image's
// lower left corner). Made and cached by POCursorRenderer; used on its rendering thread.
#pragma once

#include "rendering/core/GenericTexture.h"

#include <memory>

namespace VtRenderLib {

struct POCursorData {
    float hotSpotX = 0;
    float hotSpotY = 0;
    std::shared_ptr<GenericTexture> texture;

    unsigned width() const { return texture ? texture->width() : 0; }
    unsigned height() const { return texture ? texture->height() : 0; }
};

} // namespace VtRenderLib

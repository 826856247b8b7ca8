// The visual context that delivers a movie's pictures as rectangle textures of one OpenGL context,
// at the target size it was made with. Images are taken on the thread that holds that context
// locked and current (the movie texture extractors).
#pragma once

#include "rendering/core/VisualContext.h"
#include "rendering/gl/CGL.h"

namespace VtRenderLib {

class VisualContextOpenGLTexture : public VisualContext {
public:
    // Throws VtRenderLibException "Error creating visual context" without a context or pixel format.
    VisualContextOpenGLTexture(CGLContextObj context, CGLPixelFormatObj pixelFormat, int width, int height);
    ~VisualContextOpenGLTexture() override;

    // Pictures are taken as textures through copyImageForTime.
    std::shared_ptr<PixelBuffer const> image(ImageSize const& size) override;
};

} // namespace VtRenderLib

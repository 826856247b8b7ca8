// An OpenGL render destination that names the context and pixel format its objects belong to:
// the window-less context of the exporters and the framebuffer objects.
#pragma once

#include "rendering/gl/CGL.h"

namespace VtRenderLib {

class QTRenderDestination {
public:
    virtual ~QTRenderDestination() = default;
    virtual CGLContextObj cglContextObj() const = 0;
    virtual CGLPixelFormatObj cglPixelFormatObj() const = 0;
};

} // namespace VtRenderLib

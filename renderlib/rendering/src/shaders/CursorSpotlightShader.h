// Dims and desaturates everything outside a circle around the cursor.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class CursorSpotlightShader : public Shader {
public:
    virtual bool setRadius(float radius) = 0;
    virtual bool setBlur(float blur) = 0;
    virtual bool setLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setBackgroundOpacity(float opacity) = 0;
    virtual bool setBackgroundSaturation(float saturation) = 0;
    virtual bool setBackgroundColor(VtMediaLib::Color const& color) = 0;
};

} // namespace VtRenderLib

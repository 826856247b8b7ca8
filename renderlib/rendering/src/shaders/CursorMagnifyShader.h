// The ring and inner shadow of the magnifying lens around the cursor.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class CursorMagnifyShader : public Shader {
public:
    virtual bool setRadius(float radius) = 0;
    virtual bool setLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setShadowPercentage(float percentage) = 0;
    virtual bool setBorderWidth(float width) = 0;
    virtual bool setBorderColor(VtMediaLib::Color const& color) = 0;
};

} // namespace VtRenderLib

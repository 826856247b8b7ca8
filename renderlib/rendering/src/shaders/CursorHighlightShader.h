// A coloured disc around the cursor.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class CursorHighlightShader : public Shader {
public:
    virtual bool setHighlightRadius(float radius) = 0;
    virtual bool setHighlightBlur(float blur) = 0;
    virtual bool setHighlightLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setHighlightColorAndOpacity(VtMediaLib::Color const& color) = 0;
};

} // namespace VtRenderLib

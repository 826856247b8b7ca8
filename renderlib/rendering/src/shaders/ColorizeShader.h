// Tints the picture towards one colour.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
} // namespace VtMediaLib

namespace VtRenderLib {

class ColorizeShader : public Shader {
public:
    virtual bool setOpacity(float opacity) = 0;
    virtual bool setColor(VtMediaLib::Color const& color) = 0;
};

} // namespace VtRenderLib

// An expanding ring around a click.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class ClickRingsShader : public Shader {
public:
    virtual bool setRingsLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setRingsRadius(float radius) = 0;
    virtual bool setRingsLineWidth(float width) = 0;
    virtual bool setRingsColorAndOpacity(VtMediaLib::Color const& color) = 0;
};

} // namespace VtRenderLib

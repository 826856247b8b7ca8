// A target of rings around a central disc at a click.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class ClickTargetShader : public Shader {
public:
    virtual bool setTargetLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setTargetLineCount(int count) = 0;
    virtual bool setTargetLineWidth(int width) = 0;
    virtual bool setTargetColor(VtMediaLib::Color const& color) = 0;
    virtual bool setTargetOpacity(float opacity) = 0;
};

} // namespace VtRenderLib

// A telescope sight that spirals in onto a click.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class ClickScopeShader : public Shader {
public:
    virtual bool setScopeLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setScopeRadius(float radius) = 0;
    virtual bool setScopeLineWidth(float width) = 0;
    virtual bool setScopeOpacity(float opacity) = 0;
    virtual bool setScopeColor(VtMediaLib::Color const& color) = 0;
};

} // namespace VtRenderLib

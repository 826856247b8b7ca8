// A water ripple spreading from a click.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class ClickRippleShader : public Shader {
public:
    virtual bool setRippleLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setRippleRadius(float radius) = 0;
    virtual bool setRippleFrequency(float frequency) = 0;
    virtual bool setRippleIntensity(float intensity) = 0;
    virtual bool setRippleProgress(float progress) = 0;
};

} // namespace VtRenderLib

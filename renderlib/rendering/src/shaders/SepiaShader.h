// Desaturates and tones the picture between a dark and a light colour.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
} // namespace VtMediaLib

namespace VtRenderLib {

class SepiaShader : public Shader {
public:
    virtual bool setDesaturation(float desaturation) = 0;
    virtual bool setIntensity(float intensity) = 0;
    virtual bool setLightColor(VtMediaLib::Color const& color) = 0;
    virtual bool setDarkColor(VtMediaLib::Color const& color) = 0;
};

} // namespace VtRenderLib

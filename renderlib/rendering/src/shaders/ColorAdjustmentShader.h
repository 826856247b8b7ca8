// Saturation, contrast and brightness, each given as a position 0 to 1.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class ColorAdjustmentShader : public Shader {
public:
    virtual bool setSaturation(float position) = 0;
    virtual bool setContrast(float position) = 0;
    virtual bool setBrightness(float position) = 0;
};

} // namespace VtRenderLib

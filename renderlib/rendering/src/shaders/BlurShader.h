// One direction of the eleven-tap Gaussian blur; radius 0 to 1.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class BlurShader : public Shader {
public:
    virtual bool setBlurRadius(float radius) = 0;
};

} // namespace VtRenderLib

// Converts between straight and premultiplied alpha.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class AlphaMultiplyShader : public Shader {
public:
    enum AlphaPreMult { kUnPremultiply = -1, kNoChange = 0, kPremultiply = 1 };

    virtual bool setAlphaMultiply(int type) = 0;
};

} // namespace VtRenderLib

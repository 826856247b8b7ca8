// A 4 x 4 colour matrix plus a bias vector, applied to premultiplied texels.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class ColorMatrixShader : public Shader {
public:
    enum VectorPosition {
        kRedVector = 0,
        kGreenVector = 1,
        kBlueVector = 2,
        kAlphaVector = 3,
        kBiasVector = 4
    };

    virtual bool setMatixVector(float const* values, int count, VectorPosition position) = 0;
};

} // namespace VtRenderLib

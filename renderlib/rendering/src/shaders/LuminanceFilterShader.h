// A linear band-pass on each channel: below the band 0, above it 1.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class LuminanceFilterShader : public Shader {
public:
    virtual bool setFilterBand(float low, float high) = 0;
};

} // namespace VtRenderLib

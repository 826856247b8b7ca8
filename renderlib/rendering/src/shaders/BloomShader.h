// Composites the blurred glow (texture unit 0) over the clip (texture unit 1).
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class BloomShader : public Shader {
public:
    virtual bool setSourceRect(float minX, float minY, float maxX, float maxY) = 0;
    virtual bool setSourceScale(float scale) = 0;
    virtual bool setSourceIntensity(float intensity) = 0;
    virtual bool setSourceSaturation(float saturation) = 0;
    virtual bool setBloomIntensity(float intensity) = 0;
    virtual bool setBloomSaturation(float saturation) = 0;
};

} // namespace VtRenderLib

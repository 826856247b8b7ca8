// A bulge of the picture that grows towards a click and springs back after it.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Point;
} // namespace VtMediaLib

namespace VtRenderLib {

class ClickWarpShader : public Shader {
public:
    virtual bool setWarpLocation(VtMediaLib::Point const& location) = 0;
    virtual bool setWarpRadius(float radius) = 0;
    virtual bool setWarpIntensity(float intensity) = 0;
    virtual bool setWarpProgress(float progress) = 0;
};

} // namespace VtRenderLib

// Keys out the pixels near a colour, with a soft edge, spill suppression and defringing.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtMediaLib {
class Color;
} // namespace VtMediaLib

namespace VtRenderLib {

class ChromaKeyShader : public Shader {
public:
    virtual bool setTolerance(float tolerance) = 0;
    virtual bool setSoftness(float softness) = 0;
    virtual bool setColorCompensation(float compensation) = 0;
    virtual bool setDefringe(float defringe) = 0;
    virtual bool setColor(VtMediaLib::Color const& color) = 0;
    virtual bool setInvertEffect(bool invert) = 0;
};

} // namespace VtRenderLib

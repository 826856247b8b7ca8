// Fades the outermost edge of a turned media quad so that it does not look jagged.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class AntialiasingShader : public Shader {
public:
    virtual bool setTextureCoordinateOffset(int x, int y) = 0;
};

} // namespace VtRenderLib

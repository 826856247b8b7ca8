// Fades the outermost edge of a turned media quad so that it does not look jagged; with a colour
// adjustment, draws the picture as the colour adjustment's own pass would have left it.
// Setters return false and change nothing for a value outside their range.
#pragma once

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

class AntialiasingShader : public Shader {
public:
    virtual bool setTextureCoordinateOffset(int x, int y) = 0;
    // Positions 0 to 1, as the colour adjustment's own shader takes them; a component outside that
    // range is left at 0.5 (false). Each texel of the bound rectangle texture is adjusted, clamped
    // and rounded to 8 bits before the four nearest ones are weighed, as a linear filter weighs
    // the texels of the adjusted picture; the texture is read unfiltered meanwhile. opaque: every
    // texel has full alpha, which spares taking it out and putting it back. texelForPixel: the quad
    // lands one texel on each pixel, on whole pixels, so that each pixel reads one texel. Until the
    // next restoreDefaultParameters.
    virtual bool setColourAdjustment(float saturation, float contrast, float brightness, bool opaque,
                                     bool texelForPixel) = 0;
    // Whether the shader can draw through a colour adjustment at all; the first call builds what
    // that drawing needs, in the current context.
    virtual bool adjustsColours() = 0;
};

} // namespace VtRenderLib

/*
 * Darkens the texel by half the opacity, adds the colour weighted by the texel's luminance and
 * brightens the sum by 1 + opacity. Colour and opacity travel in one parameter, but are set
 * separately. Opacity 0 leaves a texel within 0 to 1 unchanged.
 */
#include "rendering/shaders/ColorizeShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "rendering/core/CGUtil.h"

namespace VtRenderLib {

namespace {

// Works on the texel as sampled, without unpremultiplying.
char const* const kProgram = R"(!!ARBfp1.0
#program colorizeFragment
#semantic _inputColor : C0
#semantic _texture : TEXUNIT0
PARAM k = program.local[0];
PARAM luma = {0.2126, 0.7152, 0.0722, 0.0};
TEMP t, lum, a, tint, half;
TEX t, fragment.texcoord[0], texture[0], RECT;
DP3 lum.x, t, luma;
MUL half.x, k.w, 0.5;
ADD half.y, k.w, 1.0;
SUB_SAT a.xyz, t, half.x;
MUL tint.xyz, k, lum.x;
MAD a.xyz, tint, k.w, a;
MUL result.color.xyz, a, half.y;
MOV result.color.w, t.w;
END
)";

} // namespace

ColorizeShaderARB::ColorizeShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {
    restoreDefaultParameters();
}

// With pure red and opacity 0.5, a grey of 0.6 becomes 0.35, gains 0.3 in red and ends as 0.975,
// 0.525, 0.525.
void ColorizeShaderARB::bind() {
    m_program.bind({{m_color[0], m_color[1], m_color[2], m_opacity}});
}

void ColorizeShaderARB::restoreDefaultParameters() {
    // Goes through setColor() so that the default is converted like any other colour.
    setColor(CGUtil::calibratedRGBColor(1.0f, 0.0f, 0.0f, 0.5f));
}

bool ColorizeShaderARB::setOpacity(float opacity) {
    if (!(opacity >= 0.0f && opacity <= 1.0f))
        return false;
    m_opacity = opacity;
    return true;
}

bool ColorizeShaderARB::setColor(VtMediaLib::Color const& color) {
    // No alpha is asked for; the opacity changes through setOpacity() instead.
    CGUtil::mediaLibColorToDeviceRGB(color, m_color[0], m_color[1], m_color[2], nullptr);
    return true;
}

} // namespace VtRenderLib

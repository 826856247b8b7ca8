/*
 * Tones the picture by mapping its luminance onto a ramp from a dark to a light colour. The
 * setters store checked amounts and converted colours, and bind() passes them to the program in
 * the order of its local parameters.
 */
#include "rendering/shaders/SepiaShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "rendering/core/CGUtil.h"

namespace VtRenderLib {

namespace {

// The texel is divided by its alpha before toning and multiplied by it at the end; the CMP keeps
// the raw texel where alpha is 0, discarding the division by zero. Luminance is taken after
// multiplying by the light colour: opaque white under light (1, 0.9, 0.5) gives about 0.89, so the
// tone is 89% light and 11% dark. At intensity 1 the tone replaces the desaturated colour
// entirely, so desaturation shows only below 1.
char const* const kProgram = R"(!!ARBfp1.0
#program sepiaFragment
#semantic _toneIntensity : C0
#semantic _backgroundDesaturation : C1
#semantic _lightColor : C2
#semantic _darkColor : C3
#semantic _texture : TEXUNIT0
PARAM intensity = program.local[0];
PARAM desaturation = program.local[1];
PARAM light = program.local[2];
PARAM dark = program.local[3];
PARAM luma = {0.2126, 0.7152, 0.0722, 0.0};
TEMP t, c, inv, lum, d, tone;
TEX t, fragment.texcoord[0], texture[0], RECT;
RCP inv.x, t.w;
MUL c, t, inv.x;
ABS inv.y, t.w;
CMP c, -inv.y, c, t;
MUL lum, c, light;
DP3 lum.x, lum, luma;
LRP d.xyz, desaturation.x, lum.x, c;
LRP tone.xyz, lum.x, light, dark;
LRP d.xyz, intensity.x, tone, d;
MUL result.color.xyz, d, t.w;
MOV result.color.w, t.w;
END
)";

// Alpha stays 0; the program uses only the rgb of both tone colours.
ProgramVector rgbOf(VtMediaLib::Color const& color) {
    ProgramVector v{};
    CGUtil::mediaLibColorToDeviceRGB(color, v[0], v[1], v[2], nullptr);
    return v;
}

} // namespace

SepiaShaderARB::SepiaShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {
    restoreDefaultParameters();
}

void SepiaShaderARB::bind() {
    m_program.bind(
        {{m_intensity, 0.0f, 0.0f, 0.0f}, {m_desaturation, 0.0f, 0.0f, 0.0f}, m_lightColor, m_darkColor});
}

void SepiaShaderARB::restoreDefaultParameters() {
    m_desaturation = 1.0f;
    m_intensity = 1.0f;
    // The defaults pass through the same device conversion as colours given to the setters.
    m_lightColor = rgbOf(CGUtil::calibratedRGBColor(1.0f, 0.9f, 0.5f, 1.0f));
    m_darkColor = rgbOf(CGUtil::calibratedRGBColor(0.2f, 0.05f, 0.0f, 1.0f));
}

bool SepiaShaderARB::setDesaturation(float desaturation) {
    if (!(desaturation >= 0.0f && desaturation <= 1.0f))
        return false;
    m_desaturation = desaturation;
    return true;
}

bool SepiaShaderARB::setIntensity(float intensity) {
    if (!(intensity >= 0.0f && intensity <= 1.0f))
        return false;
    m_intensity = intensity;
    return true;
}

bool SepiaShaderARB::setLightColor(VtMediaLib::Color const& color) {
    m_lightColor = rgbOf(color);
    return true;
}

bool SepiaShaderARB::setDarkColor(VtMediaLib::Color const& color) {
    m_darkColor = rgbOf(color);
    return true;
}

} // namespace VtRenderLib

#include "rendering/shaders/ColorAdjustmentShaderARB.h"

namespace VtRenderLib {

namespace {

// No clamping: the framebuffer's format clamps what it stores.
char const* const kProgram = R"(!!ARBfp1.0
#program colorAdjustmentFragment
#semantic _saturation : C0
#semantic _contrast : C1
#semantic _brightness : C2
#semantic _texture : TEXUNIT0
PARAM saturation = program.local[0];
PARAM contrast = program.local[1];
PARAM brightness = program.local[2];
PARAM luma = {0.2126, 0.7152, 0.0722, 0.0};
TEMP t, c, inv, lum;
TEX t, fragment.texcoord[0], texture[0], RECT;
RCP inv.x, t.w;
MUL c, t, inv.x;
ABS inv.y, t.w;
CMP c, -inv.y, c, t;
DP3 lum.x, c, luma;
SUB c, c, lum.x;
MAD c, c, saturation.x, lum.x;
SUB c, c, 0.5;
MAD c, c, contrast.x, brightness.x;
ADD c, c, 0.5;
MUL result.color.xyz, c, t.w;
MOV result.color.w, t.w;
END
)";

bool isPosition(float value) {
    return value >= 0.0f && value <= 1.0f;
}

} // namespace

ColorAdjustmentShaderARB::ColorAdjustmentShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {}

void ColorAdjustmentShaderARB::bind() {
    m_program.bind({{2.0f * m_saturation, 0.0f, 0.0f, 0.0f},
                    {3.75f * m_contrast + 0.25f, 0.0f, 0.0f, 0.0f},
                    {2.0f * m_brightness - 1.0f, 0.0f, 0.0f, 0.0f}});
}

void ColorAdjustmentShaderARB::restoreDefaultParameters() {
    m_saturation = 0.5f;
    m_contrast = 0.5f;
    m_brightness = 0.5f;
}

bool ColorAdjustmentShaderARB::setSaturation(float position) {
    if (!isPosition(position))
        return false;
    m_saturation = position;
    return true;
}

bool ColorAdjustmentShaderARB::setContrast(float position) {
    if (!isPosition(position))
        return false;
    m_contrast = position;
    return true;
}

bool ColorAdjustmentShaderARB::setBrightness(float position) {
    if (!isPosition(position))
        return false;
    m_brightness = position;
    return true;
}

} // namespace VtRenderLib

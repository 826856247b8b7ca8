/*
 * Adjusts saturation, contrast and brightness in one fragment program that works on the colour
 * without its alpha. The members hold positions from 0 to 1, and bind() converts them with
 * colourAdjustmentFactors() each time, so the program never sees a raw position.
 */
#include "rendering/shaders/ColorAdjustmentShaderARB.h"

#include "rendering/shaders/ARBProgramPieces.h"

#include <string>

namespace VtRenderLib {

namespace {

// No clamping: the framebuffer's format clamps what it stores.
std::string const& programText() {
    // Built on the first call and kept for later ones. The texel is unpremultiplied before the
    // adjustment and multiplied by its alpha again after it, so the result is premultiplied like
    // the input.
    static std::string const text = std::string(R"(!!ARBfp1.0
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
)") + ARBProgramPieces::unpremultiplied("c", "t") +
                                    ARBProgramPieces::colourAdjustment("c") +
                                    "MUL result.color.xyz, c, t.w;\n"
                                    "MOV result.color.w, t.w;\n"
                                    "END\n";
    return text;
}

} // namespace

// NaN fails both comparisons, so it does not count as a position.
bool isColourAdjustmentPosition(float value) {
    return value >= 0.0f && value <= 1.0f;
}

ColourAdjustmentFactors colourAdjustmentFactors(float saturation, float contrast, float brightness) {
    // Position 0.5 gives saturation 1, contrast 2.125 and brightness 0; a contrast factor of 1
    // comes from position 0.2. The inputs are not checked here.
    return {2.0f * saturation, 3.75f * contrast + 0.25f, 2.0f * brightness - 1.0f};
}

ColorAdjustmentShaderARB::ColorAdjustmentShaderARB()
    : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {}

void ColorAdjustmentShaderARB::bind() {
    ColourAdjustmentFactors const factors = colourAdjustmentFactors(m_saturation, m_contrast, m_brightness);
    m_program.bind({{factors.saturation, 0.0f, 0.0f, 0.0f},
                    {factors.contrast, 0.0f, 0.0f, 0.0f},
                    {factors.brightness, 0.0f, 0.0f, 0.0f}});
}

void ColorAdjustmentShaderARB::restoreDefaultParameters() {
    // The constructor does not call this; the member initialisers in the header hold the same
    // values and must be kept in step.
    m_saturation = 0.5f;
    m_contrast = 0.5f;
    m_brightness = 0.5f;
}

bool ColorAdjustmentShaderARB::setSaturation(float position) {
    if (!isColourAdjustmentPosition(position))
        return false;
    m_saturation = position;
    return true;
}

bool ColorAdjustmentShaderARB::setContrast(float position) {
    if (!isColourAdjustmentPosition(position))
        return false;
    m_contrast = position;
    return true;
}

bool ColorAdjustmentShaderARB::setBrightness(float position) {
    if (!isColourAdjustmentPosition(position))
        return false;
    m_brightness = position;
    return true;
}

} // namespace VtRenderLib

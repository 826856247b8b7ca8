#include "rendering/shaders/LuminanceFilterShaderARB.h"

namespace VtRenderLib {

namespace {

// A band of zero width divides by zero: channels above it saturate to 1, those below to 0.
char const* const kProgram = R"(!!ARBfp1.0
#program luminanceFilterFragment
#semantic _lowThreshold : C0
#semantic _highThreshold : C1
#semantic _texture : TEXUNIT0
PARAM low = program.local[0];
PARAM high = program.local[1];
TEMP t, w;
TEX t, fragment.texcoord[0], texture[0], RECT;
SUB w.x, high.x, low.x;
RCP w.x, w.x;
SUB t, t, low.x;
MUL_SAT result.color, t, w.x;
END
)";

} // namespace

LuminanceFilterShaderARB::LuminanceFilterShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {}

void LuminanceFilterShaderARB::bind() {
    m_program.bind({{m_low, 0.0f, 0.0f, 0.0f}, {m_high, 0.0f, 0.0f, 0.0f}});
}

void LuminanceFilterShaderARB::restoreDefaultParameters() {
    m_low = 0.0f;
    m_high = 1.0f;
}

bool LuminanceFilterShaderARB::setFilterBand(float low, float high) {
    // Written so that NaN fails every comparison.
    if (!(low >= 0.0f && low <= high && low <= 1.0f && high >= 0.0f && high <= 1.0f))
        return false;
    m_low = low;
    m_high = high;
    return true;
}

} // namespace VtRenderLib

/*
 * Runs three alpha modes through one fragment program; setAlphaMultiply() only stores the mode and
 * bind() uploads it, so a change needs a new bind().
 */
#include "rendering/shaders/AlphaMultiplyShaderARB.h"

namespace VtRenderLib {

namespace {

// A texel with alpha 0 has nothing to unpremultiply and is kept as it is.
char const* const kProgram = R"(!!ARBfp1.0
#program alphaMultiplyFragment
#semantic _multiplyType : C0
#semantic _texture : TEXUNIT0
PARAM type = program.local[0];
TEMP t, pre, straight, r, inv;
TEX t, fragment.texcoord[0], texture[0], RECT;
MUL pre, t, t.w;
MOV pre.w, t.w;
RCP inv.x, t.w;
MUL straight, t, inv.x;
MOV straight.w, t.w;
ABS inv.y, t.w;
CMP straight, -inv.y, straight, t;
CMP r, -type.x, pre, t;
CMP result.color, type.x, straight, r;
END
)";

} // namespace

AlphaMultiplyShaderARB::AlphaMultiplyShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {}

void AlphaMultiplyShaderARB::bind() {
    // The program computes both conversions and CMP picks by sign: 1 makes -type.x negative and
    // selects pre, -1 selects straight, and 0 leaves the texel.
    m_program.bind({{m_multiplyType, 0.0f, 0.0f, 0.0f}});
}

bool AlphaMultiplyShaderARB::setAlphaMultiply(int type) {
    if (type != kUnPremultiply && type != kNoChange && type != kPremultiply)
        return false;
    m_multiplyType = static_cast<float>(type);
    return true;
}

} // namespace VtRenderLib

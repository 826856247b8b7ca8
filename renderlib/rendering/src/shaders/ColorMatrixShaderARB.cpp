/*
 * Computes each output channel as the dot product of the texel with one stored vector, then adds
 * the bias. The five vectors are kept in the order of VectorPosition, which is also the order of
 * the program's parameters, so one index serves all three.
 */
#include "rendering/shaders/ColorMatrixShaderARB.h"

#include <algorithm>

namespace VtRenderLib {

namespace {

// The bias is not scaled by alpha, so it is added in full even to a transparent texel.
char const* const kProgram = R"(!!ARBfp1.0
#program colorMatrixFragment
#semantic _redVector : C0
#semantic _greenVector : C1
#semantic _blueVector : C2
#semantic _alphaVector : C3
#semantic _biasVector : C4
#semantic _texture : TEXUNIT0
PARAM red = program.local[0];
PARAM green = program.local[1];
PARAM blue = program.local[2];
PARAM alpha = program.local[3];
PARAM bias = program.local[4];
TEMP t, r;
TEX t, fragment.texcoord[0], texture[0], RECT;
DP4 r.x, t, red;
DP4 r.y, t, green;
DP4 r.z, t, blue;
DP4 r.w, t, alpha;
ADD result.color, r, bias;
END
)";

} // namespace

ColorMatrixShaderARB::ColorMatrixShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {
    restoreDefaultParameters();
}

void ColorMatrixShaderARB::bind() {
    m_program.bind({m_vectors[0], m_vectors[1], m_vectors[2], m_vectors[3], m_vectors[4]});
}

void ColorMatrixShaderARB::restoreDefaultParameters() {
    m_vectors = {{{1.0f, 0.0f, 0.0f, 0.0f},
                  {0.0f, 1.0f, 0.0f, 0.0f},
                  {0.0f, 0.0f, 1.0f, 0.0f},
                  {0.0f, 0.0f, 0.0f, 1.0f},
                  {0.0f, 0.0f, 0.0f, 0.0f}}};
}

bool ColorMatrixShaderARB::setMatixVector(float const* values, int count, VectorPosition position) {
    int const index = static_cast<int>(position);
    // The index is checked because an enum variable can hold a number that is not one of its
    // names, and it goes straight into the array.
    if (values == nullptr || count <= 0 || index < 0 || index > 4)
        return false;
    // Two values 0.5, 0.5 for the red vector of the identity give 0.5, 0.5, 0, 0.
    std::copy_n(values, std::min(count, 4), m_vectors[index].begin());
    return true;
}

} // namespace VtRenderLib

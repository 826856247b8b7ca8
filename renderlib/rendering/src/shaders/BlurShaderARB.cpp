/*
 * Generates a fragment program that blurs along one axis and feeds it weights worked out on the
 * CPU. The text is built once, in the constructor; a new radius only replaces the six weights,
 * which bind sends as two local vectors. The radius and the weights are changed together, so the
 * stored weights belong to the stored radius.
 */
#include "rendering/shaders/BlurShaderARB.h"

#include <cmath>
#include <string>

namespace VtRenderLib {

namespace {

constexpr float kDefaultRadius = 0.75f;

// Writes the loop out as straight code: the centre tap, then three instructions for each tap on
// either side. RECT textures are addressed in texels, so an offset of 1.0 reaches the next texel.
std::string blurProgram(BlurShaderARB::Direction direction) {
    bool const horizontal = direction == BlurShaderARB::kHorizontal;
    std::string text = "!!ARBfp1.0\n";
    text += horizontal ? "#program blurHFragmentShader\n" : "#program blurVFragmentShader\n";
    text += "#semantic _gaussians : C0\n"
            "#semantic _moreGaussians : C1\n"
            "#semantic _texture : TEXUNIT0\n"
            "PARAM g = program.local[0];\n"
            "PARAM m = program.local[1];\n"
            "TEMP sum, tap, at;\n"
            "TEX sum, fragment.texcoord[0], texture[0], RECT;\n"
            "MUL sum, sum, g.x;\n";
    // Indexed by the distance from the centre; both signs share a weight because the Gaussian is
    // symmetric.
    char const* const weightOf[] = {"", "g.y", "g.z", "g.w", "m.x", "m.y"};
    for (int k = 1; k <= 5; ++k) {
        for (int sign : {1, -1}) {
            std::string const step = std::to_string(sign * k) + ".0";
            text += horizontal ? "ADD at, fragment.texcoord[0], {" + step + ", 0.0, 0.0, 0.0};\n"
                               : "ADD at, fragment.texcoord[0], {0.0, " + step + ", 0.0, 0.0};\n";
            text += "TEX tap, at, texture[0], RECT;\n";
            text += std::string("MAD sum, tap, ") + weightOf[k] + ", sum;\n";
        }
    }
    text += "MOV result.color, sum;\nEND\n";
    return text;
}

} // namespace

BlurShaderARB::BlurShaderARB(Direction direction)
    : m_program(GL_FRAGMENT_PROGRAM_ARB, blurProgram(direction).c_str()), m_radius(kDefaultRadius),
      m_weights(calculateWeights(kDefaultRadius)) {}

void BlurShaderARB::bind() {
    m_program.bind(
        {{m_weights[0], m_weights[1], m_weights[2], m_weights[3]}, {m_weights[4], m_weights[5], 0.0f, 0.0f}});
}

void BlurShaderARB::restoreDefaultParameters() {
    m_radius = kDefaultRadius;
    m_weights = calculateWeights(kDefaultRadius);
}

bool BlurShaderARB::setBlurRadius(float radius) {
    if (!(radius >= 0.0f && radius <= 1.0f))
        return false;
    if (radius != m_radius) {
        m_radius = radius;
        m_weights = calculateWeights(radius);
    }
    return true;
}

BlurShaderARB::Weights BlurShaderARB::calculateWeights(float radius) {
    double const sigma = static_cast<double>(radius) * 100.0 / 6.0;
    Weights g{};
    // Radius 0 gives sigma 0, and the exponent for i = 0 would be 0/0. The centre tap then takes
    // all the weight, which leaves the picture as it is.
    if (sigma > 0.0001) {
        for (int i = 0; i < 6; ++i)
            g[i] = static_cast<float>(std::exp(-(i * i) / (2.0 * sigma * sigma)));
    } else {
        g = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Side weights count twice since each serves two taps. Dividing by the total keeps the
    // brightness: radius 0.75 gives sigma 12.5 and a total of about 10.66, so w0 is about 0.094
    // and w5 about 0.087.
    float const total = g[0] + 2.0f * (g[1] + g[2] + g[3] + g[4] + g[5]);
    Weights w{};
    for (int i = 0; i < 6; ++i)
        w[i] = g[i] / total;
    return w;
}

} // namespace VtRenderLib

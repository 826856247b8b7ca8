/*
 * Blends a coloured ring into the texture with a fragment program assembled from shared text
 * pieces. The setters store the centre, radius, line width and colour without range checks, and
 * bind sends them as four local vectors. The program compares each pixel's distance from the
 * centre with the ring's inner and outer edges and leaves the texture unchanged outside them.
 */
#include "rendering/shaders/ClickRingsShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/core/CGUtil.h"
#include "rendering/shaders/ARBProgramPieces.h"

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

// The text declares no dist, so distanceToCenter() has to come before its first use. Coverage
// rises over 2 units from the inner edge and falls over the last 2 before the outer one. Radius 50
// and width 10 give edges 45 and 55: distance 46 is half covered, 50 fully. Below width 4 the
// ramps overlap and full coverage is not reached.
std::string programText() {
    return std::string("!!ARBfp1.0\n"
                       "#program clickRingsFragment\n"
                       "#semantic _ringsRadius : C0\n"
                       "#semantic _ringsWidth : C1\n"
                       "#semantic _ringsCenter : C2\n"
                       "#semantic _ringsColor : C3\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM radius = program.local[0];\n"
                       "PARAM width = program.local[1];\n"
                       "PARAM center = program.local[2];\n"
                       "PARAM color = program.local[3];\n"
                       "TEMP t, edge, u, k, r;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "MAD edge.x, width.x, -0.5, radius.x;\n"
           "MAD edge.y, width.x, 0.5, radius.x;\n"
           "SUB u.x, dist.x, edge.x;\n"
           "MUL u.x, u.x, 0.5;\n" +
           smoothstep("k.x", "u.x") +
           "SUB u.y, dist.x, edge.y;\n"
           "ADD u.y, u.y, 2.0;\n"
           "MUL u.y, u.y, 0.5;\n" +
           smoothstep("k.y", "u.y") +
           "SUB k.y, 1.0, k.y;\n"
           "MUL k.x, k.x, k.y;\n"
           "MUL k.x, k.x, color.w;\n"
           "LRP r, k.x, color, t;\n"
           "SGE k.z, dist.x, edge.x;\n"
           "SGE k.w, edge.y, dist.x;\n"
           "MUL k.z, k.z, k.w;\n"
           "CMP result.color, -k.z, r, t;\n"
           "END\n";
}

} // namespace

ClickRingsShaderARB::ClickRingsShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    // The class initialises the colour to zeros, so without this call the ring would have opacity
    // 0 until a colour is set.
    restoreDefaultParameters();
}

void ClickRingsShaderARB::bind() {
    m_program.bind({{m_radius, 0.0f, 0.0f, 0.0f},
                    {m_lineWidth, 0.0f, 0.0f, 0.0f},
                    {m_centerX, m_centerY, 0.0f, 0.0f},
                    m_color});
}

void ClickRingsShaderARB::restoreDefaultParameters() {
    m_radius = 50.0f;
    m_lineWidth = 0.5f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_color = {1.0f, 0.0f, 0.0f, 1.0f};
}

bool ClickRingsShaderARB::setRingsLocation(VtMediaLib::Point const& location) {
    // The centre has to be in the coordinates the program measures distances in, as do the radius
    // and the width.
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool ClickRingsShaderARB::setRingsRadius(float radius) {
    m_radius = radius;
    return true;
}

bool ClickRingsShaderARB::setRingsLineWidth(float width) {
    // A negative width puts the inner edge beyond the outer one, so no pixel lies between them and
    // the texture is drawn unchanged.
    m_lineWidth = width;
    return true;
}

bool ClickRingsShaderARB::setRingsColorAndOpacity(VtMediaLib::Color const& color) {
    // The opacity goes into the fourth component, which the program multiplies into the coverage;
    // at 0 the ring vanishes.
    CGUtil::mediaLibColorToDeviceRGB(color, m_color[0], m_color[1], m_color[2], &m_color[3]);
    return true;
}

} // namespace VtRenderLib

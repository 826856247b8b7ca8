/*
 * Draws the sight with one fragment program: first the cross is blended over the texel, then the
 * ring over that result. The setters store the values and bind() passes them on unchanged, so all
 * edges are worked out per fragment from radius and line width. Colour and opacity share one
 * vector, whose fourth component is the blend weight of both shapes.
 */
#include "rendering/shaders/ClickScopeShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/core/CGUtil.h"
#include "rendering/shaders/ARBProgramPieces.h"

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

std::string programText() {
    // edge holds the ring's inner and outer radius, half a bar's width and the end of the cross.
    // Radius 75 and width 6 give a ring from 72 to 78, bars reaching 1.5 to each side of the
    // centre lines and a cross ending at 76. The ring fades in over its first 2 texels and out
    // over its last 2, so it is full from 74 to 76. Ring fragments under the cross are left out,
    // or the colour would be blended there twice.
    return std::string("!!ARBfp1.0\n"
                       "#program clickScopeFragment\n"
                       "#semantic _scopeRadius : C0\n"
                       "#semantic _scopeLineWidth : C1\n"
                       "#semantic _scopeCenter : C2\n"
                       "#semantic _scopeColor : C3\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM radius = program.local[0];\n"
                       "PARAM width = program.local[1];\n"
                       "PARAM center = program.local[2];\n"
                       "PARAM color = program.local[3];\n"
                       "TEMP t, base, edge, u, k, cross, ring, r;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "MAD edge.x, width.x, -0.5, radius.x;\n"
           "MAD edge.y, width.x, 0.5, radius.x;\n"
           "MUL edge.z, width.x, 0.25;\n"
           "SUB edge.w, edge.y, 2.0;\n"
           "SUB u.xy, fragment.texcoord[0], center;\n"
           "ABS u.xy, u;\n"
           "SGE cross.x, edge.z, u.x;\n"
           "SGE cross.y, edge.z, u.y;\n"
           "MAX cross.x, cross.x, cross.y;\n"
           "SLT cross.y, dist.x, edge.w;\n"
           "MUL cross.x, cross.x, cross.y;\n"
           "LRP base.xyz, color.w, color, t;\n"
           "MOV base.w, t.w;\n"
           "CMP base, -cross.x, base, t;\n"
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
           "LRP ring, k.x, color, base;\n"
           "SGE k.z, dist.x, edge.x;\n"
           "SGE k.w, edge.y, dist.x;\n"
           "MUL k.z, k.z, k.w;\n"
           "SUB k.w, 1.0, cross.x;\n"
           "MUL k.z, k.z, k.w;\n"
           "CMP result.color, -k.z, ring, base;\n"
           "END\n";
}

} // namespace

// The temporary string lives until the ARBProgram constructor returns, so the text stays valid for
// the whole of that call.
ClickScopeShaderARB::ClickScopeShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    restoreDefaultParameters();
}

void ClickScopeShaderARB::bind() {
    // Slots 0 to 3 follow the PARAM lines of the program; m_color goes in whole, with the opacity
    // as its w.
    m_program.bind({{m_radius, 0.0f, 0.0f, 0.0f},
                    {m_lineWidth, 0.0f, 0.0f, 0.0f},
                    {m_centerX, m_centerY, 0.0f, 0.0f},
                    m_color});
}

void ClickScopeShaderARB::restoreDefaultParameters() {
    m_radius = 75.0f;
    m_lineWidth = 6.0f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    // Opaque blue, so restoring the defaults also resets the opacity to 1.
    m_color = {0.0f, 0.0f, 1.0f, 1.0f};
}

bool ClickScopeShaderARB::setScopeLocation(VtMediaLib::Point const& location) {
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool ClickScopeShaderARB::setScopeRadius(float radius) {
    // The negated comparison refuses NaN along with values above 800.
    if (!(radius <= 800.0f))
        return false;
    m_radius = radius;
    return true;
}

bool ClickScopeShaderARB::setScopeLineWidth(float width) {
    if (!(width > 0.0f && width <= 20.0f))
        return false;
    m_lineWidth = width;
    return true;
}

bool ClickScopeShaderARB::setScopeOpacity(float opacity) {
    if (!(opacity >= 0.0f && opacity <= 1.0f))
        return false;
    m_color[3] = opacity;
    return true;
}

bool ClickScopeShaderARB::setScopeColor(VtMediaLib::Color const& color) {
    // The alpha slot is passed along too, so a new colour can replace an opacity set before; call
    // setScopeOpacity() after this to keep a separate opacity.
    CGUtil::mediaLibColorToDeviceRGB(color, m_color[0], m_color[1], m_color[2], &m_color[3]);
    return true;
}

} // namespace VtRenderLib

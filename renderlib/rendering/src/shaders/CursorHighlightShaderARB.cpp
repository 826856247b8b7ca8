/*
 * Blends the picture towards one colour inside a disc, per pixel, in an ARB fragment program. The
 * constructor builds the program text and sets the defaults. Setters only store values; bind()
 * derives the fade radius and hands everything to the program, so a change made while bound shows
 * after the next bind().
 */
#include "rendering/shaders/CursorHighlightShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/core/CGUtil.h"
#include "rendering/shaders/ARBProgramPieces.h"

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

// Up to the fade radius the blend weight is the colour's full alpha; from there it falls to 0 at
// the radius. With radius 50, fade 40 and distance 45, u.x is 0.5 and so is its smoothstep,
// leaving half the alpha. Equal radii make RCP divide by zero, but no pixel is then both beyond
// the fade radius and inside the radius, so that result is not selected.
std::string programText() {
    return std::string("!!ARBfp1.0\n"
                       "#program cursorHighlightFragment\n"
                       "#semantic _highlightRadius : C0\n"
                       "#semantic _highlightFadeRadius : C1\n"
                       "#semantic _highlightCenter : C2\n"
                       "#semantic _highlightColor : C3\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM radius = program.local[0];\n"
                       "PARAM fade = program.local[1];\n"
                       "PARAM center = program.local[2];\n"
                       "PARAM color = program.local[3];\n"
                       "TEMP t, u, k, o;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "SUB u.x, dist.x, fade.x;\n"
           "SUB u.y, radius.x, fade.x;\n"
           "RCP u.y, u.y;\n"
           "MUL u.x, u.x, u.y;\n" +
           smoothstep("k.x", "u.x") +
           "SUB k.x, 1.0, k.x;\n"
           "MUL k.x, k.x, color.w;\n"
           "SLT k.y, fade.x, dist.x;\n"
           "CMP k.x, -k.y, k.x, color.w;\n"
           "LRP o.xyz, k.x, color, t;\n"
           "MOV o.w, 1.0;\n"
           "SLT k.z, dist.x, radius.x;\n"
           "CMP result.color, -k.z, o, t;\n"
           "END\n";
}

} // namespace

CursorHighlightShaderARB::CursorHighlightShaderARB()
    : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    // Needed for the colour: the header zeroes it, while the default is opaque yellow.
    restoreDefaultParameters();
}

void CursorHighlightShaderARB::bind() {
    double const fadeRadius = static_cast<double>(m_radius) * (1.0 - static_cast<double>(m_blur));
    // A vector's place in this list is its program.local index in programText(), so the two must
    // change together.
    m_program.bind({{m_radius, 0.0f, 0.0f, 0.0f},
                    {static_cast<float>(fadeRadius), 0.0f, 0.0f, 0.0f},
                    {m_centerX, m_centerY, 0.0f, 0.0f},
                    m_color});
}

void CursorHighlightShaderARB::restoreDefaultParameters() {
    m_radius = 50.0f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_color = {1.0f, 1.0f, 0.0f, 1.0f};
    m_blur = 0.0f;
}

bool CursorHighlightShaderARB::setHighlightRadius(float radius) {
    // Written as a negated test so that NaN is refused too.
    if (!(radius >= 0.0f))
        return false;
    m_radius = radius;
    return true;
}

bool CursorHighlightShaderARB::setHighlightBlur(float blur) {
    if (!(blur >= 0.0f && blur <= 1.0f))
        return false;
    m_blur = blur;
    return true;
}

bool CursorHighlightShaderARB::setHighlightLocation(VtMediaLib::Point const& location) {
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool CursorHighlightShaderARB::setHighlightColorAndOpacity(VtMediaLib::Color const& color) {
    CGUtil::mediaLibColorToDeviceRGB(color, m_color[0], m_color[1], m_color[2], &m_color[3]);
    return true;
}

} // namespace VtRenderLib

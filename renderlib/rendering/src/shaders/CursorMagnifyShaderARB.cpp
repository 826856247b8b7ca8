/*
 * Draws the shadow and border of a round lens in one fragment program, choosing a zone for each
 * pixel by its distance to the centre. The setters check and store sizes in members, and nothing
 * reaches the program until bind(). There the shadow percentage becomes an inner radius, and the
 * five vectors go out in the order of the program's local parameters.
 */
#include "rendering/shaders/CursorMagnifyShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/core/CGUtil.h"
#include "rendering/shaders/ARBProgramPieces.h"

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

// The inside is a straight colour with the shadow's alpha: the render context's source-over
// blending lays it over the lens drawn before.
std::string programText() {
    // The last three CMPs work from the outside in, each overriding the one before: fade band,
    // solid ring, inner shadow. In another order the band would cover the lens. With radius 220
    // and border 5, the shadow ends at 220, the ring is solid up to 222 and fades out up to 225. A
    // border of 3 or less leaves no solid part, and a border of 0 leaves no ring.
    return std::string("!!ARBfp1.0\n"
                       "#program cursorMagnifyFragment\n"
                       "#semantic _magnifyRadius : C0\n"
                       "#semantic _shadowInnerRadius : C1\n"
                       "#semantic _borderWidth : C2\n"
                       "#semantic _magnifyCenter : C3\n"
                       "#semantic _magnifyRingColor : C4\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM radius = program.local[0];\n"
                       "PARAM shadow = program.local[1];\n"
                       "PARAM border = program.local[2];\n"
                       "PARAM center = program.local[3];\n"
                       "PARAM ring = program.local[4];\n"
                       "TEMP t, u, k, edge, inner, solid, fadeBand, r;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "SUB u.x, dist.x, shadow.x;\n"
           "SUB u.y, radius.x, shadow.x;\n"
           "RCP u.y, u.y;\n"
           "MUL u.x, u.x, u.y;\n" +
           smoothstep("k.x", "u.x") +
           "SLT k.y, shadow.x, dist.x;\n"
           "CMP inner.w, -k.y, k.x, 0.0;\n"
           "MOV inner.xyz, ring;\n"
           "MOV solid, ring;\n"
           "MOV solid.w, 1.0;\n"
           "ADD edge.y, radius.x, border.x;\n"
           "SUB edge.x, edge.y, 3.0;\n"
           "SUB u.z, dist.x, edge.x;\n"
           "MUL u.z, u.z, 0.33333333;\n" +
           smoothstep("k.z", "u.z") +
           "SUB k.z, 1.0, k.z;\n"
           "LRP fadeBand.xyz, k.z, ring, t;\n"
           "MOV fadeBand.w, 1.0;\n"
           "MOV r, t;\n"
           "SLT k.w, dist.x, edge.y;\n"
           "CMP r, -k.w, fadeBand, r;\n"
           "SLT k.w, dist.x, edge.x;\n"
           "CMP r, -k.w, solid, r;\n"
           "SLT k.w, dist.x, radius.x;\n"
           "CMP r, -k.w, inner, r;\n"
           "MOV result.color, r;\n"
           "END\n";
}

} // namespace

CursorMagnifyShaderARB::CursorMagnifyShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    restoreDefaultParameters();
}

void CursorMagnifyShaderARB::bind() {
    // The defaults give 220 * (100 - 5) / 100 = 209: the shadow's alpha is 0 up to 209 and rises
    // to 1 at 220.
    float const shadowInner = m_radius * (100.0f - m_shadowPercentage) / 100.0f;
    m_program.bind({{m_radius, 0.0f, 0.0f, 0.0f},
                    {shadowInner, 0.0f, 0.0f, 0.0f},
                    {m_borderWidth, 0.0f, 0.0f, 0.0f},
                    {m_centerX, m_centerY, 0.0f, 0.0f},
                    m_borderColor});
}

void CursorMagnifyShaderARB::restoreDefaultParameters() {
    m_radius = 220.0f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_borderWidth = 3.0f;
    m_shadowPercentage = 5.0f;
    m_borderColor = {0.0f, 0.0f, 0.0f, 0.0f};
}

bool CursorMagnifyShaderARB::setRadius(float radius) {
    if (!(radius >= 0.0f))
        return false;
    m_radius = radius;
    return true;
}

bool CursorMagnifyShaderARB::setLocation(VtMediaLib::Point const& location) {
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool CursorMagnifyShaderARB::setShadowPercentage(float percentage) {
    // Above 100 the inner radius would turn negative, and below 0 it would lie outside the rim.
    // NaN fails the test as well.
    if (!(percentage >= 0.0f && percentage <= 100.0f))
        return false;
    m_shadowPercentage = percentage;
    return true;
}

bool CursorMagnifyShaderARB::setBorderWidth(float width) {
    if (!(width >= 0.0f))
        return false;
    m_borderWidth = width;
    return true;
}

bool CursorMagnifyShaderARB::setBorderColor(VtMediaLib::Color const& color) {
    // The null pointer leaves out the colour's alpha. m_borderColor[3] stays 0, which does not
    // matter because each zone of the program sets its own alpha.
    CGUtil::mediaLibColorToDeviceRGB(color, m_borderColor[0], m_borderColor[1], m_borderColor[2], nullptr);
    return true;
}

} // namespace VtRenderLib

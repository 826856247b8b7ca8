/*
 * Leaves the picture alone inside a circle, and outside it mixes the desaturated picture with a
 * background colour. The setters keep their values in members, with the opacity stored inverted as
 * a cover. bind() works out the fade radius from radius and blur and passes six vectors, in the
 * order in which the program numbers its local parameters.
 */
#include "rendering/shaders/CursorSpotlightShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/core/CGUtil.h"
#include "rendering/shaders/ARBProgramPieces.h"

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

std::string programText() {
    return std::string("!!ARBfp1.0\n"
                       "#program cursorSpotlightFragment\n"
                       "#semantic _spotlightBkgndOpacity : C0\n"
                       "#semantic _spotlightRadius : C1\n"
                       "#semantic _spotlightFadeRadius : C2\n"
                       "#semantic _spotlightBkgndSaturation : C3\n"
                       "#semantic _spotlightCenter : C4\n"
                       "#semantic _spotlightBkgndColor : C5\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM cover = program.local[0];\n"
                       "PARAM radius = program.local[1];\n"
                       "PARAM fade = program.local[2];\n"
                       "PARAM saturation = program.local[3];\n"
                       "PARAM center = program.local[4];\n"
                       "PARAM background = program.local[5];\n"
                       "PARAM luma = {0.3, 0.59, 0.11, 0.0};\n"
                       "TEMP t, lum, desat, outside, ring, u, k, r;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "DP3 lum.x, t, luma;\n"
           "LRP desat.xyz, saturation.x, t, lum.x;\n"
           "LRP outside.xyz, cover.x, background, desat;\n"
           "SUB u.x, dist.x, fade.x;\n"
           "SUB u.y, radius.x, fade.x;\n"
           "RCP u.y, u.y;\n"
           "MUL u.x, u.x, u.y;\n" +
           smoothstep("k.x", "u.x") +
           "MUL k.x, k.x, cover.x;\n"
           "LRP ring.xyz, k.x, background, t;\n"
           "SLT k.y, fade.x, dist.x;\n"
           "CMP r.xyz, -k.y, ring, t;\n"
           "SGE k.z, dist.x, radius.x;\n"
           "CMP r.xyz, -k.z, outside, r;\n"
           "MOV r.w, 1.0;\n"
           "MOV result.color, r;\n"
           "END\n";
}

// NaN fails both comparisons, so the setters that call this refuse it.
bool inUnitRange(float x) {
    return x >= 0.0f && x <= 1.0f;
}

} // namespace

CursorSpotlightShaderARB::CursorSpotlightShaderARB()
    : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    restoreDefaultParameters();
}

void CursorSpotlightShaderARB::bind() {
    // Blur is the share of the radius that fades: 0 gives a hard edge, 1 a fade that starts at the
    // centre.
    double const fadeRadius = static_cast<double>(m_radius) * (1.0 - static_cast<double>(m_blur));
    m_program.bind({{m_backgroundCover, 0.0f, 0.0f, 0.0f},
                    {m_radius, 0.0f, 0.0f, 0.0f},
                    {static_cast<float>(fadeRadius), 0.0f, 0.0f, 0.0f},
                    {m_backgroundSaturation, 0.0f, 0.0f, 0.0f},
                    {m_centerX, m_centerY, 0.0f, 0.0f},
                    m_backgroundColor});
}

void CursorSpotlightShaderARB::restoreDefaultParameters() {
    m_radius = 220.0f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    m_blur = 0.1f;
    // This is the cover, not the opacity; at 0.5 the two happen to be equal.
    m_backgroundCover = 0.5f;
    m_backgroundSaturation = 0.0f;
}

bool CursorSpotlightShaderARB::setRadius(float radius) {
    if (!(radius >= 0.0f))
        return false;
    m_radius = radius;
    return true;
}

bool CursorSpotlightShaderARB::setBlur(float blur) {
    if (!inUnitRange(blur))
        return false;
    m_blur = blur;
    return true;
}

bool CursorSpotlightShaderARB::setLocation(VtMediaLib::Point const& location) {
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool CursorSpotlightShaderARB::setBackgroundOpacity(float opacity) {
    if (!inUnitRange(opacity))
        return false;
    // Inverted because the program blends by cover: opacity 0.8 gives cover 0.2, so a higher
    // opacity shows more of the picture.
    m_backgroundCover = 1.0f - opacity;
    return true;
}

bool CursorSpotlightShaderARB::setBackgroundSaturation(float saturation) {
    if (!inUnitRange(saturation))
        return false;
    m_backgroundSaturation = saturation;
    return true;
}

bool CursorSpotlightShaderARB::setBackgroundColor(VtMediaLib::Color const& color) {
    // Alpha is not taken; the program reads only the background's rgb, and cover sets the
    // strength.
    CGUtil::mediaLibColorToDeviceRGB(color, m_backgroundColor[0], m_backgroundColor[1], m_backgroundColor[2],
                                     nullptr);
    return true;
}

} // namespace VtRenderLib

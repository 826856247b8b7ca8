/*
 * Warps the picture around the click with one fragment program that samples along the line to the
 * centre and adds light from the resulting slope. strength() condenses intensity and progress into
 * one signed number, which bind() passes with the centre and the radius. Its sign decides whether
 * the picture is pulled in or pushed out, and at 0 neither shift nor light remains.
 */
#include "rendering/shaders/ClickWarpShaderARB.h"

#include "medialib/datatypes/Point.h"
#include "rendering/shaders/ARBProgramPieces.h"

#include <cmath>

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

std::string programText() {
    // The shift is radius x 0.17 x -K x sin(pi x dist / radius). The sine is 0 at the centre and
    // at the radius, so the warped disc joins the untouched picture without a step. With radius
    // 100 and K = -0.55, a fragment at distance 50 samples 9.35 texels further out. A positive K
    // samples nearer the centre and so enlarges the middle. The light is scaled by 2 x |K| to fade
    // with the warp.
    return std::string("!!ARBfp1.0\n"
                       "#program clickWarpFragment\n"
                       "#semantic _warpCenter : C0\n"
                       "#semantic _warpIntensity : C1\n"
                       "#semantic _warpRadius : C2\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM center = program.local[0];\n"
                       "PARAM strength = program.local[1];\n"
                       "PARAM radius = program.local[2];\n"
                       "TEMP t, moved, h, g, nv, at, light, k;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "RCP h.y, radius.x;\n"
           "MUL h.y, dist.x, h.y;\n"
           "MUL h.y, h.y, 3.14159265;\n"
           "SIN h.z, h.y;\n"
           "MUL h.x, -strength.x, h.z;\n"
           "MUL g.x, h.x, 0.61778;\n"
           "MUL nv.xy, dir, g.x;\n"
           "MAD g.y, -g.x, g.x, 1.0;\n"
           "RSQ g.y, g.y;\n"
           "RCP nv.z, g.y;\n"
           "MOV nv.w, 0.0;\n"
           "MUL k.w, radius.x, 0.17;\n"
           "MUL k.w, k.w, h.x;\n"
           "MAD at, dir, k.w, fragment.texcoord[0];\n"
           "TEX moved, at, texture[0], RECT;\n" +
           bumpLight("light.x", "2.0") +
           "ABS k.z, strength.x;\n"
           "MUL k.z, k.z, 2.0;\n"
           "MUL light.x, light.x, k.z;\n"
           "ADD moved.xyz, moved, light.x;\n"
           "SLT k.x, dist.x, radius.x;\n"
           "CMP result.color, -k.x, moved, t;\n"
           "END\n";
}

} // namespace

ClickWarpShaderARB::ClickWarpShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    restoreDefaultParameters();
}

float ClickWarpShaderARB::strength() const {
    // Both branches give 0 at progress 0, so the strength does not jump at the click. With
    // intensity 0.1 the first factor is 0.55: progress -1 gives 0, progress 0 gives -0.55 and
    // progress 1 gives 0.55 x 0.4 = 0.22. After the click the sign changes near 0.714, where 1.4 x
    // progress passes 1.
    float const g = m_progress < 0.0f ? std::fabs(m_progress) : 1.4f * std::fabs(m_progress);
    return (0.5f * m_intensity + 0.5f) * (g - 1.0f);
}

void ClickWarpShaderARB::bind() {
    // The centre is slot 0 here, followed by strength and radius, as the PARAM lines expect.
    m_program.bind(
        {{m_centerX, m_centerY, 0.0f, 0.0f}, {strength(), 0.0f, 0.0f, 0.0f}, {m_radius, 0.0f, 0.0f, 0.0f}});
}

void ClickWarpShaderARB::restoreDefaultParameters() {
    m_radius = 3.0f;
    m_intensity = 0.1f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_progress = 0.0f;
}

bool ClickWarpShaderARB::setWarpLocation(VtMediaLib::Point const& location) {
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool ClickWarpShaderARB::setWarpRadius(float radius) {
    if (!(radius <= 800.0f))
        return false;
    m_radius = radius;
    return true;
}

bool ClickWarpShaderARB::setWarpIntensity(float intensity) {
    if (!(intensity <= 1.0f))
        return false;
    m_intensity = intensity;
    return true;
}

bool ClickWarpShaderARB::setWarpProgress(float progress) {
    // Both ends are allowed; NaN is not, as it fails the comparisons.
    if (!(progress >= -1.0f && progress <= 1.0f))
        return false;
    m_progress = progress;
    return true;
}

} // namespace VtRenderLib

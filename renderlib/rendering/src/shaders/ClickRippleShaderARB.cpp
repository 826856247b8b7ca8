/*
 * Draws the ripple with one fragment program that shifts each texel inside the front along the
 * line to the click and lights it, and passes texels outside through untouched. The setters and
 * the defaults only store values in members. bind() turns the stored frequency and progress into a
 * wave count and a front and hands them over, so a setter takes effect at the next bind().
 */
#include "rendering/shaders/ClickRippleShaderARB.h"

#include "medialib/datatypes/Point.h"
#include "rendering/shaders/ARBProgramPieces.h"

#include <cmath>

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

// r = dist / R; inside the front (r < P) the surface has the height h, whose slope gives the
// normal that both displaces the sample and lights it.
std::string programText() {
    // The phase is (r - front) x waves x pi, so the height is 0 at the front and the shift starts
    // there without a jump. Up to r = 0.14 the height is scaled by r x 7.14285714, which is r /
    // 0.14: it falls to 0 at the centre and meets the outer branch at 0.14. With radius 50, 7
    // waves, front 0.53 and the default intensity, distance 20 gives r = 0.4, h about 0.28 and a
    // shift of about 0.9 texels.
    return std::string("!!ARBfp1.0\n"
                       "#program clickRippleFragment\n"
                       "#semantic _rippleRadius : C0\n"
                       "#semantic _rippleFrequency : C1\n"
                       "#semantic _rippleIntensity : C2\n"
                       "#semantic _rippleOrigin : C3\n"
                       "#semantic _rippleProgress : C4\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM radius = program.local[0];\n"
                       "PARAM frequency = program.local[1];\n"
                       "PARAM intensity = program.local[2];\n"
                       "PARAM center = program.local[3];\n"
                       "PARAM front = program.local[4];\n"
                       "TEMP t, moved, r, h, g, nv, at, light, k;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "RCP r.x, radius.x;\n"
           "MUL r.x, dist.x, r.x;\n"
           "SUB r.y, r.x, front.x;\n"
           "MUL r.y, r.y, frequency.x;\n"
           "MUL r.y, r.y, 3.14159265;\n"
           "SIN r.z, r.y;\n"
           "MUL h.x, r.x, r.z;\n"
           "MUL h.x, h.x, -7.14285714;\n"
           "SGE k.x, 0.14, r.x;\n"
           "CMP h.x, -k.x, h.x, -r.z;\n"
           "SUB k.y, 1.0, front.x;\n"
           "RSQ k.z, k.y;\n"
           "RCP k.z, k.z;\n"
           "MUL g.x, h.x, 0.5;\n"
           "MUL g.x, g.x, k.z;\n"
           "MUL nv.xy, dir, g.x;\n"
           "MAD g.y, -g.x, g.x, 1.0;\n"
           "RSQ g.y, g.y;\n"
           "RCP nv.z, g.y;\n"
           "MOV nv.w, 0.0;\n"
           "MUL k.w, h.x, 6.0;\n"
           "MUL k.w, k.w, intensity.x;\n"
           "MUL k.w, k.w, frequency.x;\n"
           "MUL k.w, k.w, k.y;\n"
           "MAD at, dir, k.w, fragment.texcoord[0];\n"
           "TEX moved, at, texture[0], RECT;\n" +
           bumpLight("light.x", "10.0") +
           "MUL light.x, light.x, intensity.x;\n"
           "ADD moved.xyz, moved, light.x;\n"
           "SLT k.x, r.x, front.x;\n"
           "CMP result.color, -k.x, moved, t;\n"
           "END\n";
}

} // namespace

ClickRippleShaderARB::ClickRippleShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    restoreDefaultParameters();
}

void ClickRippleShaderARB::bind() {
    // Whole waves only: 0.75 gives floor(6.75) + 1 = 7 and 1 gives 10. The added 1 keeps at least
    // one wave for the smallest frequency.
    float const waves = std::floor(m_frequency * 9.0f) + 1.0f;
    // The sign is dropped, so progress -0.5 and 0.5 both give the front 0.53. Progress 0 still
    // leaves a front of 0.06, and 1 takes it to the full radius.
    float const front = std::fabs(m_progress) * 0.94f + 0.06f;
    // The order must match program.local[0] to program.local[4] in the text.
    m_program.bind({{m_radius, 0.0f, 0.0f, 0.0f},
                    {waves, 0.0f, 0.0f, 0.0f},
                    {m_intensity, 0.0f, 0.0f, 0.0f},
                    {m_centerX, m_centerY, 0.0f, 0.0f},
                    {front, 0.0f, 0.0f, 0.0f}});
}

void ClickRippleShaderARB::restoreDefaultParameters() {
    m_radius = 50.0f;
    m_frequency = 0.75f;
    m_intensity = 0.16667f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_progress = 0.0f;
}

bool ClickRippleShaderARB::setRippleLocation(VtMediaLib::Point const& location) {
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool ClickRippleShaderARB::setRippleRadius(float radius) {
    m_radius = radius;
    return true;
}

bool ClickRippleShaderARB::setRippleFrequency(float frequency) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(frequency > 0.0f && frequency <= 1.0f))
        return false;
    m_frequency = frequency;
    return true;
}

bool ClickRippleShaderARB::setRippleIntensity(float intensity) {
    if (!(intensity > 0.0f && intensity <= 1.0f))
        return false;
    m_intensity = intensity;
    return true;
}

bool ClickRippleShaderARB::setRippleProgress(float progress) {
    if (!(progress > -1.0f && progress <= 1.0f))
        return false;
    m_progress = progress;
    return true;
}

} // namespace VtRenderLib

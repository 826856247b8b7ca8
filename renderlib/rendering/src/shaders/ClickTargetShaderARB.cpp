/*
 * Draws the target with one fragment program that divides the distance from the click into bands
 * of the line width and blends the colour into the even ones. The count only limits how far out
 * bands are drawn. The setters store the values and bind() joins the colour with the separately
 * kept opacity, so either can be changed without touching the other.
 */
#include "rendering/shaders/ClickTargetShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/core/CGUtil.h"
#include "rendering/shaders/ARBProgramPieces.h"

namespace VtRenderLib {

namespace {

using namespace ARBProgramPieces;

// Band n = floor(dist / W): even bands are drawn, band 0 being the central disc.
std::string programText() {
    // The target ends at (2 x count + 1) x W: 3 rings of width 3 reach 21 texels, with the disc
    // from 0 to 3 and rings at 6 to 9, 12 to 15 and 18 to 21. Half the band number has the
    // fraction 0 for even and 0.5 for odd bands, hence the test against 0.25. A ring fades at both
    // edges, each over 2 / (W + 4) of the band, 2/7 here. Band 0 takes the outer fade alone, as an
    // inner one would leave a hole in the disc's middle.
    return std::string("!!ARBfp1.0\n"
                       "#program clickTargetFragment\n"
                       "#semantic _targetLineCount : C0\n"
                       "#semantic _targetLineWidth : C1\n"
                       "#semantic _targetCenter : C2\n"
                       "#semantic _targetColor : C3\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM count = program.local[0];\n"
                       "PARAM width = program.local[1];\n"
                       "PARAM center = program.local[2];\n"
                       "PARAM color = program.local[3];\n"
                       "TEMP t, band, u, k, r, inside;\n"
                       "TEX t, fragment.texcoord[0], texture[0], RECT;\n") +
           distanceToCenter() +
           "RCP band.x, width.x;\n"
           "MUL band.x, dist.x, band.x;\n"
           "FLR band.y, band.x;\n"
           "SUB band.z, band.x, band.y;\n"
           "ADD u.w, width.x, 4.0;\n"
           "MUL u.x, u.w, band.z;\n"
           "MUL u.x, u.x, 0.5;\n" +
           smoothstep("k.x", "u.x") +
           "SUB u.y, band.z, 1.0;\n"
           "MAD u.y, u.y, u.w, 2.0;\n"
           "MUL u.y, u.y, 0.5;\n" +
           smoothstep("k.y", "u.y") +
           "SUB k.y, 1.0, k.y;\n"
           "MUL k.x, k.x, k.y;\n"
           "ABS band.w, band.y;\n"
           "CMP k.x, -band.w, k.x, k.y;\n"
           "MUL k.x, k.x, color.w;\n"
           "LRP r, k.x, color, t;\n"
           "MUL inside.x, band.y, 0.5;\n"
           "FRC inside.x, inside.x;\n"
           "SLT inside.x, inside.x, 0.25;\n"
           "MAD inside.y, count.x, 2.0, 1.0;\n"
           "MUL inside.y, inside.y, width.x;\n"
           "SGE inside.y, inside.y, dist.x;\n"
           "MUL inside.x, inside.x, inside.y;\n"
           "CMP result.color, -inside.x, r, t;\n"
           "END\n";
}

} // namespace

ClickTargetShaderARB::ClickTargetShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, programText().c_str()) {
    restoreDefaultParameters();
}

void ClickTargetShaderARB::bind() {
    // The fourth colour component comes from m_opacity; that of m_color is not read here.
    m_program.bind({{m_lineCount, 0.0f, 0.0f, 0.0f},
                    {m_lineWidth, 0.0f, 0.0f, 0.0f},
                    {m_centerX, m_centerY, 0.0f, 0.0f},
                    {m_color[0], m_color[1], m_color[2], m_opacity}});
}

void ClickTargetShaderARB::restoreDefaultParameters() {
    m_lineCount = 3.0f;
    m_lineWidth = 3.0f;
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_color = {0.0f, 0.0f, 1.0f, 0.0f};
}

bool ClickTargetShaderARB::setTargetLocation(VtMediaLib::Point const& location) {
    m_centerX = static_cast<float>(location.x());
    m_centerY = static_cast<float>(location.y());
    return true;
}

bool ClickTargetShaderARB::setTargetLineCount(int count) {
    // 0 is allowed and leaves just the disc, since the outer edge is then 1 x W. The top values,
    // 10 rings of width 50, reach 21 x 50 = 1050 texels.
    if (count < 0 || count > 10)
        return false;
    m_lineCount = static_cast<float>(count);
    return true;
}

bool ClickTargetShaderARB::setTargetLineWidth(int width) {
    if (width > 50)
        return false;
    m_lineWidth = static_cast<float>(width);
    return true;
}

bool ClickTargetShaderARB::setTargetColor(VtMediaLib::Color const& color) {
    // The null pointer stands in the place of the alpha output, so the colour's own alpha does not
    // reach m_opacity.
    CGUtil::mediaLibColorToDeviceRGB(color, m_color[0], m_color[1], m_color[2], nullptr);
    return true;
}

bool ClickTargetShaderARB::setTargetOpacity(float opacity) {
    // NaN fails both comparisons and is refused as well.
    if (!(opacity >= 0.0f && opacity <= 1.0f))
        return false;
    m_opacity = opacity;
    return true;
}

} // namespace VtRenderLib

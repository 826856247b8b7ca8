/*
 * Makes pixels transparent by their distance to a key colour. The setters store scaled settings,
 * updateEdges turns them into distances, and bind sends these with the key and the flags. The
 * program divides the colour by its alpha, measures the distance, and ramps the opacity from 0 at
 * the tolerance edge to 1 at the softness edge. Between the tolerance and compensation edges it
 * shifts the chroma away from the key; around the softness edge it defringes by changing luma and
 * fading chroma. The result is multiplied by the new alpha; pixels with alpha 0 pass through
 * unchanged.
 */
#include "rendering/shaders/ChromaKeyShaderARB.h"

#include "medialib/datatypes/Color.h"
#include "rendering/core/CGUtil.h"

#include <algorithm>
#include <cmath>

namespace VtRenderLib {

namespace {

// Locals: 0 key RGB, 1 key YUV (U and V read), 2 (toleranceEdge E, softnessEdge S,
// compensationEdge M, defringe f), 3 (invert, greyKey).
// Choices are made with CMP rather than by multiplying with flags, so that the infinities of an
// empty band never leak into a result that does not use them.
char const* const kProgram = R"(!!ARBfp1.0
#program chromaKeyFragment
#semantic _keyColor : C0
#semantic _yCbCrKeyColor : C1
#semantic _range : C2
#semantic _flags : C3
#semantic _texture : TEXUNIT0
PARAM key = program.local[0];
PARAM keyYUV = program.local[1];
PARAM range = program.local[2];
PARAM flags = program.local[3];
PARAM toY = {0.299, 0.587, 0.114, 0.0};
PARAM toU = {-0.14713, -0.28886, 0.436, 0.0};
PARAM toV = {0.615, -0.51499, -0.10001, 0.0};
TEMP t, c, a, yuv, v, d, q, g, m, uv, comp, band, h, y2, rgb, f, o;
TEX t, fragment.texcoord[0], texture[0], RECT;
RCP a.x, t.w;
MUL c, t, a.x;
ABS a.y, t.w;
CMP c, -a.y, c, t;
MOV c.w, 0.0;
DP3 yuv.x, c, toY;
DP3 yuv.y, c, toU;
DP3 yuv.z, c, toV;
MOV yuv.w, 0.0;
MOV v, 0.0;
SUB v.xy, keyYUV.yzzz, yuv.yzzz;
DP3 v.x, v, v;
RSQ v.x, v.x;
RCP d.x, v.x;
SUB v.xyz, key, c;
MOV v.w, 0.0;
DP3 v.x, v, v;
RSQ v.x, v.x;
RCP d.y, v.x;
CMP d.x, -flags.y, d.y, d.x;
SUB q.x, d.x, range.x;
SUB q.y, range.y, range.x;
RCP q.z, q.y;
MUL_SAT q.x, q.x, q.z;
SLT q.w, range.x, d.x;
CMP q.x, -q.y, q.x, q.w;
MAX g.x, d.x, range.x;
MIN g.x, g.x, range.z;
SUB g.x, g.x, range.x;
SUB g.y, range.z, range.x;
RCP g.y, g.y;
MUL g.x, g.x, g.y;
SUB m.x, 1.0, g.x;
CMP m.x, -flags.x, g.x, m.x;
MUL m.x, m.x, yuv.x;
MAD m.z, key.y, -0.5, key.z;
MAD m.w, key.y, -0.5, key.x;
MOV uv, yuv;
MUL m.z, m.z, m.x;
MUL m.w, m.w, m.x;
SUB uv.y, yuv.y, m.z;
SUB uv.z, yuv.z, m.w;
SLT comp.x, range.x, d.x;
SLT comp.y, d.x, range.z;
MUL comp.x, comp.x, comp.y;
CMP uv, -comp.x, uv, yuv;
ABS f.x, range.w;
MAD_SAT band.x, f.x, -0.25, range.y;
MAD_SAT band.y, f.x, 0.25, range.y;
MAX h.x, d.x, band.x;
MIN h.x, h.x, band.y;
SUB h.x, h.x, band.x;
SUB h.y, band.y, band.x;
RCP h.z, h.y;
MUL h.x, h.x, h.z;
CMP h.x, -h.y, h.x, 0.0;
CMP f.y, -flags.x, -range.w, range.w;
MUL f.y, f.y, 0.2;
MAD y2.x, f.y, h.x, yuv.x;
MAX y2.x, y2.x, -1.0;
MIN y2.x, y2.x, 1.0;
MUL f.z, f.x, 5.0;
MIN f.z, f.z, 1.0;
SUB f.z, 1.0, f.z;
MUL y2.yz, uv, f.z;
MOV y2.w, 0.0;
SLT band.z, 0.01, f.x;
SLT band.w, range.x, d.x;
MUL band.z, band.z, band.w;
SGE band.w, d.x, band.x;
MUL band.z, band.z, band.w;
SGE band.w, band.y, d.x;
MUL band.z, band.z, band.w;
CMP y2, -band.z, y2, uv;
ADD o.x, comp.x, band.z;
SLT o.y, range.x, d.x;
MUL o.x, o.x, o.y;
MAD rgb.x, y2.z, 1.13983, y2.x;
MAD rgb.y, y2.y, -0.39465, y2.x;
MAD rgb.y, y2.z, -0.5806, rgb.y;
MAD rgb.z, y2.y, 2.03211, y2.x;
MOV_SAT rgb, rgb;
CMP rgb, -o.x, rgb, c;
MUL o.z, t.w, q.x;
SUB o.w, 1.0, o.z;
CMP o.z, -flags.x, o.w, o.z;
MUL rgb.xyz, rgb, o.z;
MOV rgb.w, o.z;
CMP result.color, -a.y, rgb, t;
END
)";

constexpr double kGreyScale = 1.7320508;   // the square root of 3: RGB distances
constexpr double kChromaScale = 1.4142135; // the square root of 2: chroma distances

bool inUnitRange(float x) {
    return x >= 0.0f && x <= 1.0f;
}

} // namespace

ChromaKeyShaderARB::ChromaKeyShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {
    restoreDefaultParameters();
}

// The vectors must keep the order of the program's locals. When the softness edge equals the
// tolerance edge the ramp has no width, and the program uses a hard step instead: opaque beyond
// the edge, transparent up to it.
void ChromaKeyShaderARB::bind() {
    m_program.bind({{m_keyRed, m_keyGreen, m_keyBlue, m_tolerance},
                    {m_keyY, m_keyU, m_keyV, m_toleranceEdge},
                    {m_toleranceEdge, m_softnessEdge, m_compensationEdge, m_defringeValue},
                    {m_invert, m_greyKey, 0.0f, 0.0f}});
}

void ChromaKeyShaderARB::restoreDefaultParameters() {
    m_invert = 0.0f;
    m_tolerance = 0.0f;
    m_softness = 0.0f;
    m_compensation = 0.0f;
    m_defringe = 0.0f;
    // Comes last because setColor also runs updateEdges, which derives the edges from the settings
    // just cleared. They all become 0, so only pixels at distance 0 from pure green are keyed out.
    setColor(VtMediaLib::Color(0, 255, 0, 255));
}

bool ChromaKeyShaderARB::setTolerance(float tolerance) {
    // The range check applies to the caller's value, while the scaled one is stored: tolerance 0.4
    // is kept as 0.2.
    return storeEdgeSetting(m_tolerance, inUnitRange(tolerance), tolerance * 0.5f);
}

bool ChromaKeyShaderARB::setSoftness(float softness) {
    return storeEdgeSetting(m_softness, inUnitRange(softness), static_cast<float>(softness * 0.667));
}

bool ChromaKeyShaderARB::setColorCompensation(float compensation) {
    return storeEdgeSetting(m_compensation, inUnitRange(compensation),
                            static_cast<float>(compensation * 0.667));
}

bool ChromaKeyShaderARB::setDefringe(float defringe) {
    // The sign picks the direction of the luma change, and the size sets its strength and how far
    // the chroma fades: from 0.2 either way the chroma in the band is gone.
    return storeEdgeSetting(m_defringe, defringe >= -1.0f && defringe <= 1.0f, defringe);
}

bool ChromaKeyShaderARB::storeEdgeSetting(float& setting, bool inRange, float value) {
    if (!inRange)
        return false;
    setting = value;
    updateEdges();
    return true;
}

bool ChromaKeyShaderARB::setColor(VtMediaLib::Color const& color) {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    CGUtil::mediaLibColorToDeviceRGB(color, r, g, b, nullptr);
    m_keyRed = r;
    m_keyGreen = g;
    m_keyBlue = b;
    // The same coefficients as in the program, so that a pixel of the key colour lands at distance
    // 0. Pure green gives Y 0.587, U -0.28886 and V -0.51499.
    m_keyY = 0.299f * r + 0.587f * g + 0.114f * b;
    m_keyU = -0.14713f * r - 0.28886f * g + 0.436f * b;
    m_keyV = 0.615f * r - 0.51499f * g - 0.10001f * b;
    // Greys have almost no chroma, so the chroma distance could not tell black from white; such a
    // key is measured in RGB. The flag must be set before updateEdges, which picks its scale by
    // it.
    bool const grey = std::fabs(static_cast<double>(r) - g) < 0.001 &&
                      std::fabs(static_cast<double>(r) - b) < 0.001 &&
                      std::fabs(static_cast<double>(g) - b) < 0.001;
    m_greyKey = grey ? 1.0f : 0.0f;
    updateEdges();
    return true;
}

bool ChromaKeyShaderARB::setInvertEffect(bool invert) {
    // The edges stay as they are: the program reads this flag to turn the opacity into 1 minus
    // itself, reverse the compensation ramp and flip the defringe sign.
    m_invert = invert ? 1.0f : 0.0f;
    return true;
}

// Must run after a change to a setting or to the grey flag, since bind sends only what is derived
// here.
void ChromaKeyShaderARB::updateEdges() {
    double const s = m_greyKey != 0.0f ? kGreyScale : kChromaScale;
    m_toleranceEdge = static_cast<float>(m_tolerance * s);
    // Softness is added to the tolerance edge, so this edge never lies below it. For a coloured
    // key, stored values 0.2 and 0.2001 give edges of about 0.283 and 0.483; a pixel at distance
    // 0.383 is then half opaque.
    m_softnessEdge = static_cast<float>(std::min(s, static_cast<double>(m_softness + m_toleranceEdge)));
    m_compensationEdge =
        static_cast<float>(std::min(s, static_cast<double>(m_compensation + m_toleranceEdge)));
    m_defringeValue = m_defringe;
}

} // namespace VtRenderLib

/*
 * Draws a clip with its glow on top through one ARB fragment program. The setters only store
 * values and bind hands them over as three local vectors, so a change shows from the next bind on.
 * The glow of each pixel is graded first; inside the source rectangle the graded clip is added
 * beneath it, and elsewhere the glow is written alone.
 */
#include "rendering/shaders/BloomShaderARB.h"

namespace VtRenderLib {

namespace {

// A saturation blends from the luma (0) to the full colour (1). The clip is weighed by 1 minus the
// clamped glow: clip 0.5 under glow 0.4 gives 0.5 x 0.6 + 0.4 = 0.7. With the rectangle's corner
// at (10, 20) and scale 2, coordinate (15, 30) reads clip texel (10, 20).
char const* const kProgram = R"(!!ARBfp1.0
#program bloomFragment
#semantic _inputs : C0
#semantic _srcRect : C1
#semantic _srcScale : C2
#semantic _bloomTexture : TEXUNIT0
#semantic _sourceTexture : TEXUNIT1
PARAM inputs = program.local[0];
PARAM rect = program.local[1];
PARAM scale = program.local[2];
PARAM luma = {0.2126, 0.7152, 0.0722, 0.0};
TEMP b, bloom, o, source, p, lum, inside, glowCover, r;
TEX b, fragment.texcoord[0], texture[0], RECT;
DP3 lum.x, b, luma;
SUB bloom, b, lum.x;
MAD bloom, bloom, inputs.w, lum.x;
MUL bloom, bloom, inputs.z;
SGE inside.xy, fragment.texcoord[0], rect;
SGE inside.zw, rect, fragment.texcoord[0].xyxy;
MUL inside.x, inside.x, inside.y;
MUL inside.x, inside.x, inside.z;
MUL inside.x, inside.x, inside.w;
SUB p, fragment.texcoord[0], rect;
MUL p, p, scale.x;
TEX o, p, texture[1], RECT;
DP3 lum.y, o, luma;
SUB source, o, lum.y;
MAD source, source, inputs.y, lum.y;
MUL source, source, inputs.x;
MOV_SAT glowCover, bloom;
SUB glowCover, 1.0, glowCover;
MAD r, source, glowCover, bloom;
CMP result.color, -inside.x, r, bloom;
END
)";

// NaN fails both comparisons, so it is refused like a value out of range.
bool inUnitRange(float x) {
    return x >= 0.0f && x <= 1.0f;
}

} // namespace

BloomShaderARB::BloomShaderARB() : m_program(GL_FRAGMENT_PROGRAM_ARB, kProgram) {}

void BloomShaderARB::bind() {
    m_program.bind({{m_sourceIntensity, m_sourceSaturation, m_bloomIntensity, m_bloomSaturation},
                    m_sourceRect,
                    {m_sourceScale, 0.0f, 0.0f, 0.0f}});
}

void BloomShaderARB::restoreDefaultParameters() {
    m_sourceIntensity = 1.0f;
    m_sourceSaturation = 1.0f;
    m_bloomIntensity = 1.0f;
    m_bloomSaturation = 1.0f;
    // An all-zero rectangle contains just the coordinate (0, 0), so in effect the glow is drawn
    // alone until setSourceRect is called.
    m_sourceRect = {};
    m_sourceScale = 1.0f;
}

bool BloomShaderARB::setSourceRect(float minX, float minY, float maxX, float maxY) {
    // Stored unchecked: if a maximum lies below its minimum, no pixel counts as inside.
    m_sourceRect = {minX, minY, maxX, maxY};
    return true;
}

bool BloomShaderARB::setSourceScale(float scale) {
    // Negated so that NaN is refused too.
    if (!(scale >= 1.0f))
        return false;
    m_sourceScale = scale;
    return true;
}

bool BloomShaderARB::setSourceIntensity(float intensity) {
    if (!inUnitRange(intensity))
        return false;
    m_sourceIntensity = intensity;
    return true;
}

bool BloomShaderARB::setSourceSaturation(float saturation) {
    if (!inUnitRange(saturation))
        return false;
    m_sourceSaturation = saturation;
    return true;
}

bool BloomShaderARB::setBloomIntensity(float intensity) {
    if (!inUnitRange(intensity))
        return false;
    m_bloomIntensity = intensity;
    return true;
}

bool BloomShaderARB::setBloomSaturation(float saturation) {
    if (!inUnitRange(saturation))
        return false;
    m_bloomSaturation = saturation;
    return true;
}

} // namespace VtRenderLib

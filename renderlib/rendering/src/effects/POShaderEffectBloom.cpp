/*
 * Builds the glow as a chain of passes in one framebuffer, with swapTextures between them so that
 * a pass can read what the one before it drew. The size and margin are settled first, because the
 * projection, the quads and the final shader's source rectangle all derive from them. The input
 * texture is used twice: copied into the margin at the start, and read again on a second texture
 * unit when the glow is combined with it.
 */
#include "rendering/effects/POShaderEffectBloom.h"

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/GenericEffect.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/BlurUtil.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/BloomShader.h"
#include "rendering/shaders/ColorAdjustmentShader.h"
#include "rendering/shaders/LuminanceFilterShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>

namespace VtRenderLib {

namespace {

// Takes a corner and a size, not two corners. The source and target quads both list their corners
// in this order, so texture and screen corners pair up without mirroring.
VtMediaLib::Quad rectQuad(double x, double y, double width, double height) {
    return VtMediaLib::Quad(VtMediaLib::Point(x, y, 0), VtMediaLib::Point(x, y + height, 0),
                            VtMediaLib::Point(x + width, y + height, 0), VtMediaLib::Point(x + width, y, 0));
}

} // namespace

double POShaderEffectBloom::maximumBlur() {
    static double const s_maxBlur = VtMediaLib::EffectLibrary::instance().effectParamMax("Glow", "radius");
    return s_maxBlur;
}

unsigned int
POShaderEffectBloom::applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                                 std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                                 std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&,
                                 TextureEffectParams* params, long long time,
                                 std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                                 VisualEffectCursorSideEffect*) {
    unsigned const w = fbo->width();
    unsigned const h = fbo->height();
    double const intensity =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, "intensity");
    double const radius =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, "radius");
    // One positive value is enough to run the passes. The negated tests also treat NaN as not
    // positive.
    if (!(intensity > 0.0) && !(radius > 0.0))
        return inputTexture;

    double const maxBlur = maximumBlur();
    // The blur reaches this far past the edges, so the margin goes on both sides of each
    // dimension; fractions of a pixel in the sums below are cut off.
    float margin = static_cast<float>(BlurUtil::calculateMaximumBlurOffset(radius, maxBlur));
    auto W = static_cast<unsigned>(static_cast<float>(w) + 2.0f * margin);
    auto H = static_cast<unsigned>(static_cast<float>(h) + 2.0f * margin);
    if (margin != 0.0f) {
        unsigned const limit = VtRenderLibLimits::renderTextureSize();
        if (std::max(W, H) > limit) {
            // One factor for both directions keeps the aspect ratio. With a limit of 2000, a 3800
            // by 1800 clip and a margin of 100, the 4000 by 2000 picture gets s = 2 and becomes
            // 2000 by 1000 with a margin of 50.
            double const s = static_cast<double>(std::max(W, H)) / limit;
            params->appendMediaScaleX(s);
            params->appendMediaScaleY(s);
            W = static_cast<unsigned>(W / s);
            H = static_cast<unsigned>(H / s);
            margin = static_cast<float>(margin / s);
        }
        // Appended after any reduction, so the offset is in pixels of the picture as drawn. params
        // must be non-null whenever the margin is not zero.
        params->appendMediaOffsetX(margin);
        params->appendMediaOffsetY(margin);
        if (params->coordinates().textureIsFlipped())
            params->setCoordinatesAsFlippedBox(static_cast<float>(W), static_cast<float>(H));
        else
            params->setCoordinatesAsBox(static_cast<float>(W), static_cast<float>(H));
        // Must come before the projection and the binder below, which work with the enlarged size.
        fbo->updateTextures(W, H);
    }
    float const innerWidth = static_cast<float>(W) - 2.0f * margin;
    // Keeps the division in setSourceScale away from zero; the negated test catches NaN too.
    if (!(innerWidth > 0.0f)) {
        VtLog::warn("Bailing out of the bloom effect!");
        return inputTexture;
    }
    float const innerHeight = static_cast<float>(H) - 2.0f * margin;

    ScopedBasicOrthoState ortho(static_cast<int>(W), static_cast<int>(H));
    ScopedMultiTextureFBOBinder binder(fbo);
    // With blending off, a pass replaces what its target held instead of mixing with the remains
    // of an earlier pass.
    ScopedDisableRestore noBlending(GL_BLEND);

    // The clip inside its margin.
    fbo->swapTextures(nullptr);
    // The first pass binds its source by hand, because the clip's picture comes from the caller
    // and not from a previous pass.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
    OpenGLUtil::renderQuad(rectQuad(0, 0, w, h), rectQuad(margin, margin, innerWidth, innerHeight));

    // The bright part, at half size in the lower left quarter.
    fbo->swapTextures(nullptr);
    {
        LuminanceFilterShader* bright = shaders().luminanceFilterShader();
        // A higher intensity lowers the threshold: 0.3 keeps luminance from 0.7 to 1, while 1.0
        // takes in the whole range. This is the one place where the model's intensity takes
        // effect.
        bright->setFilterBand(static_cast<float>(1.0 - intensity), 1.0f);
        ScopedShader bound(bright);
        OpenGLUtil::renderQuad(rectQuad(0, 0, W, H), rectQuad(0, 0, W / 2.0, H / 2.0));
    }

    // The rectangle must match the one the bright pass has just filled.
    BlurUtil::applyBlur(radius, maxBlur, fbo, sharedShaders(), rectQuad(0, 0, W / 2.0, H / 2.0));

    fbo->swapTextures(nullptr);
    {
        ColorAdjustmentShader* brighten = shaders().colorAdjustmentShader();
        brighten->setBrightness(0.75f);
        ScopedShader bound(brighten);
        OpenGLUtil::renderQuadAtLLZero(W, H);
    }

    // Back to full size, filtered linearly.
    fbo->swapTextures(nullptr);
    OpenGLUtil::renderQuad(rectQuad(0, 0, W / 2.0, H / 2.0), rectQuad(0, 0, W, H));

    // The glow screened over the clip, which waits on texture unit 1.
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    // Unit 1 gets the original clip, not the copy inside the margin, so the shader needs the
    // rectangle and scale set below to find its texels.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
    // Unit 0 must be active again before the swap, so that the glow is the texture read there.
    glActiveTexture(GL_TEXTURE0);
    fbo->swapTextures(nullptr);
    {
        BloomShader* bloom = shaders().bloomShader();
        // Two corners here, unlike rectQuad: in the example above, 50, 50 to 1950, 950.
        bloom->setSourceRect(margin, margin, static_cast<float>(W) - margin, static_cast<float>(H) - margin);
        // Turns picture pixels back into texels of the original clip: 3800 / 1900 = 2 in the
        // example, and 1 when nothing was reduced.
        bloom->setSourceScale(static_cast<float>(w) / innerWidth);
        bloom->setSourceIntensity(1.0f);
        bloom->setSourceSaturation(1.0f);
        bloom->setBloomIntensity(1.0f);
        bloom->setBloomSaturation(1.0f);
        ScopedShader bound(bloom);
        OpenGLUtil::renderQuadAtLLZero(W, H);
    }
    // Unit 1 is cleared and switched off and unit 0 made active again, or later drawing would
    // still have the clip on its second unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glActiveTexture(GL_TEXTURE0);
    return fbo->destTextureID();
}

} // namespace VtRenderLib

/*
 * Locates the recorded window in the input texture, draws the whole picture as a dimmed and
 * blurred background, then draws the window's part of the input enlarged on top. All steps write
 * to the same bound framebuffer, so their order decides what covers what. The background is
 * skipped when the enlarged window hides it. At the end the unscaled rectangle and the zoom go to
 * the cursor side effect.
 */
#include "rendering/effects/POShaderEffectWindowSpotlight.h"

#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/BlurUtil.h"
#include "rendering/effects/VisualEffectCursorSideEffect.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ColorMatrixShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"
#include "vtlog/Log.h"

namespace VtRenderLib {

namespace {

// Fixed by the first blurred background drawn in the process.
double maximumBlur(std::string const& effectName) {
    static double const maximum = POShaderEffect::getMaxValueForEffectParameter(effectName, "blur");
    return maximum;
}

// The recorded front window in the pass's texels at the clip time.
VtMediaLib::Rect<float> windowRect(VtMediaLib::Parametric const& clip,
                                   VtMediaLib::ScreenMetaDataProvider const& provider,
                                   TextureEffectParams const& params, long long time) {
    VtMediaLib::SafeRational const at(time);
    VtMediaLib::Rect<float> win = clip.parameterValueAtTime(provider.topmostWindowCoordinates(), at);
    VtMediaLib::Rect<float> const region = clip.parameterValueAtTime(provider.recordingRegion(), at);
    // Makes the position relative to the recorded region: a window at x 300 in a region starting
    // at x 100 lies at 200.
    float const wx = win.x() - region.x();
    float const wy = win.y() - region.y();
    // The clip's height is needed to turn y around, and only a clip with geometry can give it.
    auto const* geometry = dynamic_cast<VtMediaLib::VisualMediaGeometrySource const*>(&clip);
    if (!geometry)
        throw VtRenderLibException("not a visual clip");
    int const H = static_cast<int>(geometry->height(VtMediaLib::SafeRational(0)));
    // Unless the texture is flipped, y is measured from the opposite edge. With H 1080, a window
    // 100 from the top and 400 high starts at 1080 - 100 - 400 = 580.
    float y = params.coordinates().textureIsFlipped() ? wy : H - wy - win.height();
    VtMediaLib::Point const offset = POVisualMediaUtil::calculateOffsetForScreenMetaData(clip, time, params);
    double x = wx + offset.x();
    double yy = y + offset.y();
    // Media pixels become texels by division: at a media scale of 2, a window 400 wide covers 200
    // texels. The media offset is added after the division because it is already in texels; the
    // metadata offset above is added before it and is scaled too.
    double const width = win.width() / params.mediaScaleX();
    double const height = win.height() / params.mediaScaleY();
    x = x / params.mediaScaleX() + params.mediaOffsetX();
    yy = yy / params.mediaScaleY() + params.mediaOffsetY();
    return VtMediaLib::Rect<float>(static_cast<float>(x), static_cast<float>(yy), static_cast<float>(width),
                                   static_cast<float>(height));
}

} // namespace

unsigned int POShaderEffectWindowSpotlight::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect* sideEffect) {
    if (!provider) {
        VtLog::warn("In POShaderEffectWindowSpotlight::applyEffect screenMetaDataProvider is NULL!");
        return inputTexture;
    }
    double const w = fbo->width();
    double const h = fbo->height();
    TextureEffectParams const none;
    VtMediaLib::Rect<float> const rect = windowRect(*parametric, *provider, params ? *params : none, time);
    auto value = [&](char const* name) {
        return VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, name);
    };
    // Quads drawn without a shader take the current colour, and white keeps the texture's own
    // colours under OpenGL's default modulation.
    ScopedColor4f const white(1, 1, 1, 1, false);
    double const zoom = value("zoomUp");
    VtMediaLib::Point const centre(rect.x() + rect.width() / 2.0, rect.y() + rect.height() / 2.0, 0);

    ScopedMultiTextureFBOBinder binder(fbo);
    // Grows the window about its own centre: 400 by 300 at zoom 1.5 becomes 600 by 450.
    VtMediaLib::Quad const zoomed =
        OpenGLUtil::quadCenteredAt(centre, rect.width() * zoom, rect.height() * zoom);
    // Corners 0 and 2 serve as the low and high corners. In a 1920 by 1080 framebuffer, a
    // full-size window at zoom 1 reaches from 0, 0 to 1920, 1080 and counts as covering.
    bool const coversPicture =
        zoomed.at(0).x() <= 0 && zoomed.at(0).y() <= 0 && zoomed.at(2).x() >= w && zoomed.at(2).y() >= h;
    if (!coversPicture) {
        double const opacity = value("opacity");
        {
            ScopedBindTexture const input(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
            // Opacity scales red, green and blue here, so 0.4 leaves each at 40 percent, while the
            // alpha vector is not set. From 1 upwards the picture is copied without a shader.
            if (opacity < 1) {
                ColorMatrixShader* const matrix = shaders().colorMatrixShader();
                float const red[4] = {static_cast<float>(opacity), 0, 0, 0};
                float const green[4] = {0, static_cast<float>(opacity), 0, 0};
                float const blue[4] = {0, 0, static_cast<float>(opacity), 0};
                matrix->setMatixVector(red, 4, ColorMatrixShader::kRedVector);
                matrix->setMatixVector(green, 4, ColorMatrixShader::kGreenVector);
                matrix->setMatixVector(blue, 4, ColorMatrixShader::kBlueVector);
                ScopedShader const bound(matrix);
                OpenGLUtil::renderQuadAtLLZero(w, h);
            } else {
                OpenGLUtil::renderQuadAtLLZero(w, h);
            }
        }
        // At opacity 0 the background's colours are all zero and there is nothing to blur.
        // Otherwise the blur works on what the framebuffer holds, so it must come before the
        // window is drawn or the window would be blurred too.
        if (opacity != 0) {
            double const blur = value("blur");
            if (blur > 0)
                BlurUtil::applyBlur(blur, maximumBlur(effect->name()), fbo, sharedShaders());
        }
    }
    {
        // Samples the input texture again instead of the framebuffer, so the window comes out
        // neither dimmed nor blurred.
        ScopedBindTexture const input(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
        OpenGLUtil::renderQuad(OpenGLUtil::quadCenteredAt(centre, rect.width(), rect.height()), zoomed);
    }
    // The rectangle is passed unzoomed together with the zoom; passing the zoomed size would apply
    // the scale twice. Callers without interest in the cursor pass null.
    if (sideEffect)
        sideEffect->setRectAndScale(rect, zoom);
    return fbo->destTextureID();
}

} // namespace VtRenderLib

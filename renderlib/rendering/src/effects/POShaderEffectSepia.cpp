/*
 * Reads the effect's intensity at the clip time and draws the input picture once through the sepia
 * shader with it. The cursor provider, texture parameters and side effect play no part.
 */
#include "rendering/effects/POShaderEffectSepia.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/SepiaShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderEffectSepia::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&, TextureEffectParams*, long long time,
    std::shared_ptr<VtMediaLib::GenericEffect const> const& effect, VisualEffectCursorSideEffect*) {
    // Looked up for every call, so an intensity that varies over the clip is followed frame by
    // frame.
    double const intensity =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, "intensity");
    return SinglePassDrawing::draw(inputTexture, fbo, [&]() -> Shader* {
        SepiaShader* shader = shaders().sepiaShader();
        shader->setIntensity(static_cast<float>(intensity));
        // Set on every pass, so the result does not depend on a desaturation left in the shader by
        // an earlier use.
        shader->setDesaturation(0.0f);
        return shader;
    });
}

} // namespace VtRenderLib

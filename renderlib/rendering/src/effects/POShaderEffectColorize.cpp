/*
 * Tints the picture in a single pass with a colour and an amount, both read from the model effect
 * at the clip's time before the draw begins.
 */
#include "rendering/effects/POShaderEffectColorize.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ColorizeShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderEffectColorize::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&, TextureEffectParams*, long long time,
    std::shared_ptr<VtMediaLib::GenericEffect const> const& effect, VisualEffectCursorSideEffect*) {
    double const amount =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, "amount");
    // The colour's alpha is separate from the amount: alpha travels inside the colour, while the
    // amount goes to the shader as its opacity. Neither is multiplied into the other here.
    VtMediaLib::Color const colour = colorWithParameterNames(effect, parametric, time, "color-red",
                                                             "color-green", "color-blue", "color-alpha");
    return SinglePassDrawing::draw(inputTexture, fbo, [&]() -> Shader* {
        ColorizeShader* shader = shaders().colorizeShader();
        shader->setOpacity(static_cast<float>(amount));
        shader->setColor(colour);
        return shader;
    });
}

} // namespace VtRenderLib

/*
 * Draws a ripple for each visible click by giving drawClicks a callback that fills in the ripple
 * shader. Unlike the other settings, which come from effect parameters at the render time,
 * location and progress belong to the single click.
 */
#include "rendering/effects/POShaderClickEffectRipple.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ClickRippleShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderClickEffectRipple::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    // The callback holds references to this method's arguments, which is fine because drawClicks
    // calls it only before returning and does not keep it.
    return drawClicks("POShaderClickEffectRipple", inputTexture, fbo, parametric, provider, params, time,
                      effect, [&](Click const& click) -> Shader* {
                          double const radius = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "radius");
                          double const scale = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "scale");
                          ClickRippleShader* shader = shaders().clickRippleShader();
                          shader->setRippleRadius(static_cast<float>(radius));
                          shader->setRippleIntensity(static_cast<float>(scale));
                          shader->setRippleLocation(click.position);
                          // Progress keeps its sign, so the shader receives -1 to 0 before the
                          // click and 0 to 1 after it. Radius and intensity are not scaled by it
                          // here.
                          shader->setRippleProgress(static_cast<float>(click.progress));
                          return shader;
                      });
}

} // namespace VtRenderLib

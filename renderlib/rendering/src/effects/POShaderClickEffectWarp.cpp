/*
 * Draws the click warp by giving the base class's drawClicks a callback that sets up the warp
 * shader for one click. The callback takes the place and progress from that click and reads the
 * radius and scale from the model effect, so the result depends on both the click and the clip's
 * time.
 */
#include "rendering/effects/POShaderClickEffectWarp.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ClickWarpShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderClickEffectWarp::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    return drawClicks("POShaderClickEffectWarp", inputTexture, fbo, parametric, provider, params, time,
                      effect, [&](Click const& click) -> Shader* {
                          // Looked up at the clip's time, not the click's, so animated values can
                          // change while one click plays. A missing parameter throws from inside
                          // the drawing.
                          double const radius = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "radius");
                          double const scale = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "scale");
                          ClickWarpShader* shader = shaders().clickWarpShader();
                          // All four settings are written for the click at hand, so nothing
                          // carries over from another one.
                          shader->setWarpLocation(click.position);
                          shader->setWarpRadius(static_cast<float>(radius));
                          shader->setWarpIntensity(static_cast<float>(scale));
                          shader->setWarpProgress(static_cast<float>(click.progress));
                          return shader;
                      });
}

} // namespace VtRenderLib

/*
 * Draws rings around each visible click. drawClicks chooses the clicks and runs the passes, and
 * the callback given to it turns a click's progress and the effect parameters at the render time
 * into the settings of the rings shader.
 */
#include "rendering/effects/POShaderClickEffectRings.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ClickRingsShader.h"
#include "rendering/shaders/Shaders.h"

#include <cmath>

namespace VtRenderLib {

unsigned int POShaderClickEffectRings::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    return drawClicks("POShaderClickEffectRings", inputTexture, fbo, parametric, provider, params, time,
                      effect, [&](Click const& click) -> Shader* {
                          double const radius = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "radius");
                          double const scale = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "scale");
                          VtMediaLib::Color const colour = colorAtTime(time, parametric, effect);
                          ClickRingsShader* shader = shaders().clickRingsShader();
                          // Location, radius, width and colour are all set again for each click,
                          // so no click depends on what an earlier one left in the shader.
                          shader->setRingsLocation(click.position);
                          // The radius shrinks to nothing on the click and grows back after it,
                          // changing fastest near the click because of the square root. With
                          // radius 40, progress -0.25 or 0.25 gives 20.
                          shader->setRingsRadius(
                              static_cast<float>(std::sqrt(std::abs(click.progress)) * radius));
                          // The width follows the square of scale: 0.2 gives 1, 1 gives 25.
                          shader->setRingsLineWidth(static_cast<float>(scale * scale * 25.0));
                          shader->setRingsColorAndOpacity(colour);
                          return shader;
                      });
}

} // namespace VtRenderLib

/*
 * Draws a target of lines around each visible click, strongest at the click itself. drawClicks
 * finds the clicks and runs the passes, while the callback sets the target shader from the effect
 * parameters and the click's progress.
 */
#include "rendering/effects/POShaderClickEffectTarget.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ClickTargetShader.h"
#include "rendering/shaders/Shaders.h"

#include <cmath>

namespace VtRenderLib {

// Counts 2 x lineCount + 1 bands of one line width each: 3 lines of width 4 give 4 x 7 = 28.
float POShaderClickEffectTarget::calcutateTargetRadius(unsigned lineCount, unsigned lineWidth) {
    return static_cast<float>(lineWidth * (2 * lineCount + 1));
}

unsigned int POShaderClickEffectTarget::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    return drawClicks("POShaderClickEffectTarget", inputTexture, fbo, parametric, provider, params, time,
                      effect, [&](Click const& click) -> Shader* {
                          double const scale = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "scale");
                          double const radius = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                              parametric, effect, time, "radius");
                          VtMediaLib::Color const colour = colorAtTime(time, parametric, effect);
                          ClickTargetShader* shader = shaders().clickTargetShader();
                          shader->setTargetLocation(click.position);
                          // Here scale is the number of lines and radius the width of one line.
                          // Both are rounded to the nearest whole number, halves upwards: 2.4
                          // gives 2 and 2.5 gives 3.
                          shader->setTargetLineCount(static_cast<int>(std::floor(scale + 0.5)));
                          shader->setTargetLineWidth(static_cast<int>(std::floor(radius + 0.5)));
                          shader->setTargetColor(colour);
                          double const p = click.progress;
                          // The square makes the fade equal on both sides of the click and slow
                          // near it. With alpha 255, progress -0.5 or 0.5 gives 0.75, and -1 or 1
                          // gives 0.
                          shader->setTargetOpacity(
                              static_cast<float>((1.0 - p * p) * colour.alpha() / 255.0));
                          return shader;
                      });
}

} // namespace VtRenderLib

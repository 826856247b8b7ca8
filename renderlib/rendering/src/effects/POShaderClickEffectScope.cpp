/*
 * Draws a sight that moves in towards each visible click and rests on it afterwards. drawClicks
 * supplies the progress; the callback derives position and opacity from it and sets up the scope
 * shader.
 */
#include "rendering/effects/POShaderClickEffectScope.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ClickScopeShader.h"
#include "rendering/shaders/Shaders.h"

#include <cmath>
#include <numbers>

namespace VtRenderLib {

VtMediaLib::Point POShaderClickEffectScope::calcScopeDrawPoint(double progress, double scale,
                                                               VtMediaLib::Point const& point, bool upright) {
    if (progress >= 0)
        return point;
    // Angle and distance both shrink with progress, which makes the spiral. With scale 1, progress
    // -1 is 100 to the right of the point, -0.5 is 50 to the left, and -0.25 is 25 away
    // vertically.
    double const angle = std::abs(2 * std::numbers::pi * progress);
    double const distance = std::abs(scale * 100 * progress);
    double const dy = std::sin(angle) * distance;
    // The vertical offset changes sign with the row order, so the spiral turns the same way on
    // screen for both.
    return VtMediaLib::Point(point.x() + std::cos(angle) * distance,
                             upright ? point.y() + dy : point.y() - dy, point.z());
}

unsigned int POShaderClickEffectScope::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    return drawClicks(
        "POShaderClickEffectScope", inputTexture, fbo, parametric, provider, params, time, effect,
        [&](Click const& click) -> Shader* {
            double const scale = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                parametric, effect, time, "scale");
            double const radius = VisualEffectUtil::valueForGenericEffectParameterName<double>(
                parametric, effect, time, "radius");
            VtMediaLib::Color colour = colorAtTime(time, parametric, effect);
            double const p = click.progress;
            // Opacity rises up to the click and falls after it, reaching zero at progress -1 and
            // 1. With alpha 255, progress -0.25 gives 127.5, cut to 127. The square root makes the
            // peak at the click sharp.
            colour = VtMediaLib::Color(colour.red(), colour.green(), colour.blue(),
                                       static_cast<int>(colour.alpha() * (1.0 - std::sqrt(std::abs(p)))));
            ClickScopeShader* shader = shaders().clickScopeShader();
            shader->setScopeLocation(calcScopeDrawPoint(p, scale, click.position, !click.flipped));
            shader->setScopeRadius(static_cast<float>(radius));
            shader->setScopeColor(colour);
            return shader;
        });
}

} // namespace VtRenderLib

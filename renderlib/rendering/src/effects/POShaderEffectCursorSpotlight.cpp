/*
 * Finds the recorded cursor at the clip time and, when there is one, draws the input picture once
 * through the cursor spotlight shader. The four model values are read before the pass starts; the
 * callback given to SinglePassDrawing::draw only narrows them to float and hands them to the
 * shader.
 */
#include "rendering/effects/POShaderEffectCursorSpotlight.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/effects/CursorEffectLocation.h"
#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/CursorSpotlightShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderEffectCursorSpotlight::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    // Stands in for the texture parameters when the caller passes null.
    TextureEffectParams const none;
    auto const cursor = CursorEffectLocation::find("POShaderEffectCursorSpotlight", parametric, provider,
                                                   params ? *params : none, time);
    // Returning here leaves the framebuffer untouched, so the caller must go on with the returned
    // texture and not assume that the result is in the framebuffer's target.
    if (!cursor)
        return inputTexture;
    auto value = [&](char const* name) {
        return VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, name);
    };
    double const opacity = value("background-opacity");
    double const saturation = value("background-saturation");
    double const radius = value("radius");
    double const blur = value("blur");
    // The callback runs before draw returns, so it can hold the cursor and the values by
    // reference.
    return SinglePassDrawing::draw(inputTexture, fbo, [&]() -> Shader* {
        CursorSpotlightShader* shader = shaders().cursorSpotlightShader();
        shader->setLocation(*cursor);
        shader->setRadius(static_cast<float>(radius));
        shader->setBlur(static_cast<float>(blur));
        shader->setBackgroundOpacity(static_cast<float>(opacity));
        shader->setBackgroundSaturation(static_cast<float>(saturation));
        return shader;
    });
}

} // namespace VtRenderLib

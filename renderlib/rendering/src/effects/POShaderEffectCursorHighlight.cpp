/*
 * Finds the recorded cursor for the clip's time and, if there is one, draws the highlight around
 * it in a single pass. Position comes from the cursor data, while size, softness and colour come
 * from the model effect.
 */
#include "rendering/effects/POShaderEffectCursorHighlight.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/effects/CursorEffectLocation.h"
#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/CursorHighlightShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderEffectCursorHighlight::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    // The lookup takes a reference but params may be null, so a default object stands in for it.
    TextureEffectParams const none;
    auto const cursor = CursorEffectLocation::find("POShaderEffectCursorHighlight", parametric, provider,
                                                   params ? *params : none, time);
    // Leaves before the effect's parameters are read, so a clip without a cursor cannot fail on a
    // missing one.
    if (!cursor)
        return inputTexture;
    auto value = [&](char const* name) {
        return VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, name);
    };
    double const radius = value("radius");
    double const blur = value("blur");
    VtMediaLib::Color const color = colorWithParameterNames(effect, parametric, time, "color-red",
                                                            "color-green", "color-blue", "color-alpha");
    return SinglePassDrawing::draw(inputTexture, fbo, [&]() -> Shader* {
        CursorHighlightShader* shader = shaders().cursorHighlightShader();
        // The dereference relies on the early return above.
        shader->setHighlightLocation(*cursor);
        shader->setHighlightRadius(static_cast<float>(radius));
        shader->setHighlightBlur(static_cast<float>(blur));
        // Opacity has no setting of its own: it is the alpha of this colour, so color-alpha
        // controls how strongly the disc shows.
        shader->setHighlightColorAndOpacity(color);
        return shader;
    });
}

} // namespace VtRenderLib

/*
 * Keys a colour out of the picture in a single pass. The parameters are read from the model effect
 * at the clip's time, then a callback given to SinglePassDrawing::draw passes them to the chroma
 * key shader.
 */
#include "rendering/effects/POShaderEffectChromaKey.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ChromaKeyShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderEffectChromaKey::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&, TextureEffectParams*, long long time,
    std::shared_ptr<VtMediaLib::GenericEffect const> const& effect, VisualEffectCursorSideEffect*) {
    auto value = [&](char const* name) {
        return VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, name);
    };
    // Reading everything before the draw means that a missing parameter throws before the pass is
    // begun.
    double const tolerance = value("tolerance");
    double const softness = value("softness");
    double const compensation = value("clrCompensation");
    double const defringe = value("defringe");
    double const invert = value("invertEffect");
    // All four components are looked up, so the effect needs an alpha parameter as well as the
    // three colours.
    VtMediaLib::Color const key = colorWithParameterNames(effect, parametric, time, "color-red",
                                                          "color-green", "color-blue", "color-alpha");
    return SinglePassDrawing::draw(inputTexture, fbo, [&]() -> Shader* {
        ChromaKeyShader* shader = shaders().chromaKeyShader();
        shader->setTolerance(static_cast<float>(tolerance));
        shader->setSoftness(static_cast<float>(softness));
        shader->setColorCompensation(static_cast<float>(compensation));
        shader->setDefringe(static_cast<float>(defringe));
        shader->setColor(key);
        // The switch is stored as a number: anything above 0, even 0.1, inverts the key, while 0
        // or less leaves it as it is.
        shader->setInvertEffect(invert > 0.0);
        return shader;
    });
}

} // namespace VtRenderLib

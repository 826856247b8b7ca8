/*
 * Draws the input picture once through a generic shader fetched by name, with a fixed intensity
 * and without reading the clip or the model effect.
 */
#include "rendering/effects/POShaderEffectGeneric.h"

#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/shaders/GenericShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderEffectGeneric::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const&,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&, TextureEffectParams*, long long,
    std::shared_ptr<VtMediaLib::GenericEffect const> const&, VisualEffectCursorSideEffect*) {
    // Owns the shader outside the callback because draw receives only a raw pointer and still uses
    // it after the callback has returned.
    std::unique_ptr<GenericShader> shader;
    return SinglePassDrawing::draw(inputTexture, fbo, [&]() -> Shader* {
        shader = shaders().genericShader(m_shaderName);
        // A null shader is passed on, and draw then returns the input texture.
        if (shader)
            shader->setFragmentParamValue("intensity", 0.5f);
        return shader.get();
    });
}

} // namespace VtRenderLib

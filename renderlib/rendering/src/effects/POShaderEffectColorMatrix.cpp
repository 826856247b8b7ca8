/*
 * Draws the picture once through the colour matrix shader, with no values taken from the model
 * effect.
 */
#include "rendering/effects/POShaderEffectColorMatrix.h"

#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/shaders/ColorMatrixShader.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

unsigned int POShaderEffectColorMatrix::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const&,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&, TextureEffectParams*, long long,
    std::shared_ptr<VtMediaLib::GenericEffect const> const&, VisualEffectCursorSideEffect*) {
    // No matrix is set here, so the one the shader already holds applies, and neither the effect
    // nor the time changes the result.
    return SinglePassDrawing::draw(inputTexture, fbo,
                                   [&]() -> Shader* { return shaders().colorMatrixShader(); });
}

} // namespace VtRenderLib

// Darkens and desaturates the picture outside a circle around the recorded cursor ("CursorSpotlight"),
// one pass; the background colour stays the shader's black.
// Made by the effect generator per model effect; rendering thread only.
#pragma once

#include "rendering/effects/POShaderEffect.h"

namespace VtRenderLib {

class POShaderEffectCursorSpotlight : public POShaderEffect {
public:
    explicit POShaderEffectCursorSpotlight(std::shared_ptr<Shaders> shaders)
        : POShaderEffect(std::move(shaders)) {}
    ~POShaderEffectCursorSpotlight() override = default;

    // The picture unchanged when the clip has no recorded cursor; the side effect is not filled.
    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;
};

} // namespace VtRenderLib

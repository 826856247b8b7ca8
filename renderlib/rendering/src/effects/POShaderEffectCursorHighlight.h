// A coloured disc around the recorded cursor ("CursorHilight"), one pass over the picture.
// Made by the effect generator per model effect; rendering thread only.
#pragma once

#include "rendering/effects/POShaderEffect.h"

namespace VtRenderLib {

class POShaderEffectCursorHighlight : public POShaderEffect {
public:
    explicit POShaderEffectCursorHighlight(std::shared_ptr<Shaders> shaders)
        : POShaderEffect(std::move(shaders)) {}
    ~POShaderEffectCursorHighlight() override = default;

    // The picture unchanged when the clip has no recorded cursor; the side effect is not filled.
    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;
};

} // namespace VtRenderLib

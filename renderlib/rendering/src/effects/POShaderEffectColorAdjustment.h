// "ColorAdjustment": the effect's saturation, contrast and brightness, each placed in its catalogue range.
#pragma once

#include "rendering/effects/POShaderEffect.h"

namespace VtRenderLib {

class POShaderEffectColorAdjustment : public POShaderEffect {
public:
    explicit POShaderEffectColorAdjustment(std::shared_ptr<Shaders> shaders)
        : POShaderEffect(std::move(shaders)) {}

    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;
};

} // namespace VtRenderLib

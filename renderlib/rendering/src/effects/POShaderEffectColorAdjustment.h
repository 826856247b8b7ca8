// "ColorAdjustment": the effect's saturation, contrast and brightness, each placed in its catalogue range.
#pragma once

#include "rendering/effects/POShaderEffect.h"

namespace VtRenderLib {

// Saturation, contrast and brightness as places 0 to 1 in their catalogue ranges.
struct ColourAdjustmentPositions {
    float saturation = 0.5f;
    float contrast = 0.5f;
    float brightness = 0.5f;
};

class POShaderEffectColorAdjustment : public POShaderEffect {
public:
    // The effect's values at the clip's own time in ticks. VtRenderLibException when the model
    // effect lacks one of them.
    static ColourAdjustmentPositions
    positionsAt(std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                std::shared_ptr<VtMediaLib::GenericEffect const> const& effect, long long time);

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

// Picks out the recorded front window ("FrontMostWindowHighlight"): its region of the picture
// enlarged about its own centre by the model's zoom over the rest of the picture, dimmed by the
// model's opacity and blurred. Tells the cursor renderer where the window went through the side
// effect. The blur's catalogue maximum is read once per process. Made by the effect generator per
// model effect; rendering thread only.
#pragma once

#include "rendering/effects/POShaderEffect.h"

namespace VtRenderLib {

class POShaderEffectWindowSpotlight : public POShaderEffect {
public:
    explicit POShaderEffectWindowSpotlight(std::shared_ptr<Shaders> shaders)
        : POShaderEffect(std::move(shaders)) {}
    ~POShaderEffectWindowSpotlight() override = default;

    // parametric is the screen recording's (visual) clip.
    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;
};

} // namespace VtRenderLib

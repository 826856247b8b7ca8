// "LeftClickWarp" / "RightClickWarp": a bulge under the cursor that deepens towards the click
// and springs back after it.
#pragma once

#include "rendering/effects/POShaderClickEffect.h"

namespace VtRenderLib {

class POShaderClickEffectWarp : public POShaderClickEffect {
public:
    using POShaderClickEffect::POShaderClickEffect;
    ~POShaderClickEffectWarp() override = default;

    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;
};

} // namespace VtRenderLib

// "LeftClickRipple" / "RightClickRipple": water waves that run out from the click.
#pragma once

#include "rendering/effects/POShaderClickEffect.h"

namespace VtRenderLib {

// Adds only the shader set-up; the choice of clicks, their timing and the pass loop come from the
// base class. The base's trigger option decides which button's clicks are drawn, so one class
// serves both.
class POShaderClickEffectRipple : public POShaderClickEffect {
public:
    using POShaderClickEffect::POShaderClickEffect;
    ~POShaderClickEffectRipple() override = default;

    // Returns inputTexture itself when provider is null; sideEffect is not used.
    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;
};

} // namespace VtRenderLib

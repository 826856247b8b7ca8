// "LeftClickTarget" / "RightClickTarget": a target of a central disc and rings that fades in
// towards the click and out after it.
#pragma once

#include "rendering/effects/POShaderClickEffect.h"

namespace VtRenderLib {

class POShaderClickEffectTarget : public POShaderClickEffect {
public:
    using POShaderClickEffect::POShaderClickEffect;
    ~POShaderClickEffectTarget() override = default;

    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;

    // The outer radius of a target of that many rings of that width.
    static float calcutateTargetRadius(unsigned lineCount, unsigned lineWidth);
};

} // namespace VtRenderLib

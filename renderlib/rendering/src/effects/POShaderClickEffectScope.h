// "LeftClickScope" / "RightClickScope": a telescope sight that spirals in onto the click and
// fades out on it.
#pragma once

#include "rendering/effects/POShaderClickEffect.h"

namespace VtRenderLib {

class POShaderClickEffectScope : public POShaderClickEffect {
public:
    using POShaderClickEffect::POShaderClickEffect;
    ~POShaderClickEffectScope() override = default;

    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;

    // Before the click (p < 0) a point on one turn of a spiral around point, 100 x scale x |p|
    // away; from the click on the point itself. upright: the picture's rows run bottom up.
    static VtMediaLib::Point calcScopeDrawPoint(double progress, double scale, VtMediaLib::Point const& point,
                                                bool upright);
};

} // namespace VtRenderLib

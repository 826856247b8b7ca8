// "Glow": the bright parts of the clip bleed light into their surroundings, beyond the clip's
// edges too. The picture is placed inside a margin for the blur (scaled down when the enlarged
// picture would exceed the render texture size, recorded in the effect parameters), its bright
// pass is blurred at half size, brightened, scaled back and screened over the clip.
#pragma once

#include "rendering/effects/POShaderEffect.h"

namespace VtRenderLib {

class POShaderEffectBloom : public POShaderEffect {
public:
    explicit POShaderEffectBloom(std::shared_ptr<Shaders> shaders) : POShaderEffect(std::move(shaders)) {}

    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;

    // The catalogue's largest glow radius, looked up once per process.
    static double maximumBlur();
};

} // namespace VtRenderLib

// A magnifying lens around the recorded cursor ("CursorMagnify"): the picture enlarged by the
// model's zoom level inside the lens, then the lens's inner shadow and rim over it. The zoom limits
// are the catalogue's, read once per process.
// Made by the effect generator per model effect; rendering thread only.
#pragma once

#include "rendering/effects/POShaderEffect.h"

namespace VtRenderLib {

class POShaderEffectCursorMagnify : public POShaderEffect {
public:
    explicit POShaderEffectCursorMagnify(std::shared_ptr<Shaders> shaders)
        : POShaderEffect(std::move(shaders)) {}
    ~POShaderEffectCursorMagnify() override = default;

    // The picture unchanged when the clip has no recorded cursor; the side effect is not filled.
    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;
};

} // namespace VtRenderLib

// A shader effect that draws with the shader factory's generic program of its shader name (the
// sketch program) at intensity 0.5. No effect name makes one.
#pragma once

#include "rendering/effects/POShaderEffect.h"

#include <map>
#include <string>

namespace VtRenderLib {

class POShaderEffectGeneric : public POShaderEffect {
public:
    explicit POShaderEffectGeneric(std::shared_ptr<Shaders> shaders) : POShaderEffect(std::move(shaders)) {}

    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;

private:
    std::string m_shaderName;
    std::map<std::string, double> m_parameters;
};

} // namespace VtRenderLib

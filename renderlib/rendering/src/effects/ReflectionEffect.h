// "Reflection": a mirrored copy of the clip's picture below the clip, "distance" pixels away,
// fading from the effect's opacity at the edge nearest the clip to nothing at the far edge.
// Drawn every frame; nothing is cached.
#pragma once

#include "rendering/effects/ExoQuadEffect.h"

#include <memory>

namespace VtMediaLib {
class Effect;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class SharedCGLData;

class ReflectionEffect : public ExoQuadEffect {
public:
    ReflectionEffect(std::shared_ptr<VtMediaLib::VisualMedia const> clip,
                     std::shared_ptr<SharedCGLData> shared, std::shared_ptr<VtMediaLib::Effect const> effect);

    bool shouldApplyEffect(VtMediaLib::RationalTime const& time) const override;
    void applyEffectPreRender(long long time, GenericTexture const& texture,
                              TextureCoordinates const& coordinates, double opacity,
                              VtMediaLib::TransformMatrix const& transform,
                              ProjectRenderInfo const& info) override;

private:
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    std::shared_ptr<SharedCGLData> m_shared;
    std::shared_ptr<VtMediaLib::Effect const> m_effect;
};

} // namespace VtRenderLib

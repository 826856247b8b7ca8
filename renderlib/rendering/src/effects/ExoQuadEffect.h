// An effect of a visual clip that is drawn outside the clip's own quad, before it (the drop
// shadow and the reflection). Made and kept by the clip renderer's ExoQuadEffectManager; drawn by
// the quad drawing on the rendering thread with the shared context current.
#pragma once

namespace VtMediaLib {
class RationalTime;
class TransformMatrix;
} // namespace VtMediaLib

namespace VtRenderLib {

class GenericTexture;
class ProjectRenderInfo;
class TextureCoordinates;

class ExoQuadEffect {
public:
    virtual ~ExoQuadEffect() = default;

    // Whether the effect is active at the clip's parameter time.
    virtual bool shouldApplyEffect(VtMediaLib::RationalTime const& time) const = 0;
    // time: the clip's own time in ticks; texture and coordinates: the clip's picture after its
    // shader passes; opacity: the clip's opacity at that time; transform: the clip's model transform.
    virtual void applyEffectPreRender(long long time, GenericTexture const& texture,
                                      TextureCoordinates const& coordinates, double opacity,
                                      VtMediaLib::TransformMatrix const& transform,
                                      ProjectRenderInfo const& info) = 0;
    virtual void applyEffectPostRender(long long time, GenericTexture const& texture,
                                       TextureCoordinates const& coordinates, double opacity,
                                       VtMediaLib::TransformMatrix const& transform,
                                       ProjectRenderInfo const& info) {}
    // The clip's picture source changed.
    virtual void effectSourceUpdated() {}
};

} // namespace VtRenderLib

// "DropShadow": a blurred silhouette of the clip's picture in the effect's colour, drawn behind
// the clip at "offset" pixels in the direction "angle". The silhouette is kept in a framebuffer
// of its own and made anew only when its blur or colour, the clip's opacity or picture size, or
// the picture source changed (every frame for a chroma-keyed clip). Drawn on the rendering thread;
// the watchers are told of model changes under the project's write lock.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/effects/ExoQuadEffect.h"

#include <array>
#include <memory>

namespace VtMediaLib {
class Effect;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class FBOContext;
class SharedCGLData;
template <class T> class GenericTemporalParameterObserver;

class DropShadowEffect : public ExoQuadEffect {
public:
    DropShadowEffect(std::shared_ptr<VtMediaLib::VisualMedia const> clip,
                     std::shared_ptr<SharedCGLData> shared, std::shared_ptr<VtMediaLib::Effect const> effect);
    ~DropShadowEffect() override;

    bool shouldApplyEffect(VtMediaLib::RationalTime const& time) const override;
    void applyEffectPreRender(long long time, GenericTexture const& texture,
                              TextureCoordinates const& coordinates, double opacity,
                              VtMediaLib::TransformMatrix const& transform,
                              ProjectRenderInfo const& info) override;
    void effectSourceUpdated() override { m_regenerate = true; }

    // The clip changed: a chroma-keyed clip had its shadow made anew; whether it still is keyed.
    void mediaChanged(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip);
    // Remembers the coordinates and opacity when the answer is yes.
    bool shouldRegenerateDropShadowTexture(long long time, TextureCoordinates const& coordinates,
                                           float opacity);
    // False, drawing nothing, for a texture with a zero side.
    bool regenerateDropShadowTexture(long long time, GenericTexture const& texture);
    bool effectParametersChanged(long long time);

    // The cached silhouette and how many clip pixels one of its pixels covers.
    std::shared_ptr<FBOContext> const& shadowFBO() const { return m_shadowFBO; }
    float textureScale() const { return m_textureScale; }

private:
    class ClipWatcher;

    bool m_regenerate = true;
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    std::shared_ptr<SharedCGLData> m_shared;
    std::shared_ptr<VtMediaLib::Effect const> m_effect;
    std::shared_ptr<FBOContext> m_shadowFBO;
    float m_textureScale = 1.0f;
    float m_lastOpacity = -1.0f;
    TextureCoordinates m_lastCoordinates;
    // Blur, red, green, blue.
    std::array<std::unique_ptr<GenericTemporalParameterObserver<double>>, 4> m_watchers;
    std::unique_ptr<ClipWatcher> m_clipWatcher;
    bool m_chromaKeyed = false;
};

} // namespace VtRenderLib

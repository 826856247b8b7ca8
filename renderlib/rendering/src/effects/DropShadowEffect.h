// "DropShadow": a blurred silhouette of the clip's picture in the effect's colour, drawn behind
// the clip at "offset" pixels in the direction "angle". The silhouette is kept in a framebuffer
// of its own and made anew only when its blur or colour, the clip's opacity or picture size, or
// the picture source changed (every frame for a chroma-keyed clip). Where the frame lets it, the
// silhouette is made after the project's read lock has gone, from a copy of the picture and the
// values read under the lock, and the frame is drawn again with it; a frame shown as it is drawn
// draws the silhouette made before and leaves the new one to the next frame. Drawn on the rendering
// thread; the watchers are told of model changes under the project's write lock.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/effects/ExoQuadEffect.h"
#include "rendering/gl/OpenGL.h"

#include <array>
#include <memory>

namespace VtMediaLib {
class Effect;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class DeferredDrawing;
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
    // Leaves the making of the silhouette from the picture as it is now to `later`; false, leaving
    // nothing, where it cannot (a texture with a zero side, or one that cannot be copied).
    bool deferDropShadowTexture(long long time, GenericTexture const& texture, DeferredDrawing& later);
    bool effectParametersChanged(long long time);

    // The cached silhouette and how many clip pixels one of its pixels covers.
    std::shared_ptr<FBOContext> const& shadowFBO() const { return m_silhouette->fbo; }
    float textureScale() const { return m_silhouette->textureScale; }

private:
    class ClipWatcher;
    class PictureCopy;

    // What making the silhouette draws from, read from the model at the frame's time.
    struct Shape {
        double red = 0, green = 0, blue = 0, alpha = 0, blur = 0;
    };
    // What making the silhouette draws into; shared with drawing put off until after the frame,
    // which may outlive the effect. Rendering thread only.
    struct Silhouette {
        std::shared_ptr<FBOContext> fbo;
        float textureScale = 1.0f;
        // Put off and not made yet: the next frame makes it, whatever else changed.
        bool owed = false;
    };

    Shape shapeAt(long long time) const;
    // Draws from the rectangle texture's lower left width x height texels, with no read of the model.
    static void makeSilhouette(Shape const& shape, GLuint source, unsigned width, unsigned height,
                               SharedCGLData& shared, Silhouette& silhouette);

    bool m_regenerate = true;
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    std::shared_ptr<SharedCGLData> m_shared;
    std::shared_ptr<VtMediaLib::Effect const> m_effect;
    std::shared_ptr<Silhouette> m_silhouette;
    float m_lastOpacity = -1.0f;
    TextureCoordinates m_lastCoordinates;
    // Blur, red, green, blue.
    std::array<std::unique_ptr<GenericTemporalParameterObserver<double>>, 4> m_watchers;
    std::unique_ptr<ClipWatcher> m_clipWatcher;
    bool m_chromaKeyed = false;
};

} // namespace VtRenderLib

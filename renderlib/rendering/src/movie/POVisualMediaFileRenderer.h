// The work of a file-backed visual clip's render object (movies, screen recordings and bitmap
// images): the clip's picture taken from the file at a media time through the track's shared
// texture extractor, cropped, run through the clip's filter effects and drawn as the clip's quad
// with its transform, opacity, shadows and reflections; for screen recordings the recorded cursor
// over it. It follows the clip's source (a notification re-synchronises at the next render) and
// its crop. M is the clip class, S its screen-recording subclass, whose clips get a cursor.
// Made and destroyed on the main thread; init, render, textureAtTime and prepareToExitRendering
// on the render thread with the drawing context locked and current. The model's notifications
// only set flags that the next render reads.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/RationalTime.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/SubObserver.h"
#include "rendering/core/TextureExtractorCache.h"
#include "rendering/effects/VisualEffectCursorSideEffects.h"

#include <atomic>
#include <memory>
#include <optional>

namespace VtMediaLib {
class Source;
} // namespace VtMediaLib

namespace VtRenderLib {

namespace POVisualMediaUtil {
class HeldBackClear;
}

class ExoQuadEffectManager;
class GenericTexture;
class POCursorRenderer;
class SharedCGLData;
class VisualEffectRenderer;
class VisualTrackCachedData;

template <class M, class S> class POVisualMediaFileRenderer : public VtMediaLib::Observer {
public:
    POVisualMediaFileRenderer(std::shared_ptr<M const> clip, std::shared_ptr<SharedCGLData> sharedData,
                              std::shared_ptr<VisualTrackCachedData> trackData);
    ~POVisualMediaFileRenderer() override;
    POVisualMediaFileRenderer(POVisualMediaFileRenderer const&) = delete;
    POVisualMediaFileRenderer& operator=(POVisualMediaFileRenderer const&) = delete;

    // Follows the clip's source, makes the cursor renderer of a screen recording and takes the
    // file's extractor. Throws what opening the file throws.
    void init();
    void syncWithSource();
    // Draws the picture of the file at mediaTime for the clip at clipTime; nothing while the
    // source is offline or the crop leaves no pixels.
    void render(long long clipTime, VtMediaLib::RationalTime const& mediaTime, ProjectRenderInfo const& info);
    // The uncropped picture at the clip time, wrapping the extractor's texture; empty offline.
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime);
    void prepareToExitRendering();
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad, long long clipTime) const;

    void sourceChanged(std::shared_ptr<VtMediaLib::Source const> const& source);
    // A component of the clip's crop changed.
    void observerUpdate() override;

    std::shared_ptr<M const> const& clip() const { return m_clip; }
    // The decoded picture's size relative to the clip's media size, 1 at most.
    double textureScale() const { return m_textureScale; }
    bool isOffline() const { return m_offline; }
    // Whether the recorded cursor is drawn over the picture (screen recordings).
    bool drawsCursor() const { return m_cursorRenderer != nullptr; }
    // Whether the picture is drawn as the file gives it at the clip time: online, decoded at the
    // clip's own size, no effect, no crop, opacity 1, and a transform (after edge modifications)
    // that leaves every pixel where it is, so that a w x h canvas shows exactly the file's picture.
    bool drawsFilePictureAsItIs(long long clipTime, int canvasWidth, int canvasHeight) const;
    // Whether that picture is also opaque everywhere, so that it hides whatever lies beneath it.
    bool coversCanvasOpaquely(long long clipTime, int canvasWidth, int canvasHeight) const;
    // The window pixels the clip's picture takes at the clip time, when nothing it draws goes beyond
    // them: no filter effect (a device frame draws around the picture), no shadow or reflection, no
    // recorded cursor.
    std::optional<VtMediaLib::Quad> drawnWindowQuad(long long clipTime, ProjectRenderInfo const& info) const;
    // The framebuffer's clear that the next render settles before it draws, or drops where it
    // writes the picture over every pixel; for the first thing drawn after the clear. Not owned.
    void holdBackClearForNextRender(POVisualMediaUtil::HeldBackClear* clear) { m_heldBackClear = clear; }

private:
    bool sourceIsOnline() const;

    std::shared_ptr<M const> m_clip;
    std::shared_ptr<VisualEffectRenderer> m_effectRenderer;
    std::unique_ptr<ExoQuadEffectManager> m_exoQuadEffectManager;
    std::shared_ptr<POCursorRenderer> m_cursorRenderer;
    std::shared_ptr<SharedCGLData> m_sharedData;
    std::shared_ptr<VisualTrackCachedData> m_trackData;
    std::unique_ptr<SubObserver<POVisualMediaFileRenderer, VtMediaLib::Source const>> m_sourceObserver;
    std::shared_ptr<TextureExtractorCache::ScopedRefCountedTextureExtractor> m_textureExtractor;
    bool m_offline = true;
    std::atomic<bool> m_resyncPending{false};
    std::atomic<bool> m_cropChanged{false};
    double m_textureScale = 1.0;
    VisualEffectCursorSideEffects m_lastCursorSideEffects;
    POVisualMediaUtil::HeldBackClear* m_heldBackClear = nullptr;
};

} // namespace VtRenderLib

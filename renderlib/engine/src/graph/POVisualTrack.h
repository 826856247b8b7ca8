// The visual render track of one track of a render mixer: one render object per visual clip of the
// track, built as clips arrive and dropped as they leave (it observes the track), and at render
// time the clip under the playhead drawn by its render object. Built and kept in step on the main
// thread; drawn on the render thread under the project's read lock and the context lock.
#pragma once

#include "rendering/core/ProjectRenderInfo.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Track;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class FBOContext;
class POVisualMedia;
class SharedCGLData;
class TextureExtractorCache;

// A clip a track shows: its render object (empty for a clip drawn without one) and the clip time.
struct ShownClip {
    bool anything = false;
    std::shared_ptr<POVisualMedia> object;
    long long clipTime = 0;
};

class POVisualTrack {
public:
    // Observing and synchronised; the caller owns the result. A render object that cannot be made
    // throws out of here, the half-made track destroyed. The track's clips take their files' pictures
    // from `pictures`, shared with the graph's other tracks; without it, from a cache of the track's own.
    static POVisualTrack* create(std::shared_ptr<VtMediaLib::Track const> track,
                                 std::shared_ptr<SharedCGLData> shared,
                                 std::shared_ptr<TextureExtractorCache> pictures = nullptr);
    virtual ~POVisualTrack();
    POVisualTrack(POVisualTrack const&) = delete;
    POVisualTrack& operator=(POVisualTrack const&) = delete;

    // Synchronises with the track's clips.
    void init();
    // time: ticks of the track. Draws at most the one clip whose range holds the time.
    void render(long long time, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info);
    void prepareToExitRendering();
    // What the track shows at the time (ticks of the track); anything false for no clip or sound alone.
    ShownClip shownAt(long long time) const;
    // Whether what the track draws at the time hides everything beneath it on a w x h canvas.
    bool coversCanvasAt(long long time, int canvasWidth, int canvasHeight) const;
    // Empty when the clip is not visual or has no render object on this track.
    std::shared_ptr<POVisualMedia>
    findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) const;
    std::shared_ptr<POVisualMedia>
    findPOVisualMediaforVMedia(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip) const;

    class POVisualTrackImpl;

private:
    explicit POVisualTrack(std::shared_ptr<POVisualTrackImpl> impl);

    std::shared_ptr<POVisualTrackImpl> m_impl;
};

} // namespace VtRenderLib

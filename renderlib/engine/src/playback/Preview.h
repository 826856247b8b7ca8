// The preview renderer as the editor sees it: playback control, post-renderers, frames and clip
// pictures on request, hit tests and the lookup of render objects, beside the render parameters
// it inherits. Implemented by the preview renderer; the defaults below serve renderers that have
// no render graph to ask. The editor calls it on the main thread.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Project;
} // namespace VtMediaLib

namespace VtRenderLib {

class CPBitmap;
class POVisualMedia;
class PostRenderer;
class RenderQueue;
class SharedPlayheadData;
class SharedPlayState;

class Preview : public ProjectRenderInfo {
public:
    Preview(std::shared_ptr<VtMediaLib::Project const> project, std::shared_ptr<SharedPlayheadData> playhead,
            std::shared_ptr<SharedPlayState> playState)
        : m_project(std::move(project)), m_playhead(std::move(playhead)), m_playState(std::move(playState)) {}
    ~Preview() override = default;

    virtual bool isPlaying() = 0;
    virtual float playRate() = 0;
    virtual void play(float rate) = 0;
    virtual void stop() = 0;
    virtual void seekTo(long long time) = 0;
    virtual void addPostRenderer(std::shared_ptr<PostRenderer> const& renderer) = 0;
    virtual void removePostRenderer(std::shared_ptr<PostRenderer> const& renderer) = 0;
    // From 0 (transparent) to 1 at the point of the clip.
    virtual double mediaOpacityAtPt(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                    VtMediaLib::Point const& point, long long time) const {
        return 1.0;
    }
    virtual void setDraggingOverPreview(bool dragging) {}
    // renderData: whether captions are drawn into the frame; upright: the grabber's row order.
    virtual std::unique_ptr<CPBitmap> createFrameAtTime(long long time, unsigned width, unsigned height,
                                                        bool renderData, bool upright) = 0;
    virtual std::unique_ptr<CPBitmap> mediaImageAtTime(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                       long long time, unsigned width, unsigned height,
                                                       bool flip) = 0;
    virtual VtMediaLib::Quad hitTestQuadForMediaAtTime(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                       VtMediaLib::Quad const& quad, long long time) const {
        return quad;
    }
    virtual std::shared_ptr<POVisualMedia>
    findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return nullptr;
    }
    virtual std::shared_ptr<RenderQueue> renderQueue() = 0;
    // The editor's own flag; the renderer never reads it.
    virtual void setDidChangePlayhead(bool changed) { m_didChangePlayhead = changed; }
    virtual bool didChangePlayhead() const { return m_didChangePlayhead; }

    std::shared_ptr<VtMediaLib::Project const> const& project() const { return m_project; }
    std::shared_ptr<SharedPlayheadData> const& playhead() const { return m_playhead; }
    std::shared_ptr<SharedPlayState> const& playState() const { return m_playState; }

private:
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<SharedPlayheadData> m_playhead;
    std::shared_ptr<SharedPlayState> m_playState;
    bool m_didChangePlayhead = false;
};

} // namespace VtRenderLib

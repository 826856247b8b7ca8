// The parameters of one render, handed to every renderer: screen pixels per canvas pixel, the
// canvas centre's displacement from the viewport centre, the viewport, the timeline drawn and how
// many pixels of the framebuffer make one unit of the viewport (1 but on a scaled screen, where the
// on-screen preview draws its frame in the screen's own pixels and hands its overlays the viewport in
// the view's points), and where the preview lets drawing that reads nothing of the project wait for
// the project's lock to go (none: everything is drawn as the frame is).
// Base of the preview and of the frame grabbers; used on the render thread.
#pragma once

#include "medialib/datatypes/Rect.h"

#include <memory>

namespace VtMediaLib {
class Timeline;
}

namespace VtRenderLib {

class DeferredDrawing;

class ProjectRenderInfo {
public:
    // Scale 1, no offsets, an empty viewport and no timeline.
    ProjectRenderInfo() = default;
    ProjectRenderInfo(std::shared_ptr<VtMediaLib::Timeline const> timeline, double scale, int offsetX,
                      int offsetY, VtMediaLib::Rect<int> const& viewport)
        : m_scale(scale), m_offsetX(offsetX), m_offsetY(offsetY), m_viewport(viewport),
          m_timeline(std::move(timeline)) {}
    virtual ~ProjectRenderInfo() = default;

    virtual void setScale(double scale) { m_scale = scale; }
    virtual double scale() const { return m_scale; }
    virtual void setOffsetX(int offsetX) { m_offsetX = offsetX; }
    virtual int offsetX() const { return m_offsetX; }
    virtual void setOffsetY(int offsetY) { m_offsetY = offsetY; }
    virtual int offsetY() const { return m_offsetY; }
    virtual void setViewport(VtMediaLib::Rect<int> const& viewport) { m_viewport = viewport; }
    virtual VtMediaLib::Rect<int> viewport() const { return m_viewport; }
    virtual void setTimeline(std::shared_ptr<VtMediaLib::Timeline const> timeline) {
        m_timeline = std::move(timeline);
    }
    virtual std::shared_ptr<VtMediaLib::Timeline const> timeline() const { return m_timeline; }
    virtual void setPixelsPerPoint(double pixels) { m_pixelsPerPoint = pixels; }
    virtual double pixelsPerPoint() const { return m_pixelsPerPoint; }
    virtual void setDeferredDrawing(std::shared_ptr<DeferredDrawing> later) { m_deferred = std::move(later); }
    virtual std::shared_ptr<DeferredDrawing> const& deferredDrawing() const { return m_deferred; }

private:
    double m_scale = 1.0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    VtMediaLib::Rect<int> m_viewport;
    double m_pixelsPerPoint = 1.0;
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    std::shared_ptr<DeferredDrawing> m_deferred;
};

} // namespace VtRenderLib

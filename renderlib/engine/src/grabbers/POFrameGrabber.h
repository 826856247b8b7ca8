// Renders whole frames of a project's render graph into its own framebuffer and reads them back
// into a caller's bitmap: the QuickTime export's frames and the preview's thumbnails. imageAtTime
// takes the project's read lock and the context's lock itself, so any one thread may call it.
#pragma once

#include "engine/grabbers/FrameGrabber.h"
#include "engine/grabbers/FrameGrabberContext.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <memory>

namespace VtRenderLib {

class POTimeline;

class POFrameGrabber : public FrameGrabber, public ProjectRenderInfo {
public:
    // Throws what the context's init throws.
    static std::shared_ptr<POFrameGrabber> create(std::shared_ptr<POTimeline> timeline, unsigned width,
                                                  unsigned height);
    ~POFrameGrabber() override;

    void imageAtTime(std::int64_t time, CPBitmap* bitmap, bool upright) override;
    unsigned width() const override { return m_context->width(); }
    unsigned height() const override { return m_context->height(); }
    double scale() const override;

private:
    POFrameGrabber(std::shared_ptr<POTimeline> timeline, unsigned width, unsigned height);

    std::shared_ptr<POTimeline> m_timeline;
    std::shared_ptr<FrameGrabberContext> m_context;
};

} // namespace VtRenderLib

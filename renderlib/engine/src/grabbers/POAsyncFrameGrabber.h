// A frame grabber that reads frame n back through one of two pixel-pack buffers while frame n + 1
// renders into the other. It takes no lock: the caller holds the context locked and current with
// the framebuffer bound for the whole run of grabs, on one thread.
#pragma once

#include "engine/grabbers/AsyncFrameGrabber.h"
#include "engine/grabbers/FrameGrabberContext.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <memory>
#include <set>

namespace VtRenderLib {

class POTimeline;

class POAsyncFrameGrabber : public AsyncFrameGrabber, public ProjectRenderInfo {
public:
    static std::shared_ptr<POAsyncFrameGrabber> create(std::shared_ptr<POTimeline> timeline, int width,
                                                       int height);
    ~POAsyncFrameGrabber() override;

    CGLContextObj cglContext() override { return m_context->cglContext(); }
    unsigned fboID() override { return m_context->fboID(); }
    std::uint8_t const* lockAndGrabBuffer(std::int64_t time) override;
    bool setBottomRowFirst(bool bottomRowFirst) override;
    bool grabsInto() const override { return !m_upright || m_readsUpright; }
    bool grabInto(std::int64_t time, std::function<std::uint8_t*()> const& target) override;
    void unlockBuffer() override;
    int width() const override { return static_cast<int>(m_context->width()); }
    int height() const override { return static_cast<int>(m_context->height()); }
    double scale() const override;

    // Frames rendered so far, in order (each render of a frame once).
    std::size_t framesRendered() const { return m_rendered; }

private:
    POAsyncFrameGrabber(std::shared_ptr<POTimeline> timeline, int width, int height);
    void init();
    void startReadback(std::int64_t frame);
    std::uint8_t const* finishReadback(std::int64_t frame);

    std::unique_ptr<FrameGrabberContext> m_context;
    unsigned m_buffers[2] = {0, 0};
    std::set<std::int64_t> m_started;
    std::size_t m_rendered = 0;
    // Rendered upright, so that the read-back rows come bottom row first.
    bool m_upright = false;
    // The driver reads a framebuffer back top row first on request, so that an upright rendering
    // comes out in the order a movie stores its rows.
    bool m_readsUpright = false;
};

} // namespace VtRenderLib

// The rendering core both frame grabbers share: a framebuffer of the output size on the render
// graph's shared context, and the drawing of one whole frame of the graph into it, flipped so that
// read-back rows start with the frame's top row. Owned by its grabber; used on one thread at a time
// with the context locked and current.
#pragma once

#include "rendering/gl/CGL.h"

#include <cstdint>
#include <memory>

namespace VtRenderLib {

class FBOContext;
class POTimeline;

class FrameGrabberContext {
public:
    FrameGrabberContext(std::shared_ptr<POTimeline> timeline, unsigned width, unsigned height);

    // Throws VtRenderLibException "Error FrameGrabberContext::init(): Video mixer doesn't exist" for a
    // project with no picture to draw.
    void init();
    // With the context current and the framebuffer bound.
    void renderFrame(std::int64_t time, bool upright);
    unsigned fboID() const;
    CGLContextObj cglContext() const;
    void bind();
    void unbind();

    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    std::shared_ptr<POTimeline> const& timeline() const { return m_timeline; }

private:
    std::shared_ptr<POTimeline> m_timeline;
    std::shared_ptr<FBOContext> m_framebuffer;
    unsigned m_width;
    unsigned m_height;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

} // namespace VtRenderLib

/*
 * Draws one frame at a time into a framebuffer and copies it into a caller's bitmap as BGRA.
 * imageAtTime does the whole job under its own locks, which are released after the framebuffer
 * binding ends, in reverse order of declaration. Renders are counted under one name, whose
 * statistics are logged and reset when a grabber is destroyed.
 */
#include "engine/grabbers/POFrameGrabber.h"

#include "engine/graph/POTimeline.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/core/PerformanceCounter.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedProjectReadAndCGLContextLock.h"
#include "rendering/gl/OpenGL.h"
#include "vtlog/Log.h"

#include <algorithm>

namespace VtRenderLib {

std::shared_ptr<POFrameGrabber> POFrameGrabber::create(std::shared_ptr<POTimeline> timeline, unsigned width,
                                                       unsigned height) {
    std::shared_ptr<POFrameGrabber> grabber(new POFrameGrabber(std::move(timeline), width, height));
    grabber->m_context->init();
    return grabber;
}

// m_timeline copies the pointer before the context's initializer moves it away; the order in which
// the members are declared ensures that.
POFrameGrabber::POFrameGrabber(std::shared_ptr<POTimeline> timeline, unsigned width, unsigned height)
    : m_timeline(timeline),
      m_context(std::make_shared<FrameGrabberContext>(std::move(timeline), width, height)) {}

// What the grabber rendered goes into the log with it, as the preview's frames do.
POFrameGrabber::~POFrameGrabber() {
    // The name must match the counter in imageAtTime. There may be no manager, and then nothing is
    // logged.
    if (auto const manager = PerformanceCounterManager::globalPerformanceManager())
        manager->logStatisticsAndReset("FrameGrabber_Full_Scene_Render", "      Frames rendered: ");
}

double POFrameGrabber::scale() const {
    return std::min(m_context->scaleX(), m_context->scaleY());
}

void POFrameGrabber::imageAtTime(std::int64_t time, CPBitmap* bitmap, bool upright) {
    ScopedProjectReadAndCGLContextLockAndMakeCurrent current(m_timeline->project(), m_context->cglContext());
    ScopedBindFramebuffer bound(m_context->fboID());
    PerformanceCounter const counter("FrameGrabber_Full_Scene_Render");
    m_context->renderFrame(time, upright);
    // Takes out an error left by the rendering, so that the check after glReadPixels tells of the
    // read.
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        VtLog::warn("Clearing glError hides error ", error, " at VtRenderLib/src/POFrameGrabber");
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The bitmap's size decides how much is read, starting at the framebuffer's lower left corner.
    glReadPixels(0, 0, bitmap->width(), bitmap->height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 bitmap->pixels());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        VtLog::warn("Clearing glError ", error, " at VtRenderLib/src/POFrameGrabber");
        VtLog::error("POFrameGrabber::readbackFrame failed");
    }
}

} // namespace VtRenderLib

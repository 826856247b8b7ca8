/*
 * Draws frames of the render graph into a framebuffer of the output size. init must run before the
 * first renderFrame: it creates the framebuffer, prepares the graph's OpenGL state and works out
 * the scale from project size to output size. It takes the project and context locks itself,
 * whereas renderFrame takes none and relies on the caller having called bind, with unbind to
 * follow when the work is done.
 */
#include "engine/grabbers/FrameGrabberContext.h"

#include "engine/graph/POTimeline.h"
#include "engine/graph/ProjectDimensions.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/GLMatrixSetup.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedProjectReadAndCGLContextLock.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/shaders/SharedCGLData.h"

#include <algorithm>

namespace VtRenderLib {

FrameGrabberContext::FrameGrabberContext(std::shared_ptr<POTimeline> timeline, unsigned width,
                                         unsigned height)
    : m_timeline(std::move(timeline)), m_width(width), m_height(height) {}

void FrameGrabberContext::init() {
    auto const& project = m_timeline->project();
    auto timeline = project->timeline();
    // Either kind of mixer is enough; only a timeline with neither is refused.
    if (!timeline->hasVisualMixer() && !timeline->mixer("UnifiedMixer"))
        throw VtRenderLibException("Error FrameGrabberContext::init(): Video mixer doesn't exist");
    auto const& shared = m_timeline->sharedCGLData();
    {
        ScopedProjectReadAndCGLContextLockAndMakeCurrent current(project, shared->cglContextObj());
        m_framebuffer = std::make_shared<FBOContext>();
        m_framebuffer->init(m_width, m_height, shared->cglContextObj(), shared->cglPixelFormatObj());
        ScopedBindFramebuffer bound(m_framebuffer->fboID());
        m_timeline->initOpenGL();
    }
    // An output of 960 x 540 for a 1920 x 1080 project gives 0.5 on both axes; other proportions
    // give two different scales and stretch the picture.
    m_scaleX = static_cast<double>(static_cast<float>(m_width) /
                                   static_cast<float>(ProjectDimensions::width(project)));
    m_scaleY = static_cast<double>(static_cast<float>(m_height) /
                                   static_cast<float>(ProjectDimensions::height(project)));
}

void FrameGrabberContext::renderFrame(std::int64_t time, bool upright) {
    auto const& project = m_timeline->project();
    int const w = static_cast<int>(m_width);
    int const h = static_cast<int>(m_height);
    glViewport(0, 0, w, h);
    VtMediaLib::Rect<int> viewport(0, 0, w, h);
    GLMatrixSetup::setupProjection(project->timeline(), viewport, time);
    // Odd sizes put the canvas centre between two pixels: move half a pixel back onto the grid.
    if (m_width % 2 == 1)
        glTranslatef(-0.5f, 0.0f, 0.0f);
    if (m_height % 2 == 1)
        glTranslatef(0.0f, -0.5f, 0.0f);
    // A negative vertical scale mirrors the picture. OpenGL reads rows from the bottom up, so the
    // mirrored picture comes back top row first.
    GLMatrixSetup::setupModelview(m_scaleX, upright ? m_scaleY : -m_scaleY, 0, 0);
    // The graph is given one scale for both axes, the smaller: 0.5 and 0.25 give 0.25.
    ProjectRenderInfo info(project->timeline(), std::min(m_scaleX, m_scaleY), 0, 0, viewport);
    m_timeline->renderVideoToCurrentContext(time, m_framebuffer, info);
    // Hands the queued commands to the driver without waiting for the drawing to finish.
    glFlush();
}

unsigned FrameGrabberContext::fboID() const {
    // Before init this is 0, which OpenGL takes as the default framebuffer.
    return m_framebuffer ? m_framebuffer->fboID() : 0;
}

CGLContextObj FrameGrabberContext::cglContext() const {
    return m_timeline->sharedCGLData()->cglContextObj();
}

void FrameGrabberContext::bind() {
    cgl::lockContext(cglContext());
    cgl::setCurrentContext(cglContext());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fboID());
}

// Undoes bind in reverse: the framebuffer is released while the context is still current, since
// OpenGL calls need one, and the lock goes last.
void FrameGrabberContext::unbind() {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    cgl::setCurrentContext(nullptr);
    cgl::unlockContext(cglContext());
}

} // namespace VtRenderLib

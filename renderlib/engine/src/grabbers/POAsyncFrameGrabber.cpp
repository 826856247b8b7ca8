/*
 * Renders timeline frames with OpenGL and hands their BGRA pixels to a caller, either through a
 * mapped pixel-pack buffer or straight into the caller's memory. lockAndGrabBuffer works one frame
 * ahead: frame n goes to buffer n & 1, and the copy of n + 1 has been started by the time n is
 * mapped. Each such grab must be ended by unlockBuffer before the next one, because the next one
 * reads a frame into the buffer still mapped.
 */
#include "engine/grabbers/POAsyncFrameGrabber.h"

#include "engine/graph/POTimeline.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/gl/GLExtensions.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"

#include <algorithm>

namespace VtRenderLib {

std::shared_ptr<POAsyncFrameGrabber> POAsyncFrameGrabber::create(std::shared_ptr<POTimeline> timeline,
                                                                 int width, int height) {
    std::shared_ptr<POAsyncFrameGrabber> grabber(new POAsyncFrameGrabber(std::move(timeline), width, height));
    grabber->init();
    return grabber;
}

POAsyncFrameGrabber::POAsyncFrameGrabber(std::shared_ptr<POTimeline> timeline, int width, int height)
    : m_context(std::make_unique<FrameGrabberContext>(std::move(timeline), static_cast<unsigned>(width),
                                                      static_cast<unsigned>(height))) {}

POAsyncFrameGrabber::~POAsyncFrameGrabber() {
    // Zero when init failed before making the buffers; then there is nothing to delete.
    if (m_buffers[0]) {
        ScopedCglContextLockAndMakeCurrent current(m_context->cglContext());
        glDeleteBuffers(2, m_buffers);
    }
}

void POAsyncFrameGrabber::init() {
    m_context->init();
    ScopedCglContextLockAndMakeCurrent current(m_context->cglContext());
    ScopedBindFramebuffer bound(m_context->fboID());
    glGenBuffers(2, m_buffers);
    for (unsigned buffer : m_buffers) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        // The cast comes first so that the product is formed in the pointer-sized type; 1920 by
        // 1080 takes 8,294,400 bytes.
        glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(m_context->width()) * m_context->height() * 4, nullptr,
                     GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    m_readsUpright = currentContextHasExtension("GL_MESA_pack_invert");
}

double POAsyncFrameGrabber::scale() const {
    return std::min(m_context->scaleX(), m_context->scaleY());
}

void POAsyncFrameGrabber::startReadback(std::int64_t frame) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffers[frame & 1]);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, GLsizei(m_context->width()), GLsizei(m_context->height()), GL_BGRA, GL_UNSIGNED_BYTE,
                 nullptr);
    m_started.insert(frame);
}

std::uint8_t const* POAsyncFrameGrabber::finishReadback(std::int64_t frame) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffers[frame & 1]);
    // Mapping waits until the copy is complete. The buffer stays bound, which unlockBuffer relies
    // on: it unmaps whatever is bound to the target.
    auto const* pixels = static_cast<std::uint8_t const*>(glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY));
    m_started.erase(frame);
    return pixels;
}

std::uint8_t const* POAsyncFrameGrabber::lockAndGrabBuffer(std::int64_t time) {
    // Grabbing 0, 1 and 2 renders 0 and 1 in the first call, then only 2, then only 3.
    if (!m_started.count(time)) {
        m_context->renderFrame(time, m_upright);
        ++m_rendered;
        startReadback(time);
    }
    // The next frame renders and copies into the other buffer while the caller works on this one.
    m_context->renderFrame(time + 1, m_upright);
    ++m_rendered;
    startReadback(time + 1);
    return finishReadback(time);
}

// Returns the order in force, which may differ from the one asked for. After the first
// lockAndGrabBuffer it stays fixed, since the frame read ahead remains in m_started.
bool POAsyncFrameGrabber::setBottomRowFirst(bool bottomRowFirst) {
    // A frame already read back keeps the order it was rendered in.
    if (m_started.empty())
        m_upright = bottomRowFirst;
    return m_upright;
}

bool POAsyncFrameGrabber::grabInto(std::int64_t time, std::function<std::uint8_t*()> const& target) {
    m_context->renderFrame(time, m_upright);
    ++m_rendered;
    // Asked for only once the frame is rendered; on null the frame is given up, though it still
    // counts as rendered.
    std::uint8_t* const pixels = target();
    if (!pixels)
        return false;
    // Upright, the framebuffer's rows run bottom to top; the driver turns them while it reads.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (m_upright)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, GLsizei(m_context->width()), GLsizei(m_context->height()), GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels);
    // The inversion is context state and would turn later reads too, so it is set for this one
    // read alone.
    if (m_upright)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    return true;
}

void POAsyncFrameGrabber::unlockBuffer() {
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

} // namespace VtRenderLib

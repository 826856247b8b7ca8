/*
 * Runs the added post renderers, then reads the framebuffer back into memory and hands the newest
 * frame to whoever calls `takeFrame`. Frames rotate between a ready and a spare slot under one
 * mutex, so pixel buffers are reused. After a notification no further one is sent until
 * `takeFrame` is called.
 */
#include "editor/cocoa/preview/PreviewFrameReader.h"

#include "vtlog/Log.h"

namespace VtEditor {

void PreviewFrameReader::setFrameReadyNotifier(std::function<void()> notifier) {
    std::lock_guard<std::mutex> const lock(m_framesMutex);
    m_notifier = std::move(notifier);
}

// Takes no lock, so it must not overlap with `render`, which reads these three values.
void PreviewFrameReader::setFramebuffer(GLuint framebuffer, int width, int height) {
    m_framebuffer = framebuffer;
    m_width = width;
    m_height = height;
}

void PreviewFrameReader::addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer) {
    std::lock_guard<std::mutex> const lock(m_renderersMutex);
    m_laterRenderers.push_back(renderer);
}

void PreviewFrameReader::removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer) {
    std::lock_guard<std::mutex> const lock(m_renderersMutex);
    m_laterRenderers.remove(renderer);
}

std::shared_ptr<PreviewFrameReader::Frame> PreviewFrameReader::spareFrame() {
    std::lock_guard<std::mutex> const lock(m_framesMutex);
    std::shared_ptr<Frame> frame = std::move(m_spare);
    return frame ? frame : std::make_shared<Frame>();
}

void PreviewFrameReader::render(long long time, VtRenderLib::ProjectRenderInfo const& info) {
    {
        // The lock is held while the renderers draw: one that adds or removes a renderer from its
        // `render` would deadlock.
        std::lock_guard<std::mutex> const lock(m_renderersMutex);
        for (auto const& renderer : m_laterRenderers)
            renderer->render(time, info);
    }
    if (m_framebuffer == 0 || m_width <= 0 || m_height <= 0)
        return;
    std::shared_ptr<Frame> frame = spareFrame();
    frame->width = m_width;
    frame->height = m_height;
    frame->time = time;
    frame->pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    // An error the drawing left is the drawing's to report; it must not be taken for the read's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previous);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // This format packs each pixel as 0xAARRGGBB, and OpenGL delivers the bottom row first.
    glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, frame->pixels.data());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previous));
    if (GLenum const error = glGetError(); error != GL_NO_ERROR) {
        VtLog::warn("PreviewFrameReader: reading the frame back failed with OpenGL error ", error);
        return;
    }
    ++m_framesRead;
    std::function<void()> notify;
    {
        std::lock_guard<std::mutex> const lock(m_framesMutex);
        // A frame the main thread never took is overwritten by this newer one.
        if (m_ready && !m_spare)
            m_spare = std::move(m_ready);
        m_ready = std::move(frame);
        // Three frames read before the main thread reacts cause one notification, and it then
        // takes the third. The notifier must not call `takeFrame` directly, as the mutex is
        // already held.
        if (!m_told && m_notifier) {
            m_told = true;
            // Posting under the lock: the receiver cannot clear the notifier and go meanwhile.
            m_notifier();
        }
    }
}

std::shared_ptr<PreviewFrameReader::Frame> PreviewFrameReader::takeFrame(std::shared_ptr<Frame> shown) {
    std::lock_guard<std::mutex> const lock(m_framesMutex);
    m_told = false;
    if (!m_ready)
        return nullptr;
    // The frame shown until now becomes the next buffer to fill, so the caller must have stopped
    // using it.
    if (shown && !m_spare)
        m_spare = std::move(shown);
    return std::move(m_ready);
}

} // namespace VtEditor

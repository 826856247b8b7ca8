/*
 * Copies each drawn preview frame from the framebuffer into memory and passes it between two
 * threads through a ready slot and a spare slot. `render` records what was drawn, `finishFrame`
 * consumes that record, reads the pixels and publishes them, and `takeFrame` empties the ready
 * slot and returns the previously shown frame as the next spare. One mutex guards the list of
 * later renderers, the other the slots, the notifier and the told flag; no method here holds both
 * at once.
 */
#include "editor/qt/preview/PreviewFrameReader.h"

#include "rendering/gl/GLExtensions.h"
#include "vtlog/Log.h"

#include <cstring>
#include <utility>

namespace VtEditor {

// Shares the lock under which `finishFrame` calls the notifier, so once this returns the old
// notifier is not running and will not be called again. A notifier that called back into this
// object's frame methods directly would deadlock, as the mutex is not recursive.
void PreviewFrameReader::setFrameReadyNotifier(std::function<void()> notifier) {
    std::lock_guard<std::mutex> const lock(m_framesMutex);
    m_notifier = std::move(notifier);
}

void PreviewFrameReader::setFramebuffer(GLuint framebuffer, int width, int height) {
    m_framebuffer = framebuffer;
    m_width = width;
    m_height = height;
}

void PreviewFrameReader::addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer) {
    std::lock_guard<std::mutex> const lock(m_renderersMutex);
    m_laterRenderers.push_back(renderer);
}

// Removes every entry holding this pointer; an unknown one changes nothing. It waits for a drawing
// pass over the list to end.
void PreviewFrameReader::removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer) {
    std::lock_guard<std::mutex> const lock(m_renderersMutex);
    m_laterRenderers.remove(renderer);
}

// Moving out of `m_spare` leaves it null, so a frame is never handed out twice. A reused frame
// keeps its vector's capacity.
std::shared_ptr<PreviewFrameReader::Frame> PreviewFrameReader::spareFrame() {
    std::lock_guard<std::mutex> const lock(m_framesMutex);
    std::shared_ptr<Frame> frame = std::move(m_spare);
    return frame ? frame : std::make_shared<Frame>();
}

void PreviewFrameReader::render(long long time, VtRenderLib::ProjectRenderInfo const& info) {
    {
        std::lock_guard<std::mutex> const lock(m_renderersMutex);
        for (auto const& renderer : m_laterRenderers)
            renderer->render(time, info);
    }
    m_drawn = Drawn{time, info.pixelsPerPoint()};
}

void PreviewFrameReader::finishFrame() {
    {
        std::lock_guard<std::mutex> const lock(m_renderersMutex);
        for (auto const& renderer : m_laterRenderers)
            renderer->finishFrame();
    }
    // The record is cleared even when the next test returns early, so a frame is never read late
    // or twice.
    std::optional<Drawn> const drawn = std::exchange(m_drawn, std::nullopt);
    if (!drawn || m_framebuffer == 0 || m_width <= 0 || m_height <= 0)
        return;
    std::shared_ptr<Frame> frame = spareFrame();
    frame->width = m_width;
    frame->height = m_height;
    frame->pixelsPerPoint = drawn->pixelsPerPoint;
    frame->time = drawn->time;
    std::size_t const rowPixels = static_cast<std::size_t>(m_width);
    std::size_t const pixels = rowPixels * static_cast<std::size_t>(m_height);
    frame->pixels.resize(pixels);
    // OpenGL's rows run bottom first; a painter blits rows top first at full speed. Mesa writes them
    // top first as it reads, which spares the frame a second pass through memory.
    if (!m_readsTopFirst)
        m_readsTopFirst = VtRenderLib::currentContextHasExtension("GL_MESA_pack_invert");
    bool const topFirst = *m_readsTopFirst;
    if (!topFirst)
        m_rowsBottomFirst.resize(pixels);
    // An error the drawing left is the drawing's to report; it must not be taken for the read's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // The previous binding is put back after the read, so later drawing still goes to its own
    // target.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previous);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (topFirst)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    // This format packs each pixel as one 32-bit word with alpha on top, whatever the byte order:
    // opaque red reads as 0xFFFF0000. Rows of four-byte pixels need no padding at alignment 4, so
    // they lie back to back.
    glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 topFirst ? frame->pixels.data() : m_rowsBottomFirst.data());
    if (topFirst)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previous));
    // On failure the new frame is dropped and the ready slot stays as it was.
    if (GLenum const error = glGetError(); error != GL_NO_ERROR) {
        VtLog::warn("PreviewFrameReader: reading the frame back failed with OpenGL error ", error);
        return;
    }
    // With three rows, source row 0 lands in row 2 and row 1 stays in the middle.
    if (!topFirst) {
        for (int row = 0; row < m_height; ++row)
            std::memcpy(frame->pixels.data() + static_cast<std::size_t>(m_height - 1 - row) * rowPixels,
                        m_rowsBottomFirst.data() + static_cast<std::size_t>(row) * rowPixels,
                        rowPixels * sizeof(std::uint32_t));
    }
    std::function<void()> notify;
    {
        std::lock_guard<std::mutex> const lock(m_framesMutex);
        // A frame the main thread never took is overwritten by this newer one.
        if (m_ready && !m_spare)
            m_spare = std::move(m_ready);
        m_ready = std::move(frame);
        // One notice covers all frames published until `takeFrame` clears the flag.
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
    // With nothing ready, `shown` is not kept as a spare; this call just releases its reference.
    if (!m_ready)
        return nullptr;
    if (shown && !m_spare)
        m_spare = std::move(shown);
    return std::move(m_ready);
}

} // namespace VtEditor

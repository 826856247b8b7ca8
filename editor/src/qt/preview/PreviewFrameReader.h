// The last drawing step of every preview frame: on the render thread, after the canvas overlays and
// any post-renderer added later (which it runs itself, in the order they came, so that nothing can
// be drawn after the read), it reads the view's framebuffer back into memory as the frame finishes,
// with the project let go, and hands the frame, with the playhead time it shows, to the main thread. Frames
// are recycled: the render thread fills a spare while the main thread shows another, so no frame is allocated
// once sizes settle. The view owns it (shared with the preview, which calls `render`); `render` runs on the
// render thread with the context locked and current, everything else on the main thread.
#pragma once

#include "engine/playback/PostRenderer.h"
#include "rendering/gl/OpenGL.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace VtEditor {

class PreviewFrameReader : public VtRenderLib::PostRenderer {
public:
    // Rows top first; each pixel 0xAARRGGBB.
    struct Frame {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
        // Pixels per point of the view it was drawn for.
        double pixelsPerPoint = 1.0;
        long long time = 0;
    };

    PreviewFrameReader() = default;

    // Called on the render thread when a frame is waiting and the main thread has not been told yet;
    // it must only post to the main thread. Cleared (empty) before the receiver goes.
    void setFrameReadyNotifier(std::function<void()> notifier);
    // The framebuffer to read and its size in pixels; 0 reads nothing. Set with the context locked.
    void setFramebuffer(GLuint framebuffer, int width, int height);

    // Post-renderers drawn after the preview's own, before the read.
    void addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer);
    void removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer);

    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override;
    // Reads back the frame `render` drew, if it drew one since the last read.
    void finishFrame() override;

    // The newest frame not taken yet (null when none); the frame it replaces on screen comes back
    // for reuse.
    std::shared_ptr<Frame> takeFrame(std::shared_ptr<Frame> shown);

private:
    std::shared_ptr<Frame> spareFrame();

    std::mutex m_renderersMutex;
    std::list<std::shared_ptr<VtRenderLib::PostRenderer>> m_laterRenderers;

    // The frame drawn and not read yet: its playhead time and the view's pixels per point. Render
    // thread only.
    struct Drawn {
        long long time = 0;
        double pixelsPerPoint = 1.0;
    };
    std::optional<Drawn> m_drawn;

    // Written with the context locked, read by `render` and `finishFrame`, which hold the same lock.
    GLuint m_framebuffer = 0;
    int m_width = 0;
    int m_height = 0;
    // Whether the driver reads rows top first itself (Mesa's pack inversion), learnt at the first
    // read; without it the render thread reads here and turns the rows over into the frame.
    std::optional<bool> m_readsTopFirst;
    std::vector<std::uint32_t> m_rowsBottomFirst;

    std::mutex m_framesMutex;
    std::shared_ptr<Frame> m_ready;
    std::shared_ptr<Frame> m_spare;
    std::function<void()> m_notifier;
    // The main thread was told of a frame and has not taken it yet.
    bool m_told = false;
};

} // namespace VtEditor

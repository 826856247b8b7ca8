// Drawing that a frame drawn under the project's read lock leaves for after the lock, because it
// reads nothing of the project and takes long on a software rasterizer (a drop shadow's blur): an
// edit waiting for the project does not wait for it. A frame that left any is not shown; it is drawn
// again once the work is done. A frame drawn again so, that is shown whatever an edit changed
// meanwhile, leaves such drawing to the next frame instead: what it would make anew it draws as it was
// made. Made by the preview for each frame it may put off, and used on its render thread only, with
// the context current and locked.
#pragma once

#include <functional>
#include <vector>

namespace VtRenderLib {

class DeferredDrawing {
public:
    enum class Frame { PutOff, Shown };

    explicit DeferredDrawing(Frame frame = Frame::PutOff) : m_frame(frame) {}
    DeferredDrawing(DeferredDrawing const&) = delete;
    DeferredDrawing& operator=(DeferredDrawing const&) = delete;

    // The work must hold what it draws from and into: the project may change, and its clips and
    // effects go, before it runs.
    void defer(std::function<void()> work);
    bool empty() const { return m_work.empty(); }
    // Runs the work in the order it came and lets it go; work never run is let go unrun.
    void run();
    // Whether the frame is shown as it is drawn: nothing may be left for after it, and what would be
    // made anew is drawn as it was made and owed to the next frame.
    bool drawsAsMade() const { return m_frame == Frame::Shown; }

private:
    Frame m_frame;
    std::vector<std::function<void()>> m_work;
};

} // namespace VtRenderLib

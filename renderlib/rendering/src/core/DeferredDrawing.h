// Drawing that a frame drawn under the project's read lock leaves for after the lock, because it
// reads nothing of the project and takes long on a software rasterizer (a drop shadow's blur): an
// edit waiting for the project does not wait for it. A frame that left any is not shown; it is drawn
// again once the work is done. Made by the preview for each frame it may put off, and used on its
// render thread only, with the context current and locked.
#pragma once

#include <functional>
#include <vector>

namespace VtRenderLib {

class DeferredDrawing {
public:
    DeferredDrawing() = default;
    DeferredDrawing(DeferredDrawing const&) = delete;
    DeferredDrawing& operator=(DeferredDrawing const&) = delete;

    // The work must hold what it draws from and into: the project may change, and its clips and
    // effects go, before it runs.
    void defer(std::function<void()> work);
    bool empty() const { return m_work.empty(); }
    // Runs the work in the order it came and lets it go; work never run is let go unrun.
    void run();

private:
    std::vector<std::function<void()>> m_work;
};

} // namespace VtRenderLib

// The project window's hold on its preview's render thread: the window stops the registered
// rendering when it closes, so no frame is drawn for a window that is going. The window class of
// the editor implements it; the canvas view finds it as its top-level window and keeps its own
// preview registered there. Main thread only.
#pragma once

namespace VtRenderLib {
class ThreadRendering;
}

namespace VtEditor {

class RenderingThreadRegistry {
public:
    // The rendering to stop on close; null: none.
    virtual void registerThreadStopping(VtRenderLib::ThreadRendering* rendering) = 0;

protected:
    ~RenderingThreadRegistry() = default;
};

} // namespace VtEditor

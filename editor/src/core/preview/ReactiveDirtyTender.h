// The editor's answer to the preview renderer's question, asked on the render thread at every display
// refresh: has anything changed that needs a new frame? It answers yes once at first, for the
// window's first frame (media are read as the frame is rendered, so that frame is whole), and then
// once after each change it watches: a command ending or the history restored, the playhead, the
// selection, the preview scale or crop mode changing, the keyboard modifiers changing while the
// pointer is over the canvas, the canvas resized or any mouse event on it.
// A window at rest renders nothing. The window makes one and hands it to the canvas, whose renderer
// holds it.
// Watchers are made and told on the main thread; the flags are atomics, so the render thread's
// read-and-clear is one exchange. Given the executor, the marks the main thread makes while it handles
// one event become one answer yes, told once that event is handled: a refresh in the middle of an
// event sees none of them.
#pragma once

#include "rendering/core/DirtyTender.h"

#include <atomic>
#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace VtEditor {

class Executor;
class ModifierFlagMonitor;
class PreviewWidget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class ReactiveDirtyTender : public VtRenderLib::DirtyTender {
public:
    // Owned by the caller, who holds it in a shared pointer and lets it go on the main thread. Any
    // argument may be missing; what is missing is not watched, and without the executor each mark is
    // told at once.
    static ReactiveDirtyTender* create(PreviewWidget* canvas, ModifierFlagMonitor* monitor,
                                       std::shared_ptr<ZuMediaLib::ZuProject> project,
                                       std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                       std::shared_ptr<ZuSelectedObjects> selection,
                                       std::shared_ptr<SharedValue<double>> previewScale,
                                       std::shared_ptr<SharedValue<bool>> cropMode,
                                       Executor* executor = nullptr);
    ~ReactiveDirtyTender() override;
    ReactiveDirtyTender(ReactiveDirtyTender const&) = delete;
    ReactiveDirtyTender& operator=(ReactiveDirtyTender const&) = delete;

    // Whether something changed since the last call (or this is the first), clearing it. Asked on the
    // main thread, it also takes the marks still waiting for the end of the event.
    bool isDirty() override;
    // Every change watched comes here, and the preview's listener hears of it.
    void setIsDirty() override;
    bool tellsWhenDirty() const override { return true; }
    // The lock is only reported: the answers do not depend on it.
    void toggleDirtyLock() override;
    bool dirtyLocked() override;

    struct Impl;

private:
    ReactiveDirtyTender();
    // Whether marks wait for the end of the event: on the main thread, given the executor.
    bool onMainThread() const;
    void publish();
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtEditor

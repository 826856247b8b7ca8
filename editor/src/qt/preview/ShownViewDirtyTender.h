// Stands between the canvas view's renderer and the window's dirty tender: while the view is not
// shown it answers no and leaves the window's tender unasked, so that the frame asked for while the
// window was still opening (or hidden) is rendered once, when the view shows, and no frame is
// rendered for a view nobody sees. The view owns it and gives it to the renderer it makes;
// `isDirty` runs on the render thread, `setShown` on the main thread.
#pragma once

#include "rendering/core/DirtyTender.h"

#include <atomic>
#include <memory>

namespace VtEditor {

class ShownViewDirtyTender : public VtRenderLib::DirtyTender {
public:
    // Starts hidden; the window's tender must not be null.
    explicit ShownViewDirtyTender(std::shared_ptr<VtRenderLib::DirtyTender> windowTender);

    // Showing asks for a frame when one was asked for while hidden.
    void setShown(bool shown);
    bool shown() const { return m_shown; }

    // The window's tender is asked only while the view shows: its yes waits in it meanwhile, and it
    // learns when a frame is taken, which shows every change marked before.
    bool isDirty() override;
    void setIsDirty() override;
    void toggleDirtyLock() override;
    bool dirtyLocked() override;
    // It tells when the window's tender tells, and when it is shown.
    bool tellsWhenDirty() const override;
    void addDirtyListener(void const* owner, std::function<void()> listener) override;
    void removeDirtyListener(void const* owner) override;

private:
    std::shared_ptr<VtRenderLib::DirtyTender> const m_windowTender;
    std::atomic<bool> m_shown{false};
};

} // namespace VtEditor

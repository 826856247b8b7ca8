// The Qt window of every project: it offers the key presses and releases that no widget inside it
// took to the editor core's key handler first, and closes safely while its preview still renders on
// a render thread of its own: the render thread is stopped on a separate thread first and the
// window closes afterwards. The document owns the window; the key handler and the render thread
// control are not owned; an editor view standing in the window when it goes is left to its editor. Main
// thread only; the render thread stop runs on a thread of its own.
#pragma once

#include "editor/qt/preview/RenderingThreadRegistry.h"

#include <QMainWindow>
#include <atomic>
#include <memory>

namespace VtRenderLib {
class ThreadRendering;
}

namespace VtEditor {

class KeyHandler;

class VeltranoZuMainEditorWindow : public QMainWindow, public RenderingThreadRegistry {
public:
    explicit VeltranoZuMainEditorWindow(QWidget* parent = nullptr);
    ~VeltranoZuMainEditorWindow() override;

    // Null: the keys go to Qt alone.
    void setKeyHandler(KeyHandler* handler) { m_keyHandler = handler; }
    KeyHandler* keyHandler() const { return m_keyHandler; }

    // The preview registers the stop side of its renderer here and clears it (null) before it goes.
    void registerThreadStopping(VtRenderLib::ThreadRendering* control) override;
    // True while a render thread control is registered; the quitting application polls it.
    bool isRenderStillRendering() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // A window whose renderer still renders stays open until the stop thread has stopped it; then
    // the close comes back through the event loop.
    void closeEvent(QCloseEvent* event) override;

private:
    // Shared with the stop thread, which may outlive the window.
    struct RenderStop {
        std::atomic<VtRenderLib::ThreadRendering*> control{nullptr};
    };

    void startRenderShutdownThread();

    KeyHandler* m_keyHandler = nullptr;
    std::shared_ptr<RenderStop> m_renderStop;
    bool m_shutdownRequested = false;
    bool m_closeSuperCalled = false;
};

} // namespace VtEditor

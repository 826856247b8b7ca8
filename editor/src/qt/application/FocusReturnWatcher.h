// Tells when the X input focus comes back to one of the application's windows after it went to
// another program's: the application has been brought to the front. Qt's own active state waits a
// while after a window loses the focus before it calls the application inactive, so a quick return
// never shows there. Focus moving between the application's own windows is no return. Main thread
// only; nothing is told without an X11 display.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace VtEditor {

class FocusReturnWatcher : public QAbstractNativeEventFilter {
public:
    explicit FocusReturnWatcher(std::function<void()> returned);
    ~FocusReturnWatcher() override;
    FocusReturnWatcher(FocusReturnWatcher const&) = delete;
    FocusReturnWatcher& operator=(FocusReturnWatcher const&) = delete;

    bool nativeEventFilter(QByteArray const& eventType, void* message, qintptr* result) override;

private:
    // The window holding the input focus now; whether a window is one of the application's.
    static uint32_t focusWindow();
    static bool isOurs(uint32_t window);

    std::function<void()> m_returned;
    bool m_focusAway = false;
    bool m_installed = false;
};

} // namespace VtEditor

// The two system-wide recording keys: Ctrl+Shift+2 starts, pauses or resumes a recording and
// Ctrl+Alt+2 stops it, whichever program is in front. They are grabbed on the X server's root window
// (with and without Caps Lock and Num Lock) while the object lives. A key that comes while the
// application shows a modal window, while the front project has a sheet open or while a region is
// being selected only beeps. While a countdown runs, Escape is grabbed too and gives it up: the
// program's windows are minimised then, and no window of its own has the keyboard. Main thread only;
// nothing is grabbed without an X11 display.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

namespace VtEditor {

class RecordingProtocol;

class RecordingHotKeys : public QAbstractNativeEventFilter {
public:
    // The hot keys' identifiers.
    enum HotKey { ToggleRecording = 1, StopRecording = 2 };

    // The recorder is asked anew for each key (none: the key does nothing); the window is the one
    // whose sheet blocks the keys (none: no window's).
    RecordingHotKeys(std::function<RecordingProtocol*()> recorder,
                     std::function<QWidget*()> lastDocumentWindow);
    ~RecordingHotKeys() override;
    RecordingHotKeys(RecordingHotKeys const&) = delete;
    RecordingHotKeys& operator=(RecordingHotKeys const&) = delete;

    // Whether both keys are grabbed.
    bool registered() const { return m_registered; }
    // Grabs Escape for the countdown that starts, or lets it go once the countdown has ended.
    void takeEscape(bool on);
    bool escapeTaken() const { return m_escapeTaken; }
    // What a press of the key does.
    void hotKeyPressed(HotKey key);

    bool nativeEventFilter(QByteArray const& eventType, void* message, qintptr* result) override;

private:
    void grab(bool on);

    std::function<RecordingProtocol*()> m_recorder;
    std::function<QWidget*()> m_lastDocumentWindow;
    unsigned m_keycode = 0;
    bool m_registered = false;
    unsigned m_escapeKeycode = 0;
    bool m_escapeTaken = false;
};

} // namespace VtEditor

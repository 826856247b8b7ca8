/*
 * Grabs the recording keys on the X root window, so their presses arrive here whichever client has
 * the focus, and picks them out of Qt's native event stream. The constructor grabs both keys and
 * then installs the filter; the destructor undoes both. A press is matched by keycode and
 * modifiers in nativeEventFilter and goes on to hotKeyPressed, or straight to the recorder for
 * Escape. The two grabbing methods share the file-wide grabFailed, which a temporary X error
 * handler sets.
 */
#include "editor/qt/application/RecordingHotKeys.h"

#include "editor/qt/application/RecordingProtocol.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace VtEditor {

namespace {

// The modifiers of the two keys; Caps Lock (Lock) and Num Lock (Mod2) may be on as well.
constexpr unsigned toggleModifiers = ControlMask | ShiftMask;
constexpr unsigned stopModifiers = ControlMask | Mod1Mask;
// X compares a grab's modifiers exactly, so each key is grabbed once per lock state: two keys with
// four masks make eight grabs. With the 0 entry alone, a press with Num Lock on would go to the
// focused window instead.
constexpr unsigned ignoredModifiers[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// Null without an application object or when Qt runs on a platform other than X11; callers then do
// nothing.
Display* x11Display() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// A window-modal dialog shown over the window: the other platform's sheet.
bool hasSheet(QWidget const* window) {
    if (!window)
        return false;
    for (QDialog const* dialog : window->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal)
            return true;
    return false;
}

// File-wide because an X error handler is a plain function without a context argument. Cleared
// before each batch of requests and read after XSync.
bool grabFailed = false;

// Another program holding the same keys refuses the grab; that must not end this one.
int noteGrabError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess)
        grabFailed = true;
    return 0;
}

} // namespace

RecordingHotKeys::RecordingHotKeys(std::function<RecordingProtocol*()> recorder,
                                   std::function<QWidget*()> lastDocumentWindow)
    : m_recorder(std::move(recorder)), m_lastDocumentWindow(std::move(lastDocumentWindow)) {
    grab(true);
    if (x11Display() && qApp)
        qApp->installNativeEventFilter(this);
}

RecordingHotKeys::~RecordingHotKeys() {
    if (qApp)
        qApp->removeNativeEventFilter(this);
    takeEscape(false);
    grab(false);
}

void RecordingHotKeys::takeEscape(bool on) {
    Display* display = x11Display();
    if (!display || on == m_escapeTaken)
        return;
    // Looked up once and kept, so that the release names the same keycode as the grab. Zero means
    // that no key carries Escape.
    if (!m_escapeKeycode)
        m_escapeKeycode = XKeysymToKeycode(display, XK_Escape);
    if (!m_escapeKeycode)
        return;
    Window const root = DefaultRootWindow(display);
    grabFailed = false;
    XErrorHandler const previous = XSetErrorHandler(noteGrabError);
    for (unsigned const ignored : ignoredModifiers) {
        if (on)
            XGrabKey(display, int(m_escapeKeycode), ignored, root, False, GrabModeAsync, GrabModeAsync);
        else
            XUngrabKey(display, int(m_escapeKeycode), ignored, root);
    }
    // Grab requests are only queued, and their errors come back later. Waiting for the server here
    // brings a refusal to noteGrabError before the previous handler returns and grabFailed is
    // read.
    XSync(display, False);
    XSetErrorHandler(previous);
    // Another program's grab leaves the countdown to the stop key.
    m_escapeTaken = on && !grabFailed;
}

void RecordingHotKeys::grab(bool on) {
    Display* display = x11Display();
    if (!display)
        return;
    // Not looked up again for the release, which must name the keycode that was grabbed even if
    // the keyboard layout has changed since.
    if (on)
        m_keycode = XKeysymToKeycode(display, XK_2);
    if (!m_keycode)
        return;
    Window const root = DefaultRootWindow(display);
    grabFailed = false;
    XErrorHandler const previous = XSetErrorHandler(noteGrabError);
    for (unsigned const modifiers : {toggleModifiers, stopModifiers})
        for (unsigned const ignored : ignoredModifiers) {
            if (on)
                XGrabKey(display, int(m_keycode), modifiers | ignored, root, False, GrabModeAsync,
                         GrabModeAsync);
            else
                XUngrabKey(display, int(m_keycode), modifiers | ignored, root);
        }
    XSync(display, False);
    XSetErrorHandler(previous);
    m_registered = on && !grabFailed;
    if (on && grabFailed)
        VtLog::warn(
            "Another program holds Ctrl+Shift+2 or Ctrl+Alt+2: the recording keys are not registered");
}

bool RecordingHotKeys::nativeEventFilter(QByteArray const& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || (!m_registered && !m_escapeTaken))
        return false;
    auto const* event = static_cast<xcb_generic_event_t const*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    auto const* key = reinterpret_cast<xcb_key_press_event_t const*>(event);
    // Presses from the grab are reported on the root window itself; those for the program's own
    // windows are left to Qt.
    if (key->event != key->root)
        return false;
    // Drops the lock bits: Ctrl+Shift with Num Lock is 4 + 1 + 16 = 21, which becomes 5 and equals
    // toggleModifiers.
    unsigned const modifiers = key->state & (ControlMask | ShiftMask | Mod1Mask);
    if (m_escapeTaken && key->detail == m_escapeKeycode && modifiers == 0) {
        RecordingProtocol* recorder = m_recorder ? m_recorder() : nullptr;
        // The record command gives up a countdown.
        if (recorder && recorder->isCountingDown())
            recorder->toggleRecording();
        return true;
    }
    if (!m_registered || key->detail != m_keycode)
        return false;
    if (modifiers == toggleModifiers)
        hotKeyPressed(ToggleRecording);
    else if (modifiers == stopModifiers)
        hotKeyPressed(StopRecording);
    else
        return false;
    return true;
}

void RecordingHotKeys::hotKeyPressed(HotKey hotKey) {
    RecordingProtocol* recorder = m_recorder ? m_recorder() : nullptr;
    // Tested before the recorder is checked for null, so a blocked press beeps even when there is
    // no recorder.
    bool const blocked = QApplication::activeModalWidget() ||
                         hasSheet(m_lastDocumentWindow ? m_lastDocumentWindow() : nullptr) ||
                         (recorder && recorder->isSelectingARegion());
    if (blocked) {
        QApplication::beep();
        return;
    }
    if (!recorder)
        return;
    if (hotKey == ToggleRecording)
        recorder->toggleRecording();
    else
        recorder->shouldStopRecording();
}

} // namespace VtEditor

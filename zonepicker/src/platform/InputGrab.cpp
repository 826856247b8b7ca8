#include "zonepicker/platform/InputGrab.h"

#include "vtlog/Log.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <chrono>
#include <xcb/xcb.h>

namespace Zonepicker {

namespace {

bool grabbed = false;
// Told apart so that the retries of a grab end once it is let go or grabbed again.
unsigned grabNumber = 0;

// How often a grab the server refused is asked for again, and after how long that is said.
constexpr std::chrono::milliseconds kRetryEvery{20};
constexpr std::chrono::milliseconds kWarnAfter{2000};

xcb_connection_t* connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Both or neither: a pointer held without the keyboard is let go again.
bool grabBoth(xcb_connection_t* x, QWidget* window) {
    auto const id = static_cast<xcb_window_t>(window->winId());
    uint16_t const mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                          XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                          XCB_EVENT_MASK_LEAVE_WINDOW;
    auto pointerCookie = xcb_grab_pointer(x, 1, id, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                          XCB_NONE, XCB_CURRENT_TIME);
    auto keyboardCookie =
        xcb_grab_keyboard(x, 1, id, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_grab_pointer_reply_t* pointer = xcb_grab_pointer_reply(x, pointerCookie, nullptr);
    xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(x, keyboardCookie, nullptr);
    bool const pointerHeld = pointer != nullptr && pointer->status == XCB_GRAB_STATUS_SUCCESS;
    bool const keyboardHeld = keyboard != nullptr && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
    free(pointer);
    free(keyboard);
    if (pointerHeld != keyboardHeld) {
        if (pointerHeld)
            xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
        else
            xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
        xcb_flush(x);
    }
    return pointerHeld && keyboardHeld;
}

} // namespace

bool InputGrab::grab(QWidget* window) {
    xcb_connection_t* x = connection();
    if (x == nullptr || window == nullptr)
        return false;
    grabbed = true;
    unsigned const number = ++grabNumber;
    if (grabBoth(x, window))
        return true;
    // The server refuses while another client holds a grab for a moment (a menu, the desktop's own
    // shortcut, a program looking whether it could grab) and while the window is not on the screen
    // yet: the grab is asked for again until it is held or let go.
    auto* retry = new QTimer(window);
    retry->setInterval(kRetryEvery);
    auto const warnAt = std::chrono::steady_clock::now() + kWarnAfter;
    QObject::connect(
        retry, &QTimer::timeout, retry,
        [retry, number, warnAt, warned = false, window = QPointer<QWidget>(window)]() mutable {
            xcb_connection_t* x = connection();
            if (!grabbed || number != grabNumber || window.isNull() || x == nullptr || grabBoth(x, window)) {
                retry->deleteLater();
            } else if (!warned && std::chrono::steady_clock::now() >= warnAt) {
                warned = true;
                VtLog::warn("region selection: another program holds the keyboard and pointer; other "
                            "windows may take them until it lets them go");
            }
        });
    retry->start();
    return false;
}

void InputGrab::release() {
    if (!grabbed)
        return;
    grabbed = false;
    ++grabNumber;
    xcb_connection_t* x = connection();
    if (x == nullptr)
        return;
    xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
    xcb_flush(x);
}

bool InputGrab::held() {
    return grabbed;
}

} // namespace Zonepicker

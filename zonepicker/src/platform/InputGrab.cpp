#include "zonepicker/platform/InputGrab.h"

#include "vtlog/Log.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace Zonepicker {

namespace {

bool grabbed = false;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

bool InputGrab::grab(QWidget* window) {
    xcb_connection_t* x = connection();
    if (x == nullptr || window == nullptr)
        return false;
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
    bool const ok = pointer != nullptr && pointer->status == XCB_GRAB_STATUS_SUCCESS && keyboard != nullptr &&
                    keyboard->status == XCB_GRAB_STATUS_SUCCESS;
    free(pointer);
    free(keyboard);
    grabbed = true;
    if (!ok)
        VtLog::warn(
            "region selection: the keyboard and pointer could not be held; other windows may take them");
    return ok;
}

void InputGrab::release() {
    if (!grabbed)
        return;
    grabbed = false;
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

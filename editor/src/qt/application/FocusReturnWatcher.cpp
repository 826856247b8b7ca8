#include "editor/qt/application/FocusReturnWatcher.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace VtEditor {

namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

FocusReturnWatcher::FocusReturnWatcher(std::function<void()> returned) : m_returned(std::move(returned)) {
    if (x11Connection() == nullptr)
        return;
    qApp->installNativeEventFilter(this);
    m_installed = true;
}

FocusReturnWatcher::~FocusReturnWatcher() {
    if (m_installed && qApp)
        qApp->removeNativeEventFilter(this);
}

uint32_t FocusReturnWatcher::focusWindow() {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return XCB_NONE;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (reply == nullptr)
        return XCB_NONE;
    xcb_window_t const focus = reply->focus;
    free(reply);
    return focus;
}

bool FocusReturnWatcher::isOurs(uint32_t window) {
    if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    for (QWindow* shown : QGuiApplication::allWindows())
        // Only windows the server knows already: asking another for its id would make it.
        if (shown->handle() != nullptr && shown->winId() == window)
            return true;
    return false;
}

bool FocusReturnWatcher::nativeEventFilter(QByteArray const& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto const* event = static_cast<xcb_generic_event_t const*>(message);
    uint8_t const type = event->response_type & 0x7f;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
        return false;
    // A focus-out event has the same layout.
    auto const* focus = reinterpret_cast<xcb_focus_in_event_t const*>(event);
    // The pointer's window, a child's focus and a grab's say nothing of the window in front.
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR ||
        focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB)
        return false;
    if (type == XCB_FOCUS_OUT) {
        // Read when the event is handled, the focus may be back already: on the window that lost it,
        // it has been elsewhere meanwhile.
        uint32_t const now = focusWindow();
        m_focusAway = m_focusAway || now == focus->event || !isOurs(now);
    } else if (m_focusAway) {
        m_focusAway = false;
        if (m_returned)
            m_returned();
    }
    return false;
}

} // namespace VtEditor

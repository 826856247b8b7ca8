/*
 * Finds out once per process whether an accessibility bus answers, and starts AT-SPI only if one
 * does. available() relies on busAnswers(), which collects addresses from the environment, a root
 * window property and the session bus, and lets the first one that is not empty decide. The
 * outcome is kept, so a bus that starts later goes unnoticed.
 */
#include "zonecommon/platform/AccessibilityBus.h"

#include "vtlog/Log.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <atspi/atspi.h>
#include <cstdlib>
#include <dbus/dbus.h>
#include <memory>
#include <string>

namespace Zonecommon {

namespace {

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        // libdbus requires a private connection to be closed before its last reference is dropped.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

Connection connect(std::string const& address) {
    DBusError error;
    dbus_error_init(&error);
    Connection connection(dbus_connection_open_private(address.c_str(), &error));
    // An open connection alone does not show that a message bus is at the other end; registering
    // does. On failure the unique_ptr closes whatever was opened.
    if (!connection || !dbus_bus_register(connection.get(), &error)) {
        dbus_error_free(&error);
        return {};
    }
    return connection;
}

std::string addressFromRootProperty() {
    if (std::getenv("DISPLAY") == nullptr)
        return {};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    std::string address;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // With format 8 the count is in bytes, as assign needs it. The property need not end in a zero
    // that could be relied on, so the count sets the length.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "AT_SPI_BUS", False), 0,
                           4096, False, XA_STRING, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr && format == 8)
        address.assign(reinterpret_cast<char const*>(data), count);
    if (data != nullptr)
        XFree(data);
    XCloseDisplay(display);
    return address;
}

std::string addressFromSessionBus() {
    char const* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (session == nullptr)
        return {};
    Connection bus = connect(session);
    if (!bus)
        return {};
    DBusMessage* call =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus.get(), call, 3000, &error);
    dbus_message_unref(call);
    std::string address;
    char const* text = nullptr;
    // The text belongs to the reply, so it is copied into the string before the reply is released.
    if (reply != nullptr && dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
        address = text;
    if (reply != nullptr)
        dbus_message_unref(reply);
    dbus_error_free(&error);
    return address;
}

bool busAnswers() {
    for (auto const& address :
         {std::string(std::getenv("AT_SPI_BUS_ADDRESS") ? std::getenv("AT_SPI_BUS_ADDRESS") : ""),
          addressFromRootProperty(), addressFromSessionBus()}) {
        if (!address.empty())
            return static_cast<bool>(connect(address));
    }
    return false;
}

} // namespace

std::recursive_mutex& AccessibilityBus::lock() {
    // Recursive because available() takes this lock itself and may be called by a thread that
    // already holds it.
    static std::recursive_mutex mutex;
    return mutex;
}

bool AccessibilityBus::available() {
    // Once known, the answer needs no lock: a thread stuck in a question to a hung program holds the
    // lock, and the main thread must not wait for it just to learn that the bus is there.
    static std::atomic<int> known{-1};
    // A value of -1 means not yet known; 0 and 1 are final answers.
    if (int const answer = known.load(); answer >= 0)
        return answer == 1;
    std::lock_guard guard(lock());
    // Runs the probe a single time: threads that waited at the lock meanwhile find the result
    // here.
    static bool const ready = [] {
        if (!busAnswers()) {
            VtLog::info("no accessibility bus: scrolling areas of other programs are not offered");
            return false;
        }
        if (atspi_init() < 0)
            return false;
        // A program that stops answering costs at most half a second per question.
        atspi_set_timeout(500, 3000);
        return true;
    }();
    // Stored last, so a thread on the lock-free path sees 1 only after AT-SPI is initialised and
    // its timeout set.
    known.store(ready ? 1 : 0);
    return ready;
}

} // namespace Zonecommon

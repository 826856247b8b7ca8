#include "zonecommon/platform/X11Connection.h"

#include "vtlog/Log.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <atomic>

namespace Zonecommon {

namespace {

std::atomic<int> trappedErrors{0};

int recordError(Display*, XErrorEvent*) {
    trappedErrors.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

} // namespace

X11Connection& X11Connection::shared() {
    static X11Connection connection;
    return connection;
}

X11Connection::X11Connection() {
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr)
        VtLog::warn("region selection: no X server could be reached; no windows or screen pictures");
}

X11Connection::~X11Connection() {
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

unsigned long X11Connection::root() const {
    return m_display != nullptr ? DefaultRootWindow(m_display) : None;
}

unsigned long X11Connection::atom(char const* name) {
    return m_display != nullptr ? XInternAtom(m_display, name, False) : None;
}

bool X11Connection::hasExtension(char const* name) const {
    if (m_display == nullptr)
        return false;
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(m_display, name, &opcode, &event, &error) != 0;
}

bool X11Connection::waylandClient() {
    return qGuiApp != nullptr && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display) {
    if (m_display != nullptr)
        XSync(m_display, False);
    trappedErrors.store(0, std::memory_order_relaxed);
    m_previous = reinterpret_cast<void (*)()>(XSetErrorHandler(recordError));
}

X11ErrorTrap::~X11ErrorTrap() {
    if (m_display != nullptr)
        XSync(m_display, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
}

bool X11ErrorTrap::failed() {
    if (m_display != nullptr)
        XSync(m_display, False);
    return trappedErrors.exchange(0, std::memory_order_relaxed) != 0;
}

bool X11ErrorTrap::failedUpToReply() {
    return trappedErrors.exchange(0, std::memory_order_relaxed) != 0;
}

} // namespace Zonecommon

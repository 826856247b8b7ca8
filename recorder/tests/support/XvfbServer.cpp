#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>

namespace KryCaptureTest {

namespace {

bool hasWindowManager(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                    &type, &format, &count, &remaining, &data) == Success &&
                 count == 1;
    if (data != nullptr)
        XFree(data);
    return found;
}

// The screen's size and depth: VT_TEST_SCREEN_SIZE ("2560x1440") for the tests that need a larger
// screen than the usual 1920 x 1080, which CTest runs in a process of their own.
std::string screenGeometry() {
    char const* const size = std::getenv("VT_TEST_SCREEN_SIZE");
    std::regex const form("[1-9][0-9]{2,4}x[1-9][0-9]{2,4}");
    if (size != nullptr && std::regex_match(size, form))
        return std::string(size) + "x24";
    return "1920x1080x24";
}

} // namespace

XvfbServer& XvfbServer::shared() {
    static XvfbServer server;
    return server;
}

XvfbServer::XvfbServer() {
    if (!programExists("Xvfb")) {
        m_why = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        m_why = "no pipe";
        return;
    }
    // Xvfb picks a free display number itself and writes it to the descriptor.
    if (!m_server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screenGeometry(),
                         "-nolisten", "tcp", "+extension", "MIT-SHM",
                         // Without it the server resets whenever its last client leaves, and a
                         // connection made meanwhile is refused.
                         "-noreset",
                         // No key repeats: on a loaded machine a test's key press can wait long
                         // enough for the server to repeat it, and "1000" arrives as "10000".
                         "-r"},
                        {}, fds[1])) {
        m_why = "Xvfb did not start";
        close(fds[0]);
        close(fds[1]);
        return;
    }
    close(fds[1]);
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (poll(&readable, 1, 200) <= 0)
            continue;
        char chunk[32];
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        number.append(chunk, size_t(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        m_why = "Xvfb did not report its display";
        m_server.stop();
        return;
    }
    m_display = ":" + number.substr(0, number.find('\n'));
    // Every grab and pointer query of a recording is a round trip to this server.
    m_server.raisePriority(kServerPriority);
    setenv("DISPLAY", m_display.c_str(), 1);
    // What the tests start is an X client of this server, also when they run on a Wayland desktop.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_TYPE");
    m_running = true;
    std::atexit([] { XvfbServer::shared().stop(); });
}

XvfbServer::~XvfbServer() {
    stop();
}

void XvfbServer::freeze() {
    if (m_running)
        ::kill(m_server.pid(), SIGSTOP);
}

void XvfbServer::thaw() {
    if (m_running)
        ::kill(m_server.pid(), SIGCONT);
}

void XvfbServer::stop() {
    m_windowManager.stop();
    m_server.stop();
    m_running = false;
}

bool XvfbServer::ensureWindowManager() {
    if (!m_running)
        return false;
    if (m_managed)
        return true;
    if (!programExists("openbox")) {
        m_why = "openbox is not installed";
        return false;
    }
    if (!m_windowManager.start({"openbox", "--sm-disable"}, {{"DISPLAY", m_display}})) {
        m_why = "openbox did not start";
        return false;
    }
    Display* display = XOpenDisplay(m_display.c_str());
    if (display == nullptr) {
        m_why = "cannot connect to Xvfb";
        return false;
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!(m_managed = hasWindowManager(display)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XCloseDisplay(display);
    // The manager names itself before it takes map requests; windows mapped in between stay unmanaged.
    if (m_managed)
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    if (!m_managed)
        m_why = "openbox did not take the screen";
    return m_managed;
}

} // namespace KryCaptureTest

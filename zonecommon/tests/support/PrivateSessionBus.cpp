/*
 * Runs a dbus-daemon on a socket in a fresh temporary folder and points DBUS_SESSION_BUS_ADDRESS
 * at it. The constructor leaves at the first step that fails, with the reason in m_why, so
 * m_running turns true only once the socket exists. The destructor goes the other way: the process
 * first, then its folder.
 */
#include "support/PrivateSessionBus.h"

#include "support/TestProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace ZonecommonTest {

struct PrivateSessionBus::Process {
    KryCaptureTest::TestProcess daemon;
};

PrivateSessionBus& PrivateSessionBus::shared() {
    static PrivateSessionBus bus;
    return bus;
}

PrivateSessionBus::PrivateSessionBus() : m_process(new Process) {
    if (!KryCaptureTest::programExists("dbus-daemon")) {
        m_why = "dbus-daemon is not installed";
        return;
    }
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // literal.
    char pattern[] = "/tmp/ZonecommonBus-XXXXXX";
    char const* made = ::mkdtemp(pattern);
    if (made == nullptr) {
        m_why = "no private folder for the bus";
        return;
    }
    m_folder = made;
    std::string const socket = m_folder + "/bus";
    m_address = "unix:path=" + socket;
    if (!m_process->daemon.start({"dbus-daemon", "--session", "--nofork", "--address=" + m_address})) {
        m_why = "the session bus did not start";
        return;
    }
    // The daemon makes its socket some time after start returns; 250 waits of 20 ms allow it about
    // 5 seconds.
    for (int i = 0; i < 250 && ::access(socket.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::access(socket.c_str(), F_OK) != 0) {
        m_why = "the session bus made no socket";
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    m_running = true;
}

PrivateSessionBus::~PrivateSessionBus() {
    delete m_process;
    // The socket and what the bus's services kept beside it go with the bus.
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

} // namespace ZonecommonTest

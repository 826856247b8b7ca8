// A session bus of the test program's own: dbus-daemon on a socket in a private folder, made on first
// use and named in DBUS_SESSION_BUS_ADDRESS for everything the process connects afterwards. Stopped
// when the program ends. The test thread only.
#pragma once

#include <string>

namespace ZonecommonTest {

class PrivateSessionBus {
public:
    static PrivateSessionBus& shared();

    bool running() const { return m_running; }
    std::string const& why() const { return m_why; }
    std::string const& address() const { return m_address; }
    // A folder of the bus's own, for the programs that go with it.
    std::string const& folder() const { return m_folder; }

    ~PrivateSessionBus();

private:
    PrivateSessionBus();

    bool m_running = false;
    std::string m_why;
    std::string m_address;
    std::string m_folder;
    struct Process;
    Process* m_process = nullptr;
};

} // namespace ZonecommonTest

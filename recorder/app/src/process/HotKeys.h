// The global hot keys of command-line mode: Super with the left arrow prints "pause", with the right
// arrow "unpause", with the up arrow ends the loop they are installed on. They hold their own X
// connection, watched by that loop, and keep their grabs until the process ends. Main thread.
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace VtRecorder {

class RunLoop;

class HotKeys {
public:
    enum Id { kPause = 1, kUnpause = 2, kQuit = 3 };

    // Grabs the three keys on every screen of $DISPLAY. Without a display, or when another client holds
    // a key, installed() is false and why() says so; the loop then only ends by a signal.
    HotKeys(RunLoop& loop, std::ostream& out);
    ~HotKeys();
    HotKeys(HotKeys const&) = delete;
    HotKeys& operator=(HotKeys const&) = delete;

    bool installed() const { return m_why.empty(); }
    std::string const& why() const { return m_why; }

private:
    struct Connection;

    void handleEvents();
    void pressed(int id);

    RunLoop& m_loop;
    std::ostream& m_out;
    std::unique_ptr<Connection> m_connection;
    std::string m_why;
};

} // namespace VtRecorder

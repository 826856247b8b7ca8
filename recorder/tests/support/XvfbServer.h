// A private X server for the tests of one program: Xvfb on a free display number with one
// 1920 x 1080 screen of depth 24 (or the size VT_TEST_SCREEN_SIZE gives, "2560x1440") and no TCP,
// and optionally openbox as window manager. Started once per process on first use, it sets DISPLAY
// for everything the process opens later and is stopped when the program ends. Use from the test
// thread.
#pragma once

#include "support/TestProcess.h"

#include <string>

namespace KryCaptureTest {

class XvfbServer {
public:
    // The process's server; check running() (and skip the test with why() when it is not).
    static XvfbServer& shared();

    bool running() const { return m_running; }
    std::string const& why() const { return m_why; }
    std::string const& display() const { return m_display; }

    // Starts openbox once and waits until it manages the screen; false (with why()) when it cannot.
    bool ensureWindowManager();

    // The server gets no time between freeze() and thaw(), as on a machine too busy to run it: every
    // client's request, a grab too, waits for it meanwhile.
    void freeze();
    void thaw();

    void stop();
    ~XvfbServer();

private:
    XvfbServer();

    TestProcess m_server;
    TestProcess m_windowManager;
    bool m_running = false;
    bool m_managed = false;
    std::string m_why;
    std::string m_display;
};

} // namespace KryCaptureTest

// Skips the current test when the shared server cannot run.
#define VT_REQUIRE_XVFB()                                                                                    \
    do {                                                                                                     \
        if (!::KryCaptureTest::XvfbServer::shared().running())                                               \
            GTEST_SKIP() << "no X server for this test: " << ::KryCaptureTest::XvfbServer::shared().why();   \
    } while (0)

// An X server without the Composite extension: the window pictures are cut from the screen, so a
// covered part shows what covers it, and nothing else changes. The server is one of this test's own,
// and the checks run in a process of their own on it (the library keeps one connection per process).
#include "support/ClientWindows.h"
#include "support/TestProcess.h"
#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/windows/WindowLevelHelpers.h"

#include <QApplication>
#include <QImage>
#include <X11/Xlib.h>
#include <chrono>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace Zonecommon {
namespace {

using KryCaptureTest::TestProcess;

// Xvfb without Composite, and openbox on it; the display's name, or empty when either fails.
std::string startServer(TestProcess& server, TestProcess& windowManager) {
    int fds[2];
    if (!KryCaptureTest::programExists("Xvfb") || !KryCaptureTest::programExists("openbox") || pipe(fds) != 0)
        return {};
    bool const started =
        server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24",
                      "-nolisten", "tcp", "-extension", "Composite", "-noreset"},
                     {}, fds[1]);
    close(fds[1]);
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    while (started && number.find('\n') == std::string::npos && poll(&readable, 1, 15000) > 0) {
        char chunk[32];
        ssize_t const n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        number.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos)
        return {};
    std::string const display = ":" + number.substr(0, number.find('\n'));
    if (!windowManager.start({"openbox", "--sm-disable"}, {{"DISPLAY", display}}))
        return {};
    // Managed once openbox names itself on the root window.
    for (int i = 0; i < 250; ++i) {
        ::Display* connection = XOpenDisplay(display.c_str());
        if (connection != nullptr) {
            bool const managed = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", True) != None;
            XCloseDisplay(connection);
            if (managed)
                return display;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

TEST(WithoutCompositeTest, DISABLED_PicturesAreCutFromTheScreen) {
    static int argc = 1;
    static char name[] = "ZonecommonTests";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    EXPECT_FALSE(WindowLevelHelpers::keepWindowPicturesAvailable());

    ZonecommonTest::ClientWindows clients;
    ASSERT_TRUE(clients.connected());
    unsigned long const back =
        clients.create({QRect(100, 100, 400, 300), 0xc02040, "Back", "Back", 0, nullptr});
    unsigned long const front =
        clients.create({QRect(300, 250, 400, 300), 0x20c040, "Front", "Front", 0, nullptr});
    ASSERT_NE(front, 0u);
    std::vector<WindowInfo> windows;
    for (auto const& info : WindowLevelHelpers::onScreenWindowInfos(ScreenList::current()))
        if (static_cast<unsigned long>(info.windowID()) == back ||
            static_cast<unsigned long>(info.windowID()) == front)
            windows.push_back(info);
    ASSERT_EQ(windows.size(), 2u);
    WindowLevelHelpers::fillInImageForWindowInfos(windows);
    QImage const frontPicture = windows[0].image();
    QImage const backPicture = windows[1].image();
    QRect const backFrame = clients.frameOf(back);
    ASSERT_EQ(backPicture.size(), backFrame.size());
    ASSERT_EQ(frontPicture.size(), clients.frameOf(front).size());
    QRect const backContent = clients.contentOf(back).translated(-backFrame.topLeft());
    EXPECT_EQ(backPicture.pixel(backContent.topLeft() + QPoint(5, 5)) & 0xffffffu, 0xc02040u);
    // Its far corner lies under the front window, which is what the screen shows there.
    EXPECT_EQ(backPicture.pixel(backContent.bottomRight() - QPoint(5, 5)) & 0xffffffu, 0x20c040u);
    QRect const frontContent = clients.contentOf(front).translated(-clients.frameOf(front).topLeft());
    EXPECT_EQ(frontPicture.pixel(frontContent.center()) & 0xffffffu, 0x20c040u);
}

TEST(WithoutCompositeTest, ThePicturesComeFromTheScreen) {
    TestProcess server;
    TestProcess windowManager;
    std::string const display = startServer(server, windowManager);
    if (display.empty())
        GTEST_SKIP() << "no X server without Composite could be started";
    char self[4096] = {};
    ssize_t const length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {self, "--gtest_filter=WithoutCompositeTest.DISABLED_PicturesAreCutFromTheScreen",
         "--gtest_also_run_disabled_tests"},
        {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}, &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
} // namespace Zonecommon

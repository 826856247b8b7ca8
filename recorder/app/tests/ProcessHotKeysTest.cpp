/*
 * Sends synthetic key presses to an X server and lets a RunLoop deliver them to HotKeys, which
 * writes its words to a string stream or ends the loop. A second test points DISPLAY at a server
 * that cannot be reached.
 */
#include "process/HotKeys.h"
#include "process/RunLoop.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtRecorder;
using namespace KryCaptureTest;

namespace {

// Super is held around the whole key stroke, so the key arrives with the modifier set.
void press(XTestClient& client, std::string const& key) {
    client.keyDown("Super_L");
    client.keyDown(key);
    client.keyUp(key);
    client.keyUp("Super_L");
    client.sync();
}

} // namespace

TEST(ProcessHotKeys, SuperWithTheArrowsPrintsPauseAndUnpauseAndUpEndsTheLoop) {
    VT_REQUIRE_XVFB();
    RunLoop loop;
    std::ostringstream out;
    HotKeys keys(loop, out);
    ASSERT_TRUE(keys.installed()) << keys.why();
    XTestClient client;

    press(client, "Left");
    // Timing out is the wanted result: the key is handled during the wait without ending the loop.
    EXPECT_EQ(loop.runOnce(0.3), RunLoop::kTimedOut);
    EXPECT_EQ(out.str(), "pause\n");
    press(client, "Right");
    // The arrows without Super are left to the other programs.
    client.keyDown("Left");
    client.keyUp("Left");
    client.sync();
    // Both strokes are handled in this one wait. Had the bare Left been taken too, a second
    // "pause" would follow.
    EXPECT_EQ(loop.runOnce(0.3), RunLoop::kTimedOut);
    EXPECT_EQ(out.str(), "pause\nunpause\n");

    press(client, "Up");
    // The Up stroke is sent before run() starts, so the loop should end almost at once.
    auto const start = std::chrono::steady_clock::now();
    loop.run();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(out.str(), "pause\nunpause\n");
}

TEST(ProcessHotKeys, WithoutADisplayTheyAreNotInstalledAndSaySo) {
    char const* display = std::getenv("DISPLAY");
    // Copied before setenv, which may invalidate the pointer from getenv.
    std::string const saved = display ? display : "";
    ::setenv("DISPLAY", ":999999", 1);
    RunLoop loop;
    std::ostringstream out;
    HotKeys keys(loop, out);
    EXPECT_FALSE(keys.installed());
    EXPECT_FALSE(keys.why().empty());
    if (display)
        ::setenv("DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

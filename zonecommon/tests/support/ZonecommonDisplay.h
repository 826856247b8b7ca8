// The display the X-facing tests share: the capture tests' private Xvfb (1920 x 1080) with openbox, and
// one QApplication on it through xcb, with a private session bus (when dbus-daemon is there) made
// before it. Made on first use; the test thread only.
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace ZonecommonTest {

bool displayReady();
std::string const& displayWhy();

} // namespace ZonecommonTest

#define ZC_REQUIRE_DISPLAY()                                                                                 \
    do {                                                                                                     \
        if (!::ZonecommonTest::displayReady())                                                               \
            GTEST_SKIP() << "no X server with a window manager: " << ::ZonecommonTest::displayWhy();         \
    } while (0)

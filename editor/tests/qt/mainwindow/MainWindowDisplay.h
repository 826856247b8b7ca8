// The display of the project window's tests: a private Xvfb with openbox managing it, so that the
// real window is laid out, activated and drawn as on a desktop, and the program's Qt application on
// it. Started once per program on first use.
#pragma once

#include <string>

namespace VtEditorCocoaTest {

// True when the display and the application are up; why() tells otherwise.
bool mainWindowDisplayReady();
std::string const& mainWindowDisplayWhy();

} // namespace VtEditorCocoaTest

#define VT_REQUIRE_MAIN_WINDOW_DISPLAY()                                                                     \
    do {                                                                                                     \
        if (!::VtEditorCocoaTest::mainWindowDisplayReady())                                                  \
            GTEST_SKIP() << "no display for the project window: "                                            \
                         << ::VtEditorCocoaTest::mainWindowDisplayWhy();                                     \
    } while (0)

#include "support/DesktopTest.h"

#include "zonecommon/windows/WindowLevelHelpers.h"

namespace ZonepickerTest {

void DesktopTest::SetUp() {
    ZP_REQUIRE_DISPLAY();
    ASSERT_TRUE(pointer().connected());
    ASSERT_TRUE(Zonecommon::WindowLevelHelpers::keepWindowPicturesAvailable());
    clients.emplace();
    // Away from everything the tests look at.
    pointer().moveTo(1900, 1070);
}

void DesktopTest::TearDown() {
    controller.reset();
    // A test that failed mid-drag would leave the button held for every test after it.
    pointer().buttonUp(1);
    clients.reset();
    deleteLeftWindows();
}

} // namespace ZonepickerTest

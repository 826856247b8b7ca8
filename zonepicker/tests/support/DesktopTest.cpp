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
    clients.reset();
    deleteLeftWindows();
}

} // namespace ZonepickerTest

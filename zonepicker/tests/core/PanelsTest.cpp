// The panels beside a selection: where the post-selection panel goes, the help panel's faces and its
// jumps between corners, and the magnifier's fading while the mouse moves fast.
#include "support/CoreOnScreens.h"
#include "zonepicker/core/HelpFace.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QTest>
#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

using ZonepickerTest::CoreOnScreens;
using ZonepickerTest::oneScreen;
using ZonepickerTest::sideBySide;
using ZonepickerTest::waitFor;

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override { ZP_REQUIRE_DISPLAY(); }
};

TEST_F(PanelsTest, ThePostPanelGoesBelowRightLeftAboveOrElseInside) {
    auto options = CaptureOptions::create();
    CoreOnScreens picker(oneScreen(1440, 900), options);
    QSizeF const panel(300, 60);
    struct Case {
        QRectF capture;
        QSizeF offset;
        QRectF expected;
    };
    for (auto const& c : std::vector<Case>{
             // Below, right edges aligned; kept on the screen at the left.
             {{400, 300, 500, 200}, {0, 0}, {600, 240, 300, 60}},
             {{10, 300, 100, 200}, {0, 0}, {0, 240, 300, 60}},
             // Touching the bottom: right of it, bottoms aligned.
             {{400, 0, 500, 200}, {0, 0}, {900, 0, 300, 60}},
             // No room below or right: left of it.
             {{1000, 0, 440, 200}, {0, 0}, {700, 0, 300, 60}},
             // Only above.
             {{0, 0, 1440, 300}, {0, 0}, {1140, 300, 300, 60}},
             // Nowhere: inside its lower right corner.
             {{0, 0, 1440, 900}, {0, 0}, {1140, 0, 300, 60}},
             // Exactly the panel's height below is room, unless an offset asks for more.
             {{400, 60, 500, 200}, {0, 0}, {600, 0, 300, 60}},
             {{400, 60, 500, 200}, {0, 1}, {900, 60, 300, 60}},
         }) {
        options->setPostControllerSizeOffset(c.offset);
        EXPECT_EQ(picker.core().generateHUDRectAroundCaptureRect(c.capture, panel), c.expected)
            << c.capture.x() << "," << c.capture.y();
    }
    // Across two screens no screen holds it: inside.
    CoreOnScreens two(sideBySide(), CaptureOptions::create());
    EXPECT_EQ(two.core().generateHUDRectAroundCaptureRect({1300, 300, 400, 200}, panel),
              QRectF(1400, 300, 300, 60));
}

TEST_F(PanelsTest, TheHelpPanelStartsLowerLeftJumpsAwayFromTheMouseAndShrinksOnceOnSmallScreens) {
    auto options = CaptureOptions::create();
    options->setHasHelpView(true);
    CoreOnScreens picker(oneScreen(1280, 800), options);
    HelpFace* expanded = picker.core().expandedHelpView();
    ASSERT_NE(expanded, nullptr);
    expanded->setNaturalSize(QSize(800, 200));
    picker.core().expandHelp(true);
    // 800 of 1280 points (0.625) is shown at 69 %.
    EXPECT_EQ(expanded->size(), QSize(552, 138));
    EXPECT_EQ(picker.core().helpPanelFrame(), QRectF(10, 10, 552, 138));
    EXPECT_TRUE(picker.core().helpPanel()->isVisible());
    // Closed and expanded again: still 69 %, not 69 % of 69 %.
    picker.core().expandHelp(false);
    EXPECT_EQ(picker.core().helpPanelFrame().size(), QSizeF(picker.core().closedHelpView()->size()));
    picker.core().expandHelp(true);
    EXPECT_EQ(expanded->size(), QSize(552, 138));
    // The mouse 6 points inside the panel sends it to the upper right corner, and back.
    picker.pollAt({16, 16});
    EXPECT_EQ(picker.core().helpPanelFrame(), QRectF(1280 - 552 - 10, 800 - 138 - 10, 552, 138));
    picker.pollAt({1280 - 552 - 10 + 6, 800 - 138 - 10 + 6});
    EXPECT_EQ(picker.core().helpPanelFrame(), QRectF(10, 10, 552, 138));
    // 4 points inside is not yet on it.
    picker.pollAt({14, 14});
    EXPECT_EQ(picker.core().helpPanelFrame(), QRectF(10, 10, 552, 138));
    // A face narrower than 0.31 of the screen keeps its size.
    expanded->setNaturalSize(QSize(300, 200));
    picker.core().expandHelp(true);
    EXPECT_EQ(expanded->size(), QSize(300, 200));
    // "g" toggles the guides and the help's line says what the key does next.
    options->setAllowToggleAspectGuides(true);
    picker.core().toggleAspectGrids();
    EXPECT_EQ(expanded->guideToggleText(), QStringLiteral("on"));
    picker.core().toggleAspectGrids();
    EXPECT_EQ(expanded->guideToggleText(), QStringLiteral("off"));
}

TEST_F(PanelsTest, FastMovesFadeTheMagnifierAndItComesBackHalfASecondAfter) {
    auto options = CaptureOptions::create();
    options->setShowMagnifier(true);
    CoreOnScreens picker(oneScreen(), options);
    auto const magnifier = picker.core().view(0)->crosshairLayer()->magnifier();
    picker.pollAt({100, 100});
    picker.pollAt({105, 108});
    EXPECT_EQ(magnifier->opacity(), 1.0);
    // 11 points in one poll: fast.
    picker.pollAt({116, 108});
    ASSERT_TRUE(waitFor([&] { return magnifier->opacity() == 0.0; }, 2000));
    picker.pollAt({116, 108});
    ASSERT_TRUE(waitFor([&] { return magnifier->opacity() == 1.0; }, 3000));
}

} // namespace
} // namespace Zonepicker

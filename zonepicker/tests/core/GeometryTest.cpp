// The selection core's rectangle arithmetic on screen lists of the tests' choosing: rectangles from two
// points, the video minimum, the screen rules, handles, aspect-locked rectangles and preset sizes.
#include "support/CoreOnScreens.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

using ZonepickerTest::CoreOnScreens;
using ZonepickerTest::oneScreen;
using ZonepickerTest::sideBySide;

std::shared_ptr<CaptureOptions> optionsWith(bool video, bool span = false) {
    auto options = CaptureOptions::create();
    options->setVideoMode(video);
    options->setAllowSpanDisplays(span);
    return options;
}

class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override { ZP_REQUIRE_DISPLAY(); }
};

TEST_F(GeometryTest, RectanglesFromTwoPointsHoldBothEndsAndTheVideoMinimum) {
    struct Case {
        bool video;
        QPointF a, b;
        QRectF expected;
    };
    for (auto const& c : std::vector<Case>{
             {false, {10, 10}, {10, 10}, {10, 10, 1, 1}},
             {true, {10, 10}, {10, 10}, {10, 10, 17, 17}},
             // The minimum width lies left of the anchor when the mouse is left of it.
             {true, {100, 100}, {95, 100}, {84, 100, 17, 17}},
             {true, {100, 100}, {300, 200}, {100, 100, 201, 101}},
             {false, {300, 200}, {100, 100}, {100, 100, 201, 101}},
             // Kept on the anchor's screen.
             {false, {1900, 1000}, {2100, 1200}, {1900, 1000, 20, 80}},
         }) {
        CoreOnScreens picker(oneScreen(), optionsWith(c.video));
        EXPECT_EQ(picker.core().createRectWithAnchorPt(c.a, c.b), c.expected)
            << c.a.x() << "," << c.a.y() << " " << c.b.x() << "," << c.b.y();
    }
}

TEST_F(GeometryTest, ADragIntoTheNextScreenIsCutAtTheFirstScreensEdgeUnlessSpanningIsAllowed) {
    CoreOnScreens held(sideBySide(), optionsWith(false));
    EXPECT_EQ(held.core().createRectWithAnchorPt({1000, 100}, {1600, 200}), QRectF(1000, 100, 440, 101));
    CoreOnScreens spanning(sideBySide(), optionsWith(false, true));
    EXPECT_EQ(spanning.core().createRectWithAnchorPt({1000, 100}, {1600, 200}), QRectF(1000, 100, 601, 101));
    EXPECT_TRUE(spanning.core().selectionSpansDisplays(QRectF(1000, 100, 601, 101)));
    EXPECT_FALSE(spanning.core().selectionSpansDisplays(QRectF(1000, 100, 440, 101)));
}

TEST_F(GeometryTest, QuadrantsOfAPointAroundAnAnchor) {
    struct Case {
        QPointF m;
        int32_t quadrant;
    };
    for (auto const& c : std::vector<Case>{{{11, 11}, 8},
                                           {{9, 11}, 6},
                                           {{10, 11}, 6},
                                           {{9, 9}, 0},
                                           {{9, 10}, 0},
                                           {{10, 9}, 0},
                                           {{11, 9}, 2},
                                           {{11, 10}, 2},
                                           {{10, 10}, -1}})
        EXPECT_EQ(Zonepicker::aspectQuadrantForAnchorPt({10, 10}, c.m), c.quadrant)
            << c.m.x() << "," << c.m.y();
}

TEST_F(GeometryTest, AspectLockedRectanglesFollowTheModifierAndStayOnTheAnchorsScreen) {
    CoreOnScreens picker(oneScreen(1440, 900), optionsWith(false));
    QPointF const anchor(100, 100);
    // Control: 4:3, the width decides; the extra point on both sides.
    EXPECT_EQ(picker.core().createRectWithAnchorPt(anchor, {400, 110}, false, false, Qt::ControlModifier),
              QRectF(100, 100, 301, 226));
    // Alt: 16:9.
    EXPECT_EQ(picker.core().createRectWithAnchorPt(anchor, {420, 110}, false, false, Qt::AltModifier),
              QRectF(100, 100, 321, 181));
    // Neither: a plain rectangle.
    EXPECT_EQ(picker.core().createRectWithAnchorPt(anchor, {400, 110}, false, false, Qt::NoModifier),
              QRectF(100, 100, 301, 11));
    // Beyond the screen's top the height is limited and the width follows at the ratio; the extra
    // point above the screen is cut.
    EXPECT_EQ(
        picker.core().createRectWithAnchorPt({100, 700}, {1400, 710}, false, false, Qt::ControlModifier),
        QRectF(100, 700, 1 + 800.0 / 3, 200));
    // Keeping the height: the width follows it.
    EXPECT_EQ(picker.core().createRectWithAnchorPt(anchor, {400, 130}, true, false, Qt::ControlModifier),
              QRectF(100, 100, 41, 31));
}

TEST_F(GeometryTest, ScreenLookupsAtTheTopEdge) {
    CoreOnScreens picker(sideBySide(), optionsWith(false));
    // The top row belongs to the screen for the rectangle lookup, not for the index.
    EXPECT_EQ(picker.core().getScreenRectForPoint({100, 900}), QRectF(0, 0, 1440, 900));
    EXPECT_EQ(picker.core().getScreenIDForPt({100, 900}), 0u);
    EXPECT_EQ(picker.core().getScreenIDForPt({1500, 100}), 1u);
    EXPECT_EQ(picker.core().getScreenRectForPoint({1500, 100}), QRectF(1440, 0, 1920, 1080));
    EXPECT_EQ(picker.core().getScreenRectForPoint({5000, 100}), QRectF());
}

TEST_F(GeometryTest, MovingASelectionCutsItAtTheScreenEdgeOrMovesItBackOntoTheMousesScreen) {
    CoreOnScreens one(oneScreen(), optionsWith(false));
    EXPECT_EQ(one.core().offsetRectStayInView({1700, 100, 200, 100}, 100, 0), QRectF(1800, 100, 120, 100));
    CoreOnScreens two(sideBySide(), optionsWith(false));
    // Dragged across the border with the mouse on the second screen: back onto it, the size kept.
    two.pollAt({1500, 300});
    EXPECT_EQ(two.core().offsetRectStayInView({1200, 300, 200, 100}, 200, 0), QRectF(1440, 300, 200, 100));
    // With the mouse still on the first screen: back onto that one.
    two.pollAt({1300, 300});
    EXPECT_EQ(two.core().offsetRectStayInView({1200, 300, 200, 100}, 100, 0), QRectF(1240, 300, 200, 100));
}

TEST_F(GeometryTest, ARectangleDrawnFromOnePolledPointToAnotherIsReportedWithoutItsExtraPoint) {
    CoreOnScreens picker(oneScreen(), optionsWith(false));
    picker.pollAt({100, 100});
    picker.press({100, 100});
    picker.dragTo({200, 150});
    picker.dragTo({300, 200});
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(100, 100, 201, 101));
    picker.release({300, 200});
    ASSERT_EQ(picker.listener().calls.size(), 1u);
    EXPECT_EQ(picker.listener().calls[0].name, QStringLiteral("selectionFinished"));
    EXPECT_EQ(picker.listener().calls[0].rect, QRectF(100, 101, 200, 100));
}

TEST_F(GeometryTest, AReleaseRightAfterAMoveTakesThePointerWhereItIs) {
    CoreOnScreens picker(oneScreen(), optionsWith(false));
    picker.pollAt({100, 100});
    picker.press({100, 100});
    picker.dragTo({200, 150});
    picker.dragTo({250, 180});
    // The pointer moves on and the button comes up before the next poll.
    picker.release({300, 200});
    ASSERT_EQ(picker.listener().calls.size(), 1u);
    EXPECT_EQ(picker.listener().calls[0].rect, QRectF(100, 101, 200, 100));
}

// On a busy machine the press or the release is handled after the hand has moved on: the region still
// runs from where the button went down to where it came up.
TEST_F(GeometryTest, APressOrAReleaseHandledLateKeepsWhereTheButtonWentDownOrUp) {
    struct Case {
        char const* name;
        bool lateRelease;
    };
    for (auto const& c : std::vector<Case>{{"press", false}, {"release", true}}) {
        CoreOnScreens picker(oneScreen(), optionsWith(false));
        picker.pollAt({100, 100});
        if (c.lateRelease)
            picker.press({100, 100});
        else
            picker.pressHandledLate({100, 100}, {300, 200});
        EXPECT_EQ(picker.core().mouseDownLocation(), QPointF(100, 100)) << c.name;
        picker.dragTo({200, 150});
        picker.dragTo({300, 200});
        if (c.lateRelease)
            picker.releaseHandledLate({300, 200}, {700, 500});
        else
            picker.release({300, 200});
        ASSERT_EQ(picker.listener().calls.size(), 1u) << c.name;
        EXPECT_EQ(picker.listener().calls[0].name, QStringLiteral("selectionFinished")) << c.name;
        EXPECT_EQ(picker.listener().calls[0].rect, QRectF(100, 101, 200, 100)) << c.name;
    }
}

TEST_F(GeometryTest, TwoPointsOfDragStayInWindowModeThreeDoNot) {
    for (int distance : {2, 3}) {
        CoreOnScreens picker(oneScreen(), optionsWith(false));
        picker.pollAt({500, 500});
        picker.press({500, 500});
        picker.pollAt({500.0 + distance, 500});
        picker.dragTo({500.0 + distance, 500});
        EXPECT_EQ(picker.core().windowSelectionMode(), distance < 3) << distance;
    }
}

TEST_F(GeometryTest, AHandleDragKeepsTheOppositeEdges) {
    auto options = optionsWith(false);
    options->setDoPostSelection(true);
    CoreOnScreens picker(oneScreen(), options);
    // A first rectangle ends window mode; each case then starts from the same selection.
    picker.pollAt({600, 600});
    picker.press({600, 600});
    picker.dragTo({650, 650});
    picker.dragTo({700, 700});
    picker.release({700, 700});
    ASSERT_FALSE(picker.core().windowSelectionMode());
    QRectF const drawn(100, 100, 201, 101);
    struct Case {
        QPointF press, to;
        int32_t handle;
        QRectF released;
    };
    for (auto const& c : std::vector<Case>{
             // The left edge: right (301), bottom (100) and top (201) stay.
             {{100, 150}, {50, 170}, 3, {50, 100, 251, 101}},
             {{300, 150}, {400, 120}, 5, {100, 100, 300, 101}},
             // The top edge: left and right stay.
             {{200, 200}, {250, 260}, 7, {100, 100, 201, 160}},
             {{100, 100}, {80, 60}, 0, {80, 60, 221, 141}},
         }) {
        picker.core().setRectCurrentSelection(drawn);
        picker.pollAt(c.press);
        picker.press(c.press);
        EXPECT_EQ(picker.core().mouseDownCursorRectIndex(), c.handle) << c.press.x() << "," << c.press.y();
        picker.dragTo((c.press + c.to) / 2);
        picker.dragTo(c.to);
        picker.release(c.to);
        EXPECT_EQ(picker.core().currentSelectionRect(), c.released) << c.handle;
    }
    // Pressing inside moves the selection with its size.
    picker.core().setRectCurrentSelection(drawn);
    picker.pollAt({200, 150});
    picker.press({200, 150});
    EXPECT_EQ(picker.core().mouseDownCursorRectIndex(), 4);
    picker.dragTo({250, 150});
    picker.dragTo({300, 170});
    picker.release({300, 170});
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(200, 120, 201, 101));
    EXPECT_TRUE(picker.listener().calls.empty());
}

TEST_F(GeometryTest, APresetSizeSpansFromThePressTowardTheRelease) {
    auto options = optionsWith(true);
    options->setDoPostSelection(true);
    CoreOnScreens picker(oneScreen(), options);
    picker.pollAt({500, 500});
    picker.press({500, 500});
    picker.dragTo({400, 450});
    picker.release({400, 450});
    picker.core().selectPresetSize(QStringLiteral("320 x 240, 4:3"));
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(180, 260, 320, 240));
    // Beyond the screen: brought into it with its size.
    picker.core().redoSelection();
    picker.pollAt({1800, 1000});
    picker.press({1800, 1000});
    picker.dragTo({1850, 1050});
    picker.release({1850, 1050});
    picker.core().selectPresetSize(QStringLiteral("640 x 480, 4:3"));
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(1280, 600, 640, 480));
    EXPECT_EQ(picker.core().presetSizes(),
              QStringList({"320 x 240, 4:3", "640 x 480, 4:3", "1280 x 720, 16:9", "1920 x 1080, 16:9"}));
}

// On a screen scaled to 200 % (2560 x 1440 pixels, 1280 x 720 points) the presets are sizes of
// recordings in its pixels: all of them fit, and a chosen one covers half as many points.
TEST_F(GeometryTest, OnAScaledScreenThePresetsAreInItsPixels) {
    auto options = optionsWith(true);
    options->setDoPostSelection(true);
    Zonecommon::ScreenInfo screen = oneScreen(1280, 720).screens().front();
    screen.devicePixelRatio = 2.0;
    CoreOnScreens picker(Zonecommon::ScreenList({screen}), options);
    picker.pollAt({500, 400});
    picker.press({500, 400});
    picker.release({500, 400});
    EXPECT_EQ(picker.core().presetSizes(),
              QStringList({"320 x 240, 4:3", "640 x 480, 4:3", "1280 x 720, 16:9", "1920 x 1080, 16:9"}));
    picker.core().selectPresetSize(QStringLiteral("640 x 480, 4:3"));
    EXPECT_EQ(picker.core().currentSelectionRect().size(), QSizeF(320, 240));
}

// The "Ready to record" panel shows whenever the selection holds it, after a drag or a preset, at
// 100 % and at 200 %: a region too small for it, then a preset that makes room.
TEST_F(GeometryTest, TheReadyPanelShowsOnceAPresetGivesItRoom) {
    for (double const ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        auto options = optionsWith(true);
        options->setDoPostSelection(true);
        Zonecommon::ScreenInfo screen = oneScreen(1920 / ratio, 1080 / ratio).screens().front();
        screen.devicePixelRatio = ratio;
        CoreOnScreens picker(Zonecommon::ScreenList({screen}), options);
        CGZonepickerView* const view = picker.core().view(0);
        ASSERT_NE(view, nullptr);
        picker.pollAt({200, 200});
        picker.press({200, 200});
        picker.dragTo({250, 220});
        picker.dragTo({300, 240});
        picker.release({300, 240});
        EXPECT_TRUE(view->readyLayer()->isHidden()) << "a 100 x 40 region holds no panel";
        picker.core().selectPresetSize(QStringLiteral("1920 x 1080, 16:9"));
        EXPECT_FALSE(view->readyLayer()->isHidden()) << "the preset's region holds the panel";
        // 640 x 480 pixels: 640 points wide at 100 %, room for the 352-point panel; 320 at 200 %, none.
        picker.core().selectPresetSize(QStringLiteral("640 x 480, 4:3"));
        EXPECT_EQ(view->readyLayer()->isHidden(), ratio > 1);
        // The region made too small for it hides it; grown again, it shows it.
        picker.core().setRectCurrentSelection(QRectF(200, 200, 100, 40));
        for (std::size_t i = 0; i < picker.core().viewCount(); ++i)
            picker.core().view(i)->showReadyLayer(true);
        EXPECT_TRUE(view->readyLayer()->isHidden());
        picker.core().setRectCurrentSelection(QRectF(200, 200, 500, 300));
        EXPECT_FALSE(view->readyLayer()->isHidden()) << "a region grown to hold it shows it";
    }
}

TEST_F(GeometryTest, APresetAfterAClickSpansUpAndRightNotToTheOrigin) {
    auto options = optionsWith(true);
    options->setDoPostSelection(true);
    CoreOnScreens picker(oneScreen(), options);
    picker.pollAt({500, 400});
    picker.press({500, 400});
    picker.release({500, 400});
    picker.core().selectPresetSize(QStringLiteral("320 x 240, 4:3"));
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(500, 400, 320, 240));
}

} // namespace
} // namespace Zonepicker

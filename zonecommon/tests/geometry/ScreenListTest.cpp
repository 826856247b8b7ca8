#include "zonecommon/geometry/ScreenList.h"

#include "support/ZonecommonDisplay.h"
#include "zonecommon/geometry/RectHelpers.h"

#include <gtest/gtest.h>

namespace Zonecommon {
namespace {

// A 1440 x 900 primary and a 1920 x 1080 screen to its right, bottoms aligned.
ScreenList sideBySide() {
    return ScreenList({{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 878), "primary", true, nullptr},
                       {QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1080), "second", false, nullptr}});
}

char const* nameOf(ScreenInfo const* screen) {
    return screen == nullptr ? "none" : (screen->name == "primary" ? "primary" : "second");
}

TEST(ScreenListTest, RootGeometriesTurnIntoCocoaFramesAboutThePrimary) {
    // The primary at root (1920, 0) 1440 x 900, another to its left, 1920 x 1080 from the root origin.
    ScreenList const list =
        ScreenList::fromRootGeometries({{QRect(1920, 0, 1440, 900), QRect(1920, 0, 1440, 870), "primary"},
                                        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), "left"}});
    ASSERT_EQ(list.screens().size(), 2u);
    EXPECT_EQ(list.screens()[0].frame, QRectF(0, 0, 1440, 900));
    EXPECT_EQ(list.screens()[0].visibleFrame, QRectF(0, 30, 1440, 870));
    EXPECT_EQ(list.screens()[1].frame, QRectF(-1920, -180, 1920, 1080));
    EXPECT_EQ(list.primaryHeight(), 900);
    EXPECT_EQ(list.primaryRootOrigin(), QPoint(1920, 0));
    EXPECT_EQ(list.windowServerFromRoot(QRectF(2020, 100, 10, 10)), QRectF(100, 100, 10, 10));
    EXPECT_EQ(list.rootFromWindowServer(QRectF(100, 100, 10, 10)), QRectF(2020, 100, 10, 10));
}

TEST(ScreenListTest, RootPointsBecomeTheDevicePixelsOfTheirScreen) {
    // A 2560 x 1440 primary at 200 % (1280 x 720 points) and a 1920 x 1080 screen at 100 % to its right:
    // each keeps its top left corner in both, as the application places scaled screens.
    ScreenList const list = ScreenList::fromRootGeometries(
        {{QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720), "primary", false, nullptr, 2.0},
         {QRect(2560, 0, 1920, 1080), QRect(2560, 0, 1920, 1080), "second", false, nullptr, 1.0}});
    struct Case {
        QRectF root;
        QRect device;
    };
    for (auto const& c : std::vector<Case>{
             {{0, 0, 1280, 720}, {0, 0, 2560, 1440}},
             {{850, 475, 200, 150}, {1700, 950, 400, 300}},
             {{100.25, 10.5, 0.5, 10}, {201, 21, 1, 20}},
             {{2660, 100, 300, 200}, {2660, 100, 300, 200}},
         }) {
        EXPECT_EQ(list.devicePixelsFromRoot(c.root), c.device) << c.root.x() << ", " << c.root.y();
        EXPECT_EQ(list.rootFromDevicePixels(QRectF(c.device)).toAlignedRect(), c.root.toAlignedRect());
    }
    // The whole primary in Cocoa coordinates, and a region dragged over its lower right.
    EXPECT_EQ(list.devicePixelsFromCocoaRect(QRectF(0, 0, 1280, 720)), QRect(0, 0, 2560, 1440));
    EXPECT_EQ(list.devicePixelsFromCocoaRect(QRectF(850, 95, 200, 150)), QRect(1700, 950, 400, 300));
    EXPECT_EQ(list.devicePixelRatioForCocoaRect(QRectF(850, 95, 200, 150)), 2.0);

    // At 125 % and 150 % the whole screen is every device pixel of it.
    for (double const ratio : {1.25, 1.5}) {
        QRect const points(0, 0, int(1920 / ratio), int(1080 / ratio));
        ScreenList const scaled =
            ScreenList::fromRootGeometries({{points, points, "p", false, nullptr, ratio}});
        EXPECT_EQ(scaled.devicePixelsFromCocoaRect(QRectF(points)), QRect(0, 0, 1920, 1080)) << ratio;
    }
}

TEST(ScreenListTest, ThePointerReadsAboutThePrimaryHeight) {
    ScreenList const list =
        ScreenList::fromRootGeometries({{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), "p"}});
    // A press at X pixel (100, 100) reads (100, 980); the selection's poll takes one more off.
    EXPECT_EQ(list.cocoaFromRootPoint({100, 100}), QPointF(100, 980));
    EXPECT_EQ(list.cocoaFromRootPoint({300, 200}), QPointF(300, 880));
}

TEST(ScreenListTest, PointLookupsAtTheEdges) {
    ScreenList const list = sideBySide();
    struct Case {
        QPointF point;
        char const* forPoint;
        char const* containingPoint;
    };
    for (auto const& c : std::vector<Case>{
             {{10, 900}, "primary", "primary"}, // the primary's top edge
             {{1439.9, 10}, "primary", "primary"},
             {{1440, 10}, "second", "primary"}, // the shared edge: the slack finds the primary first
             {{3360, 10}, "none", "second"},    // the right edge: only the 0.5 of slack finds it
             {{3360.6, 10}, "none", "none"},
             {{2000, 1080}, "second", "second"},
             {{2000, 1081}, "none", "none"},
             {{100, -0.5}, "none", "primary"},
         }) {
        EXPECT_STREQ(nameOf(list.screenForPoint(c.point)), c.forPoint) << c.point.x() << ", " << c.point.y();
        EXPECT_STREQ(nameOf(list.screenContainingPoint(c.point)), c.containingPoint)
            << c.point.x() << ", " << c.point.y();
    }
}

TEST(ScreenListTest, ARectangleAcrossTwoScreens) {
    ScreenList const list = sideBySide();
    QRectF const across(1400, 100, 100, 100);
    EXPECT_FALSE(list.screensContainRect(across));
    EXPECT_EQ(list.screenContainingRect(across), nullptr);
    auto const both = list.screensIntersectingRect(across);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].name, "primary");
    EXPECT_EQ(both[1].name, "second");
    EXPECT_STREQ(nameOf(list.screenNotContainingRect(across)), "second");
    EXPECT_FALSE(list.screensWithRectCanUseOpenGLAcceleration(across));
    EXPECT_TRUE(list.screensWithRectCanUseOpenGLAcceleration({10, 10, 10, 10}));
    EXPECT_FALSE(list.screensWithRectCanUseOpenGLAcceleration({-500, 10, 10, 10}));
}

TEST(ScreenListTest, RectangleLookupsByFrameAndVisibleFrame) {
    ScreenList const list = sideBySide();
    QRectF const nearTop(100, 880, 100, 20);
    EXPECT_STREQ(nameOf(list.screenContainingRect(nearTop)), "primary");
    EXPECT_STREQ(nameOf(list.screenContainingRect(nearTop, true)), "none");
    EXPECT_TRUE(list.screensContainRect({2000, 10, 10, 10}));
    EXPECT_STREQ(nameOf(list.screenNotContainingRect({2000, 10, 10, 10})), "primary");
    EXPECT_STREQ(nameOf(list.screenNotContainingRect({10, 10, 10, 10})), "second");
    ScreenList const mirrored({{QRectF(0, 0, 1440, 900), {}, "primary", false, nullptr},
                               {QRectF(0, 0, 1440, 900), {}, "second", false, nullptr}});
    EXPECT_EQ(mirrored.screenNotContainingRect({10, 10, 10, 10}), nullptr);
    EXPECT_TRUE(list.screensIntersectingRect({5000, 0, 10, 10}).empty());
}

TEST(ScreenListTest, RightMostBound) {
    EXPECT_EQ(sideBySide().rightMostBound(), 3360);
    EXPECT_EQ(ScreenList().rightMostBound(), 0);
    EXPECT_EQ(ScreenList({{QRectF(-1440, 0, 1440, 900), {}, "left", false, nullptr}}).rightMostBound(), 0);
}

TEST(ScreenListTest, TheApplicationsScreensOnTheXServer) {
    ZC_REQUIRE_DISPLAY();
    ScreenList const screens = ScreenList::current();
    ASSERT_EQ(screens.screens().size(), 1u);
    ScreenInfo const& primary = *screens.primary();
    EXPECT_EQ(primary.frame, QRectF(0, 0, 1920, 1080));
    EXPECT_NE(primary.screen, nullptr);
    EXPECT_EQ(screens.primaryRootOrigin(), QPoint(0, 0));
    // The forms without a height read the same screens.
    EXPECT_EQ(RectHelpers::flippedPoint({10, 100}), QPointF(10, 980));
    EXPECT_EQ(RectHelpers::flippedRect({100, 100, 200, 50}), QRectF(100, 930, 200, 50));
    EXPECT_EQ(ScreenList::lastCurrent().screens().size(), 1u);
    EXPECT_EQ(screens.screenForPoint({1919, 1080}), screens.primary());
}

} // namespace
} // namespace Zonecommon

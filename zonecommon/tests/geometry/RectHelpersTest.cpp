#include "zonecommon/geometry/RectHelpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace Zonecommon {
namespace {

TEST(RectHelpersTest, FlipsAboutThePrimaryHeightTakenDownToAWholeNumber) {
    EXPECT_EQ(RectHelpers::flippedPoint({10, 100}, 900.7), QPointF(10, 800));
    EXPECT_EQ(RectHelpers::flippedRect({100, 100, 200, 50}, 900.7), QRectF(100, 750, 200, 50));
    EXPECT_EQ(RectHelpers::flippedRect({0, 0, 1920, 1080}, 1080), QRectF(0, 0, 1920, 1080));
}

TEST(RectHelpersTest, FlippingTwiceGivesBackTheStart) {
    struct Case {
        QRectF rect;
        double height;
    };
    for (auto const& c : std::vector<Case>{
             {{100, 100, 200, 50}, 900}, {{-1440, 300, 1440, 900}, 1080}, {{12.5, -40.25, 3, 7.75}, 768.9}}) {
        EXPECT_EQ(RectHelpers::flippedRect(RectHelpers::flippedRect(c.rect, c.height), c.height), c.rect);
        QPointF const point = c.rect.topLeft();
        EXPECT_EQ(RectHelpers::flippedPoint(RectHelpers::flippedPoint(point, c.height), c.height), point);
    }
}

TEST(RectHelpersTest, ConstrainSizeShrinksKeepingTheRatioAndCentres) {
    struct Case {
        QSizeF size;
        QRectF within;
        QRectF expected;
    };
    for (auto const& c : std::vector<Case>{
             {{1920, 1080}, {0, 0, 640, 480}, {0, 60, 640, 360}},
             {{320, 240}, {0, 0, 640, 480}, {160, 120, 320, 240}},
             // Taller than the rectangle: the height decides.
             {{300, 1200}, {10, 20, 600, 400}, {260, 20, 100, 400}},
             // Already fitting but wider in ratio: only centred.
             {{100, 10}, {0, 0, 640, 480}, {270, 235, 100, 10}},
         }) {
        EXPECT_EQ(RectHelpers::constrainSize(c.size, c.within), c.expected)
            << c.size.width() << " x " << c.size.height();
    }
    EXPECT_EQ(RectHelpers::constrainSize(QSizeF(1920, 1080), QSizeF(640, 480)), QSizeF(640, 360));
}

// A size chosen for a region keeps the region's centre where the screen lets it, and moves it only as
// far as it must be to stay whole on its screen.
TEST(RectHelpersTest, ASizeAboutACentreStaysWholeOnItsScreen) {
    struct Case {
        char const* name;
        QSizeF size;
        QPointF centre;
        QRectF screen;
        QRectF expected;
    };
    QRectF const screen(0, 0, 1280, 720);
    for (Case const& c : std::vector<Case>{
             {"centre kept", {640, 360}, {640, 400}, screen, {320, 220, 640, 360}},
             {"centre kept, half a point taken to a whole one",
              {321, 241},
              {500, 300},
              screen,
              {340, 180, 321, 241}},
             {"at the left edge", {960, 540}, {300, 360}, screen, {0, 90, 960, 540}},
             {"at the right edge", {960, 540}, {1100, 360}, screen, {320, 90, 960, 540}},
             {"at the bottom edge", {640, 480}, {640, 100}, screen, {320, 0, 640, 480}},
             {"at the top edge", {640, 480}, {640, 700}, screen, {320, 240, 640, 480}},
             {"in a corner", {960, 540}, {1270, 710}, screen, {320, 180, 960, 540}},
             // The region: dragged about 575, 340 of a 2560 x 1440 screen at 200 %; HD 1080p
             // is 960 x 540 points there.
             {"a preset on a scaled screen", {960, 540}, {575, 340}, screen, {95, 70, 960, 540}},
             {"the screen's size", {1280, 720}, {100, 100}, screen, screen},
             {"larger than the screen", {1920, 1080}, {640, 360}, screen, screen},
             {"wider than the screen, and at the top edge",
              {1920, 200},
              {900, 650},
              screen,
              {0, 520, 1280, 200}},
             {"on a screen beside the first",
              {800, 600},
              {-100, 500},
              {-1440, 0, 1440, 900},
              {-800, 200, 800, 600}},
             {"on a screen beside the first, at its left edge",
              {800, 600},
              {-1400, 500},
              {-1440, 0, 1440, 900},
              {-1440, 200, 800, 600}},
         }) {
        EXPECT_EQ(RectHelpers::sizedAboutCentre(c.size, c.centre, c.screen), c.expected) << c.name;
    }
}

TEST(RectHelpersTest, PointsBelongToTheLeftAndBottomEdgesOnly) {
    QRectF const rect(0, 0, 100, 50);
    EXPECT_TRUE(RectHelpers::containsPoint(rect, {0, 0}));
    EXPECT_FALSE(RectHelpers::containsPoint(rect, {100, 10}));
    EXPECT_FALSE(RectHelpers::containsPoint(rect, {10, 50}));
    EXPECT_TRUE(RectHelpers::containsPoint(rect, {99.9, 49.9}));
}

TEST(RectHelpersTest, ContainmentAndIntersection) {
    QRectF const screen(0, 0, 1440, 900);
    EXPECT_TRUE(RectHelpers::containsRect(screen, {0.1, 0.1, 0.2, 0.2}));
    EXPECT_TRUE(RectHelpers::containsRect(screen, screen));
    EXPECT_FALSE(RectHelpers::containsRect(screen, {1400, 0, 41, 10}));
    EXPECT_FALSE(RectHelpers::intersects(screen, {1440, 0, 10, 10}));
    EXPECT_FALSE(RectHelpers::intersects(screen, {10, 10, 0, 10}));
    EXPECT_EQ(RectHelpers::intersection(screen, {1400, 800, 100, 200}), QRectF(1400, 800, 40, 100));
    EXPECT_EQ(RectHelpers::intersection(screen, {2000, 0, 10, 10}), QRectF());
}

} // namespace
} // namespace Zonecommon

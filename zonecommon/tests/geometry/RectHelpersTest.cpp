#include "zonecommon/geometry/RectHelpers.h"

#include <gtest/gtest.h>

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

/*
 * Checks the two colours and the axis that GradientUtil computes for a callout's gradient. The
 * axis tests build small drawings node by node, attach children through the parent argument, and
 * compare the start and end points for an ellipse, a scaled ellipse, a drawing without one and an
 * incomplete one.
 */
#include "rendering/callouts/GradientUtil.h"

#include "CalloutTestSupport.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using VtMediaLib::RationalTime;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;
using VtRenderLib::GradientUtil;

struct ColorCase {
    double in[3];
    double light[3];
    double dark[3];
};

TEST(GradientUtilTest, LightIsAThirdOfTheWayToWhiteAndDarkAThirdDarker) {
    ColorCase const cases[] = {
        {{1, 0, 0.5}, {1, 0.35, 0.675}, {0.65, 0, 0.325}},
        {{0, 0, 0}, {0.35, 0.35, 0.35}, {0, 0, 0}},
        {{1, 1, 1}, {1, 1, 1}, {0.65, 0.65, 0.65}},
    };
    for (ColorCase const& c : cases) {
        // Starting at -1, outside the colour range, makes a component that is never written fail.
        double light[3] = {-1, -1, -1};
        double dark[3] = {-1, -1, -1};
        GradientUtil::calcGradientColors(c.in[0], c.in[1], c.in[2], light, dark);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(light[i], c.light[i], 1e-12) << i;
            EXPECT_NEAR(dark[i], c.dark[i], 1e-12) << i;
        }
    }
}

class GradientPointsTest : public ::testing::Test {
protected:
    VtRenderLibTest::DrawingBuilder build;
};

// The axis runs from 50 - 20 to 50 + 20 at the centre's x; the horizontal radius plays no part.
TEST_F(GradientPointsTest, AnEllipseGivesItsVerticalDiameter) {
    refcount_ptr<VectorNode> root(build.node("speech-bubble-object", nullptr, {}));
    build.node("ellipse", root.get(),
               {{"center-x", 100}, {"center-y", 50}, {"radius-x", 60}, {"radius-y", 20}});
    double start[2] = {};
    double end[2] = {};
    GradientUtil::calcGradientPoints(refcount_ptr<VectorNode const>(root), RationalTime(0), start, end);
    EXPECT_DOUBLE_EQ(start[0], 100);
    EXPECT_DOUBLE_EQ(start[1], 30);
    EXPECT_DOUBLE_EQ(end[0], 100);
    EXPECT_DOUBLE_EQ(end[1], 70);
}

TEST_F(GradientPointsTest, AScaleAboveTheEllipseMovesTheAxis) {
    refcount_ptr<VectorNode> root(build.node("scale", nullptr, {{"scale-x", 2}, {"scale-y", 3}}));
    // The scale applies to the finished points: x is 2 * 10, and y runs from 3 * (5 - 2) = 9 to 3
    // * (5 + 2) = 21.
    build.node("ellipse", root.get(), {{"center-x", 10}, {"center-y", 5}, {"radius-x", 6}, {"radius-y", 2}});
    double start[2] = {};
    double end[2] = {};
    GradientUtil::calcGradientPoints(refcount_ptr<VectorNode const>(root), RationalTime(0), start, end);
    EXPECT_DOUBLE_EQ(start[0], 20);
    EXPECT_DOUBLE_EQ(start[1], 9);
    EXPECT_DOUBLE_EQ(end[0], 20);
    EXPECT_DOUBLE_EQ(end[1], 21);
}

// The height comes from the lowest and highest y of the points. The x stays 0 even though the
// points' middle would be 5.
TEST_F(GradientPointsTest, WithoutAnEllipseTheAxisRunsAtZeroOverTheDrawingsHeight) {
    refcount_ptr<VectorNode> root(build.node("polygon", nullptr, {}));
    build.node("point", root.get(), {{"point-x", 40}, {"point-y", -15}});
    build.node("point", root.get(), {{"point-x", -30}, {"point-y", 25}});
    build.node("point", root.get(), {{"point-x", 5}, {"point-y", 7}});
    double start[2] = {};
    double end[2] = {};
    GradientUtil::calcGradientPoints(refcount_ptr<VectorNode const>(root), RationalTime(0), start, end);
    EXPECT_DOUBLE_EQ(start[0], 0);
    EXPECT_DOUBLE_EQ(start[1], -15);
    EXPECT_DOUBLE_EQ(end[0], 0);
    EXPECT_DOUBLE_EQ(end[1], 25);
}

// Here the ellipse is the root itself. Its radius is present, so the missing centre is what raises
// the error.
TEST_F(GradientPointsTest, AnEllipseWithoutItsCentreIsRefused) {
    refcount_ptr<VectorNode> root(build.node("ellipse", nullptr, {{"radius-y", 20}}));
    double start[2] = {};
    double end[2] = {};
    EXPECT_THROW(
        GradientUtil::calcGradientPoints(refcount_ptr<VectorNode const>(root), RationalTime(0), start, end),
        std::runtime_error);
}

} // namespace

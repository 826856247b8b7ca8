/*
 * Checks an ellipse given by its centre and two radii: the points it yields for an angle in
 * radians, and the rectangles inset in it.
 */
#include "medialib/datatypes/Ellipse.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using VtMediaLib::Ellipse;
using VtMediaLib::Rect;

TEST(Ellipse, PointsOnTheEllipse) {
    const Ellipse e(0, 0, 2, 1);
    EXPECT_DOUBLE_EQ(e.xval(0), 2);
    EXPECT_NEAR(e.yval(std::numbers::pi / 2), 1, 1e-12);
    EXPECT_NEAR(e.xval(std::numbers::pi), -2, 1e-12);
    const Ellipse moved(10, 20, 2, 1);
    EXPECT_DOUBLE_EQ(moved.xval(0), 12);
    // The sine of -π/2 is -1, so y is 20 - 1 = 19.
    EXPECT_NEAR(moved.yval(-std::numbers::pi / 2), 19, 1e-12);
    // Any point found lies on the ellipse.
    double const t = 0.7;
    double const x = e.xval(t), y = e.yval(t);
    EXPECT_NEAR(x * x / 4 + y * y, 1, 1e-12);
}

TEST(Ellipse, InsetRect) {
    // Half of each radius, 1 and 0.5, lies on either side of the centre.
    EXPECT_EQ(Ellipse(0, 0, 2, 1).insetRect(0.5), Rect<double>(-1, -0.5, 2, 1));
    EXPECT_EQ(Ellipse(5, 5, 2, 2).insetRect(1), Rect<double>(3, 3, 4, 4));
}

TEST(Ellipse, MaxInsetRectSpansTheLargestInnerRectangle) {
    Rect<double> const r = Ellipse(0, 0, 2, 1).maxInsetRect();
    EXPECT_NEAR(r.width(), std::sqrt(2.0) * 2, 1e-12);
    // Negative because y() is the edge at +√0.5 and the rectangle runs from there to -√0.5.
    EXPECT_NEAR(r.height(), -std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(r.x(), -std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(r.y(), std::sqrt(0.5), 1e-12);
}

/*
 * Checks the vector arithmetic of a three-component Point, its lengths and distances, and its text
 * form in both directions. It also fixes two edge cases: normalizing a zero vector, and a read
 * that fails halfway.
 */
#include "medialib/datatypes/Point.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

using VtMediaLib::Point;

TEST(Point, VectorArithmetic) {
    const Point a(1, 2, 3);
    const Point b(4, -5, 6);
    EXPECT_EQ(a + b, Point(5, -3, 9));
    EXPECT_EQ(a - b, Point(-3, 7, -3));
    EXPECT_EQ(-a, Point(-1, -2, -3));
    EXPECT_EQ(a * 2.0, Point(2, 4, 6));
    EXPECT_EQ(a / 2.0, Point(0.5, 1, 1.5));
    // Multiplying two points gives the dot product, here 12, and not a product per component.
    EXPECT_DOUBLE_EQ(a * b, 4 - 10 + 18);
    Point c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= 2.0;
    c /= 4.0;
    EXPECT_EQ(c, Point(2, -2.5, 3));
    c.x() = 9;
    EXPECT_EQ(c.x(), 9);
    double const xyz[] = {7, 8, 9};
    EXPECT_EQ(Point(xyz), Point(7, 8, 9));
    EXPECT_EQ(Point(), Point(0, 0, 0));
}

TEST(Point, CrossProductLengthAndNormalize) {
    const Point x(1, 0, 0);
    const Point y(0, 1, 0);
    EXPECT_EQ(x.crossProduct(y), Point(0, 0, 1));
    EXPECT_EQ(y.crossProduct(x), Point(0, 0, -1));
    EXPECT_DOUBLE_EQ(x * y, 0.0);
    EXPECT_DOUBLE_EQ(Point(3, 4, 0).length(), 5.0);
    EXPECT_DOUBLE_EQ(Point(3, 4, 0).lengthSquared(), 25.0);
    EXPECT_DOUBLE_EQ(Point(1, 1, 1).distance(Point(4, 5, 1)), 5.0);
    EXPECT_DOUBLE_EQ(Point(1, 1, 1).distanceSquared(Point(4, 5, 1)), 25.0);
    Point p(0, 3, 4);
    // normalize() changes the point in place and returns that same object, whereas normalized()
    // leaves its operand alone. The length here is 5, so (0,3,4) becomes (0,0.6,0.8).
    EXPECT_EQ(&p.normalize(), &p);
    EXPECT_EQ(p, Point(0, 0.6, 0.8));
    EXPECT_EQ(Point(0, 0, 2).normalized(), Point(0, 0, 1));
    // A zero vector has no direction; the result is NaN rather than an exception or a zero vector.
    EXPECT_TRUE(std::isnan(Point().normalized().x()));
}

TEST(Point, TextForm) {
    std::ostringstream out;
    out << Point(1.5, -2, 0);
    EXPECT_EQ(out.str(), "(1.5,-2,0)");
    std::ostringstream six;
    six.precision(6);
    six << Point(1234.5678, 0.5, 0);
    EXPECT_EQ(six.str(), "(1234.57,0.5,0)");

    std::istringstream in("[1; 2.5; -3]");
    Point p;
    in >> p;
    EXPECT_EQ(p, Point(1, 2.5, -3));
    std::istringstream bad("(1,x,3)");
    // The read fails at the second component, after 1 has been parsed, yet p keeps all of its
    // former value.
    bad >> p;
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(p, Point(1, 2.5, -3));
}

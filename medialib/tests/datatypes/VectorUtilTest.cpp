/*
 * Compares the geometry helpers with values worked out by hand: vector arithmetic, points along a
 * vector, normals, ray hits, and crossing and containment of segments and quads. Positions and
 * directions share one point type, so the order of arguments carries the meaning. Segment crossing
 * and point containment look at x and y alone. Zero lengths and parallel rays give NaN or infinity
 * instead of an error, which leaves the check to the caller.
 */
#include "medialib/datatypes/VectorUtil.h"

#include <cmath>
#include <gtest/gtest.h>

using VtMediaLib::Point;
using VtMediaLib::Quad;
using VtMediaLib::Rect;
using VtMediaLib::VectorUtil;

namespace {

void expectPointNear(Point const& actual, Point const& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

Quad square(double x, double y, double size) {
    return Quad(Rect<double>(x, y, size, size));
}

} // namespace

TEST(VectorUtil, BasicVectorArithmetic) {
    EXPECT_DOUBLE_EQ(VectorUtil::length(Point(3, 4, 12)), 13.0);
    EXPECT_DOUBLE_EQ(VectorUtil::dotProduct(Point(1, 2, 3), Point(4, -5, 6)), 12.0);
    expectPointNear(VectorUtil::crossProduct(Point(1, 0, 0), Point(0, 1, 0)), Point(0, 0, 1));
    // Swapping the arguments flips the sign, so their order decides which way a normal points.
    expectPointNear(VectorUtil::crossProduct(Point(0, 1, 0), Point(1, 0, 0)), Point(0, 0, -1));
    // The vector runs from the first point to the second: (4 - 1, 4 - 2, 4 - 3).
    expectPointNear(VectorUtil::createVector(Point(1, 2, 3), Point(4, 4, 4)), Point(3, 2, 1));
    expectPointNear(VectorUtil::midPoint(Point(0, 2, -4), Point(2, 4, 4)), Point(1, 3, 0));

    Point v(0, 3, 4);
    // Works in place: (0, 3, 4) has length 5 and is divided by it.
    VectorUtil::normalize(v);
    expectPointNear(v, Point(0, 0.6, 0.8));
}

TEST(VectorUtil, PointsAlongAVector) {
    expectPointNear(VectorUtil::pointAlongVectorFromStart(Point(10, 0, 0), 2), Point(2, 0, 0));
    // The distance is measured back from the tip, so 10 - 2 = 8.
    expectPointNear(VectorUtil::pointAlongVectorFromEnd(Point(10, 0, 0), 2), Point(8, 0, 0));
    // The distance may exceed the vector's length: (3, 4, 0) is 5 long, so going 10 along it gives
    // twice the vector.
    expectPointNear(VectorUtil::pointAlongVectorFromStart(Point(3, 4, 0), 10), Point(6, 8, 0));
}

TEST(VectorUtil, ZeroLengthsGiveNonFiniteValuesInsteadOfErrors) {
    Point zero;
    VectorUtil::normalize(zero);
    EXPECT_TRUE(std::isnan(zero.x()));

    // The two vectors are parallel, so their cross product is zero and bringing it to length 1
    // divides 0 by 0.
    EXPECT_TRUE(std::isnan(VectorUtil::computeNormal(Point(1, 0, 0), Point(2, 0, 0)).z()));
    EXPECT_FALSE(std::isfinite(VectorUtil::pointAlongVectorFromStart(Point(), 1).x()));
    EXPECT_FALSE(std::isfinite(VectorUtil::pointAlongVectorFromEnd(Point(), 1).x()));

    // A ray parallel to the plane never meets it.
    Point const hit = VectorUtil::intersectionOfRayWithPlane(Point(0, 0, 1), Point(1, 0, 0), square(0, 0, 1));
    // The direction has no part along the plane's normal, so finding the distance to the plane
    // divides by zero.
    EXPECT_FALSE(std::isfinite(hit.x()));
}

TEST(VectorUtil, NormalAndRayIntersectionOfAQuad) {
    Quad const unit = square(0, 0, 1);
    expectPointNear(VectorUtil::computeNormal(unit), Point(0, 0, 1));
    expectPointNear(VectorUtil::intersectionOfRayWithPlane(Point(0, 0, 10), Point(0, 0, -1), unit),
                    Point(0, 0, 0));
    // The line is unbounded and the quad's edges are not checked.
    expectPointNear(VectorUtil::intersectionOfRayWithPlane(Point(5, 5, -2), Point(0, 0, -1), unit),
                    Point(5, 5, 0));

    // A tilted plane: x + z = 1 contains (0,0,1), (0,1,1), (1,1,0), (1,0,0).
    Quad const tilted(Point(0, 0, 1), Point(0, 1, 1), Point(1, 1, 0), Point(1, 0, 0));
    // The ray runs straight down at x = 0.25, where the plane has z = 1 - 0.25 = 0.75. Unlike the
    // flat square, this quad shows that x enters the result.
    expectPointNear(VectorUtil::intersectionOfRayWithPlane(Point(0.25, 0.5, 5), Point(0, 0, -1), tilted),
                    Point(0.25, 0.5, 0.75));
}

TEST(VectorUtil, SegmentsCrossOnlyProperly) {
    struct Case {
        Point p1, p2, p3, p4;
        bool crosses;
    };
    Case const cases[] = {
        {Point(0, 0, 0), Point(2, 2, 0), Point(0, 2, 0), Point(2, 0, 0), true},   // an X
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0), Point(1, 1, 0), false},  // parallel
        {Point(0, 0, 0), Point(2, 0, 0), Point(1, 0, 0), Point(3, 0, 0), false},  // collinear overlap
        {Point(0, 0, 0), Point(1, 1, 0), Point(1, 1, 0), Point(2, 0, 0), false},  // share an end point
        {Point(0, 0, 0), Point(1, 0, 0), Point(2, -1, 0), Point(2, 1, 0), false}, // would cross if extended
        {Point(0, 0, 5), Point(2, 2, -5), Point(0, 2, 1), Point(2, 0, 9), true},  // z plays no part
    };
    for (auto const& c : cases) {
        EXPECT_EQ(VectorUtil::linesIntersect2D(c.p1, c.p2, c.p3, c.p4), c.crosses);
        // Each pair is tried both ways round, as the answer must not depend on which segment comes
        // first.
        EXPECT_EQ(VectorUtil::linesIntersect2D(c.p3, c.p4, c.p1, c.p2), c.crosses);
    }
}

TEST(VectorUtil, QuadContainsPointInsideAndOnEdges) {
    Quad const unit = square(0, 0, 1);
    struct Case {
        Point p;
        bool inside;
    };
    // Edges are not treated alike. Where two such squares meet side by side, a point on the shared
    // edge belongs to the right one alone; where one sits on top of the other, it belongs to
    // neither.
    Case const cases[] = {
        {Point(0.5, 0.5, 0), true},   {Point(2, 0.5, 0), false},
        {Point(0.5, 1, 0), false}, // on the top edge
        {Point(0, 0.5, 0), true},  // on the first (left) edge: judged by the others
        {Point(1, 0.5, 0), false}, // on the right edge
        {Point(0.5, 0, 0), false}, // on the bottom edge
        {Point(-0.5, 0.5, 0), false}, {Point(0.5, 0.5, 42), true}, // z is ignored
    };
    for (auto const& c : cases)
        EXPECT_EQ(VectorUtil::quadContainsPoint(unit, c.p), c.inside) << c.p.x() << "," << c.p.y();

    // The same test works for a quad wound the other way round.
    Quad const reversed(unit.at(3), unit.at(2), unit.at(1), unit.at(0));
    // Reversing the corners swaps the side on which the interior lies, so a point has to be on the
    // same side of the edges, whichever side that is.
    EXPECT_TRUE(VectorUtil::quadContainsPoint(reversed, Point(0.5, 0.5, 0)));
    EXPECT_FALSE(VectorUtil::quadContainsPoint(reversed, Point(2, 0.5, 0)));
}

TEST(VectorUtil, QuadsIntersect) {
    Quad const unit = square(0, 0, 1);
    Quad const big = square(-10, -10, 30);
    Quad const small = square(0.25, 0.25, 0.5);
    Quad const crossing = square(0.5, 0.5, 1);
    Quad const far = square(5, 5, 1);

    // Identical squares only touch: no edge crosses and no corner is inside.
    EXPECT_FALSE(VectorUtil::quadsIntersect2D(unit, square(0, 0, 1)));
    EXPECT_FALSE(VectorUtil::quadsIntersect2D(unit, far));
    EXPECT_TRUE(VectorUtil::quadsIntersect2D(unit, crossing));
    // No edges cross when one quad lies wholly within the other, so this case has to be found
    // through the corners, and for either order of the arguments.
    EXPECT_TRUE(VectorUtil::quadsIntersect2D(small, big));
    EXPECT_TRUE(VectorUtil::quadsIntersect2D(big, small));

    // The first quad is the one that has to lie inside the second.
    EXPECT_TRUE(VectorUtil::quadInsideOfQuad(small, unit));
    EXPECT_FALSE(VectorUtil::quadInsideOfQuad(unit, small));
    EXPECT_TRUE(VectorUtil::lineIntersectsQuad2D(Point(-1, 0.5, 0), Point(0.5, 0.5, 0), unit));
    // Crossing an edge is what counts: the segment above enters through the left edge at x = 0,
    // while this one lies wholly inside and gives false.
    EXPECT_FALSE(VectorUtil::lineIntersectsQuad2D(Point(0.25, 0.5, 0), Point(0.75, 0.5, 0), unit));
}

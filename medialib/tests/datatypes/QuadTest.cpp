/*
 * Checks Quad, four corner Points addressed by name, by stored index or by drawing index. The
 * stored order is bottom left, top left, top right, bottom right, which is also the order of the
 * text form. Midpoints, center and bounding rectangles are derived from those corners.
 */
#include "medialib/datatypes/Quad.h"

#include <gtest/gtest.h>
#include <sstream>

using VtMediaLib::Point;
using VtMediaLib::Quad;
using VtMediaLib::Rect;

TEST(Quad, FromRectangleCornersAndDrawingOrder) {
    const Quad q(Rect<double>(0, 0, 4, 2));
    EXPECT_EQ(q.bottomLeft(), Point(0, 0, 0));
    EXPECT_EQ(q.topLeft(), Point(0, 2, 0));
    EXPECT_EQ(q.topRight(), Point(4, 2, 0));
    EXPECT_EQ(q.bottomRight(), Point(4, 0, 0));
    EXPECT_EQ(q.at(1), q.topLeft());
    // Drawing order runs counterclockwise from the bottom left, so glAt(1) is stored corner 3 and
    // glAt(3) is stored corner 1.
    EXPECT_EQ(q.glAt(0), Point(0, 0, 0));
    EXPECT_EQ(q.glAt(1), Point(4, 0, 0));
    EXPECT_EQ(q.glAt(2), Point(4, 2, 0));
    EXPECT_EQ(q.glAt(3), Point(0, 2, 0));
    // Indexes outside 0 to 3, such as 7 and -1, give the bottom left corner.
    EXPECT_EQ(q.glAt(7), Point(0, 0, 0));
    EXPECT_EQ(q.glAt(-1), Point(0, 0, 0));
    EXPECT_EQ(q.center(), Point(2, 1, 0));
    EXPECT_EQ(q.leftMid(), Point(0, 1, 0));
    EXPECT_EQ(q.topMid(), Point(2, 2, 0));
    EXPECT_EQ(q.rightMid(), Point(4, 1, 0));
    EXPECT_EQ(q.bottomMid(), Point(2, 0, 0));
    EXPECT_EQ(q.boundingRect(), Rect<double>(0, 0, 4, 2));
}

TEST(Quad, BoundingRectIntCoversEveryPixel) {
    const Quad q(Point(0.5, -1.5, 0), Point(1, 2, 0), Point(3.2, 1, 0), Point(2, -1, 0));
    EXPECT_DOUBLE_EQ(q.minX(), 0.5);
    EXPECT_DOUBLE_EQ(q.maxX(), 3.2);
    EXPECT_DOUBLE_EQ(q.minY(), -1.5);
    EXPECT_DOUBLE_EQ(q.maxY(), 2);
    // Lower bounds round down and upper bounds round up: x from 0.5 to 3.2 becomes 0 to 4, and y
    // from -1.5 to 2 becomes -2 to 2, so both sides are 4.
    Rect<int> const r = q.boundingRectInt();
    EXPECT_EQ(r.x(), 0);
    EXPECT_EQ(r.y(), -2);
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.height(), 4);
}

TEST(Quad, OffsetSetAtAndCenteredRect) {
    Quad q(Rect<double>(0, 0, 4, 2));
    q.offset(Point(1, 1, 0));
    EXPECT_EQ(q.boundingRect(), Rect<double>(1, 1, 4, 2));
    q.setAt(2, Point(9, 9, 9));
    EXPECT_EQ(q.topRight(), Point(9, 9, 9));

    const Quad c = Quad::centeredRect(4, 2);
    // Corner 0 lies at plus half of each side, unlike a Quad made from a Rect, whose corner 0 is
    // the lower left.
    EXPECT_EQ(c.at(0), Point(2, 1, 0));
    EXPECT_EQ(c.at(2), Point(-2, -1, 0));
    EXPECT_EQ(c.center(), Point(0, 0, 0));
    EXPECT_EQ(Quad().at(3), Point());
}

TEST(Quad, TextFormIsFourPoints) {
    std::ostringstream out;
    out << Quad(Rect<double>(0, 0, 4, 2));
    EXPECT_EQ(out.str(), "(0,0,0) (0,2,0) (4,2,0) (4,0,0)");
}

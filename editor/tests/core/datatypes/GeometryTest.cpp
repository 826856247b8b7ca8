/*
 * Pins the arithmetic, comparison, printing and edge rules of points, sizes and rectangles to
 * small worked numbers. A Rect is built from left, top, width and height, with y growing
 * downwards, so its bottom is top plus height. The tests share no state, and the rectangle ones
 * rely on Rect equality to check all four values at once.
 */
#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/datatypes/Size.h"

#include <gtest/gtest.h>
#include <sstream>

using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;

TEST(PointTest, ArithmeticDistanceAndModelPoint) {
    EXPECT_EQ(Point(1.5, -2) * 2, Point(3, -4));
    EXPECT_EQ(Point(5, 7) - Point(2, 10), Point(3, -3));
    // The two differ by 0.0000001 in y, so a comparison with a looser tolerance would fail here.
    EXPECT_NE(Point(1, 2), Point(1, 2.0000001));
    EXPECT_DOUBLE_EQ(Point(0, 0).distanceToPoint(Point(3, 4)), 5.0);

    // The conversion to the model's point is implicit and fills the third coordinate with 0.
    VtMediaLib::Point model = Point(3, 4);
    EXPECT_EQ(model.x(), 3);
    EXPECT_EQ(model.y(), 4);
    EXPECT_EQ(model.z(), 0);
}

TEST(PointTest, StreamsInDefaultFormat) {
    std::ostringstream out;
    out << Point(1.5, -2) << Size(640, 480.25);
    EXPECT_EQ(out.str(), "(1.5,-2)(640,480.25)");
}

TEST(SizeTest, InequalityIsExact) {
    EXPECT_FALSE(Size(2, 3) != Size(2, 3));
    EXPECT_TRUE(Size(2, 3) != Size(2, 4));
    EXPECT_TRUE(Size(2, 3) != Size(2.5, 3));
}

TEST(RectTest, EdgesCountAsInside) {
    Rect const r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Point(10, 10)));
    EXPECT_TRUE(r.contains(Point(0, 0)));
    EXPECT_FALSE(r.contains(Point(10.0001, 5)));
    EXPECT_FALSE(r.contains(Point(5, -0.0001)));
}

TEST(RectTest, Overlaps) {
    struct Case {
        Rect a, b;
        bool intersects;
    };
    Case const cases[] = {
        {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), true},    // a shared edge
        {Rect(0, 0, 10, 10), Rect(10.5, 0, 5, 5), false}, // apart in x
        {Rect(0, 0, 10, 10), Rect(-5, -5, 30, 30), true}, // b around a
        {Rect(0, 0, 10, 10), Rect(2, 11, 3, 3), false},   // apart in y
        {Rect(0, 0, 10, 10), Rect(2, -3, 3, 3), true},    // touching the top
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.intersects) << c.a << " " << c.b;
        // Asked in both directions, because the answer must not depend on which rectangle is the
        // receiver.
        EXPECT_EQ(c.b.intersects(c.a), c.intersects) << c.b << " " << c.a;
    }
}

TEST(RectTest, EdgeSettersKeepTheOppositeEdge) {
    Rect r(10, 10, 20, 20);
    // The right edge stays at 30, so the width shrinks to 30 - 15 = 15.
    r.setX(15);
    EXPECT_EQ(r, Rect(15, 10, 15, 20));

    r = Rect(10, 10, 20, 20);
    r.setTop(15);
    EXPECT_EQ(r, Rect(10, 15, 20, 15));
    r = Rect(10, 10, 20, 20);
    r.setY(15);
    EXPECT_EQ(r, Rect(10, 15, 20, 15));

    r = Rect(10, 10, 20, 20);
    r.setBottom(50);
    EXPECT_EQ(r, Rect(10, 10, 20, 40));

    // Moving, unlike the edge setters, keeps the 20 by 40 size.
    r.moveTo(Point(1, 2));
    EXPECT_EQ(r, Rect(1, 2, 20, 40));
    r.moveTopTo(7);
    EXPECT_EQ(r, Rect(1, 7, 20, 40));
    r.setWidth(3);
    r.setHeight(4);
    EXPECT_EQ(r, Rect(1, 7, 3, 4));
    EXPECT_EQ(r.right(), 4);
    EXPECT_EQ(r.bottom(), 11);
    EXPECT_EQ(r.topLeft(), Point(1, 7));
}

TEST(RectTest, ContainsCorner) {
    Rect const r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsCorner(Rect(8, 8, 5, 5)));    // holds the top-left corner
    EXPECT_TRUE(r.containsCorner(Rect(-5, 5, 6, 10)));  // holds the bottom-left corner
    // The argument must cover a corner of r, not the reverse: (2,2) to (7,7) reaches none of them.
    EXPECT_FALSE(r.containsCorner(Rect(2, 2, 5, 5)));   // inside r, holds none
    EXPECT_FALSE(r.containsCorner(Rect(20, 20, 5, 5))); // elsewhere
}

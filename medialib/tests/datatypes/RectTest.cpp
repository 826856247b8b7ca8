/*
 * Pins down Rect, built from x, y, width and height: its containment, union, component-wise
 * arithmetic and bracketed text form, for integer and floating-point elements.
 */
#include "medialib/datatypes/Rect.h"

#include <gtest/gtest.h>
#include <sstream>

using VtMediaLib::Rect;

TEST(Rect, ExtentsAndContainment) {
    Rect<double> const r(0, 0, 10, 10);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.maxY(), 10);
    // Edges count as inside on both sides, including the far corner.
    EXPECT_TRUE(r.containsPoint(10, 10));
    EXPECT_TRUE(r.containsPoint(0, 0));
    EXPECT_FALSE(r.containsPoint(10.5, 0));
    EXPECT_FALSE(r.containsPoint(5, -0.1));
}

TEST(Rect, UnionCoversBoth) {
    // The inputs span x 0..2 and -1..1, y 0..2 and 1..6, so the union runs from (-1,0) to (2,6),
    // which is width 3 and height 6.
    Rect<double> const u = Rect<double>(0, 0, 2, 2).unionRect(Rect<double>(-1, 1, 2, 5));
    EXPECT_EQ(u, Rect<double>(-1, 0, 3, 6));
}

TEST(Rect, FloatArithmeticForInterpolation) {
    EXPECT_EQ(Rect<float>(1, 2, 3, 4) + Rect<float>(1, 1, 1, 1), Rect<float>(2, 3, 4, 5));
    EXPECT_EQ(Rect<float>(1, 2, 3, 4) * 0.5, Rect<float>(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(Rect<float>(), Rect<float>(0, 0, 0, 0));
    EXPECT_EQ(Rect<int>().width(), 0);
}

TEST(Rect, TextFormRoundTrips) {
    std::ostringstream out;
    out << Rect<int>(1, -2, 640, 480) << Rect<float>(0.5f, 1, 2, 3);
    EXPECT_EQ(out.str(), "(1,-2,640,480)(0.5,1,2,3)");

    std::istringstream in("(1,-2,640,480) (0.5,1,2,3)");
    Rect<int> i;
    Rect<float> f;
    in >> i >> f;
    EXPECT_EQ(i.x(), 1);
    EXPECT_EQ(i.y(), -2);
    EXPECT_EQ(i.width(), 640);
    EXPECT_EQ(i.height(), 480);
    EXPECT_EQ(f, Rect<float>(0.5f, 1, 2, 3));

    // The fourth value and the closing bracket are missing; the values before them must not reach
    // the target.
    std::istringstream bad("(1,2,3");
    Rect<int> kept(9, 9, 9, 9);
    bad >> kept;
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(kept.width(), 9);
}

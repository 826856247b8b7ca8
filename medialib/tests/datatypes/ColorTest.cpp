/*
 * Shows that a colour stores its components as given, even outside 0 to 255, and clamps them only
 * in the getters and the written text. Sums, scalings and equality therefore work on the unclamped
 * values.
 */
#include "medialib/datatypes/Color.h"

#include <gtest/gtest.h>
#include <sstream>

using VtMediaLib::Color;

namespace {

std::string text(Color const& c) {
    std::ostringstream out;
    out << c;
    return out.str();
}

} // namespace

TEST(Color, ClampsOnlyWhenReadOrWritten) {
    const Color c(300, -5, 128, 255);
    EXPECT_EQ(text(c), "(255,0,128,255)");
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 0);
    // Both would print alike, but equality looks at the stored 300 and -5.
    EXPECT_NE(c, Color(255, 0, 128, 255));
    EXPECT_EQ(c, Color(300, -5, 128, 255));
}

TEST(Color, ArithmeticTruncatesTowardZero) {
    EXPECT_EQ(Color(10, 20, 30, 40) * 1.5, Color(15, 30, 45, 60));
    // 6.6 and 9.9 lose their fractions; rounding would give 7 and 10.
    EXPECT_EQ(Color(10, 20, 30, 40) * 0.33, Color(3, 6, 9, 13));
    // -3.3 becomes -3, where rounding down would give -4.
    EXPECT_EQ(Color(-10, 0, 0, 0) * 0.33, Color(-3, 0, 0, 0));
    EXPECT_EQ(Color(200, 0, 0, 0) + Color(100, 1, 2, 3), Color(300, 1, 2, 3));
}

TEST(Color, ConstantsAndDefault) {
    EXPECT_EQ(text(Color::white()), "(255,255,255,255)");
    EXPECT_EQ(text(Color::black()), "(0,0,0,255)");
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));
}

TEST(Color, ReadingKeepsUnclampedValues) {
    std::istringstream in("(300,-5,128,255)");
    Color c;
    in >> c;
    EXPECT_EQ(c, Color(300, -5, 128, 255));
    std::istringstream bad("(1,2)");
    Color kept(1, 1, 1, 1);
    bad >> kept;
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(kept, Color(1, 1, 1, 1));
}

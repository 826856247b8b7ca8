/*
 * Checks that RationalTime follows SafeRational: fractions are reduced, compared and ordered by
 * value, and a zero denominator raises boost::bad_rational. Binary arithmetic gives the exact
 * fraction unless it overflows or strays from the double result, and streaming uses the
 * numerator/denominator text.
 */
#include "medialib/datatypes/RationalTime.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

TEST(RationalTime, WrapsSafeRationalAndOrdersAsAMapKey) {
    EXPECT_EQ(RationalTime(), RationalTime(0, 1));
    EXPECT_EQ(RationalTime(3, 6).asRational(), SafeRational(1, 2));
    EXPECT_EQ(RationalTime(SafeRational(5, 2)), RationalTime(10, 4));
    EXPECT_DOUBLE_EQ(RationalTime(3, 2).asDouble(), 1.5);
    EXPECT_THROW(RationalTime(1, 0), boost::bad_rational);

    // The entries go in out of order and carry their expected rank, so iterating over 1/3, 3/2, 30
    // must yield 1, 2, 3.
    std::map<RationalTime, int> keys{{RationalTime(3, 2), 2}, {RationalTime(1, 3), 1}, {RationalTime(30), 3}};
    int expected = 1;
    for (auto const& entry : keys)
        EXPECT_EQ(entry.second, expected++);
    EXPECT_TRUE(RationalTime(1, 3) <= RationalTime(2, 6));
    EXPECT_TRUE(RationalTime(1, 3) >= RationalTime(2, 6));
    EXPECT_TRUE(RationalTime(1, 2) > RationalTime(1, 3));
    EXPECT_TRUE(RationalTime(1, 2) != RationalTime(1, 3));
}

TEST(RationalTime, ArithmeticUsesTheExactOrApproximateRule) {
    EXPECT_EQ(RationalTime(1, 3) + RationalTime(1, 6), RationalTime(1, 2));
    EXPECT_EQ(RationalTime(1, 3) - RationalTime(1, 2), RationalTime(-1, 6));
    EXPECT_EQ(RationalTime(2, 3) * RationalTime(3), RationalTime(2));
    EXPECT_EQ(RationalTime(2, 3) / RationalTime(4), RationalTime(1, 6));
    // 2^62 + 2^62 is 2^63, one more than LLONG_MAX, so the sum saturates.
    EXPECT_EQ(RationalTime(1LL << 62) + RationalTime(1LL << 62), RationalTime(LLONG_MAX));
    // As a double the first operand is 1 + 5/2^52, so the double difference is about 11 % above
    // the exact 1/10^15 and takes its place.
    EXPECT_EQ(RationalTime(1000000000000001LL, 1000000000000000LL) - RationalTime(1),
              RationalTime(5, 1LL << 52));
    EXPECT_THROW(RationalTime(1) / RationalTime(), boost::bad_rational);
}

TEST(RationalTime, TextFormIsThatOfSafeRational) {
    std::ostringstream out;
    out << RationalTime(30) << ' ' << RationalTime(-2, 6);
    EXPECT_EQ(out.str(), "30/1 -1/3");

    std::istringstream in("3/-6 x");
    RationalTime t;
    in >> t;
    EXPECT_EQ(t, RationalTime(-1, 2));
    EXPECT_TRUE(in.good());

    std::istringstream bad("x");
    RationalTime kept(7);
    bad >> kept;
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(kept, RationalTime(7));
}

/*
 * Exercises the RationalUtil helpers that round, split, convert and parse SafeRational values,
 * mostly through tables in which each row becomes a test of its own. A row reaches the TEST_P body
 * through GetParam(), and the PrintTo overloads give googletest a readable form of it. The table
 * tests compare fractions as text, which shows them in failure messages and also tells an
 * unreduced result from a reduced one.
 */
#include "medialib/datatypes/RationalUtil.h"

#include <boost/lexical_cast.hpp>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using VtMediaLib::SafeRational;
namespace RationalUtil = VtMediaLib::RationalUtil;

namespace {

std::string text(SafeRational const& r) {
    std::ostringstream out;
    out << r;
    return out.str();
}

// One input with the result expected from each helper. mod carries the sign of the value, and res
// is the denominator minus mod: -5/2 gives mod -1 and res 2 - (-1) = 3, while a whole number such
// as 4 gives mod 0 and res 1.
struct RoundingCase {
    SafeRational value;
    SafeRational round;
    SafeRational floor;
    long long mod;
    long long res;
    long long vtTime;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundingCase.
void PrintTo(RoundingCase const& c, std::ostream* os) {
    *os << text(c.value);
}

} // namespace

class RationalUtilRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RationalUtilRounding, RoundsFloorsAndSplits) {
    RoundingCase const& c = GetParam();
    EXPECT_EQ(text(RationalUtil::Round(c.value)), text(c.round)) << text(c.value);
    EXPECT_EQ(text(RationalUtil::Floor(c.value)), text(c.floor)) << text(c.value);
    EXPECT_EQ(RationalUtil::Mod(c.value), c.mod) << text(c.value);
    EXPECT_EQ(RationalUtil::Res(c.value), c.res) << text(c.value);
    EXPECT_EQ(RationalUtil::toVtTime(c.value), c.vtTime) << text(c.value);
}

// Halves round away from zero, so 5/2 gives 3 and -5/2 gives -3, while Floor and toVtTime drop the
// fraction towards zero: -7/2 gives -3, not -4.
INSTANTIATE_TEST_SUITE_P(Table, RationalUtilRounding,
                         ::testing::Values(RoundingCase{SafeRational(5, 2), 3, 2, 1, 1, 2},
                                           RoundingCase{SafeRational(-5, 2), -3, -2, -1, 3, -2},
                                           RoundingCase{SafeRational(7, 3), 2, 2, 1, 2, 2},
                                           RoundingCase{SafeRational(-7, 3), -2, -2, -1, 4, -2},
                                           RoundingCase{SafeRational(7, 2), 4, 3, 1, 1, 3},
                                           RoundingCase{SafeRational(-7, 2), -4, -3, -1, 3, -3},
                                           RoundingCase{SafeRational(1, 2), 1, 0, 1, 1, 0},
                                           RoundingCase{SafeRational(-1, 2), -1, 0, -1, 3, 0},
                                           RoundingCase{SafeRational(-1, 3), 0, 0, -1, 4, 0},
                                           RoundingCase{SafeRational(0), 0, 0, 0, 1, 0},
                                           RoundingCase{SafeRational(4), 4, 4, 0, 1, 4}));

TEST(RationalUtil, CeilGoesToTheNextWholeNumberForPositiveFractions) {
    EXPECT_EQ(RationalUtil::Ceil(SafeRational(7, 2)), SafeRational(4));
    EXPECT_EQ(RationalUtil::Ceil(SafeRational(1, 3)), SafeRational(1));
}

TEST(RationalUtil, ConvertsToFloatingPoint) {
    EXPECT_DOUBLE_EQ(RationalUtil::toDouble(SafeRational(-7, 2)), -3.5);
    EXPECT_FLOAT_EQ(RationalUtil::toFloat(SafeRational(1, 3)), 1.0f / 3.0f);
}

struct ParseCase {
    char const* input;
    SafeRational expected;
};

void PrintTo(ParseCase const& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class RationalUtilParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RationalUtilParsing, AcceptsTheWholeTextForm) {
    EXPECT_EQ(text(RationalUtil::fromString(GetParam().input)), text(GetParam().expected))
        << GetParam().input;
}

// Nothing need follow the slash, so "3/" reads as 3. Either part may carry a sign, which ends up
// on the numerator: 3/-4 becomes -3/4. Leading zeros do not mean octal: 007/014 is 7/14, which
// reduces to 1/2.
INSTANTIATE_TEST_SUITE_P(Table, RationalUtilParsing,
                         ::testing::Values(ParseCase{"12", 12}, ParseCase{"-4/6", SafeRational(-2, 3)},
                                           ParseCase{"3/4", SafeRational(3, 4)}, ParseCase{"3/", 3},
                                           ParseCase{"-9223372036854775808", SafeRational(LLONG_MIN)},
                                           ParseCase{"0/5", 0}, ParseCase{"-3/4", SafeRational(-3, 4)},
                                           ParseCase{"007/014", SafeRational(1, 2)}, ParseCase{"-0/5", 0},
                                           ParseCase{"9223372036854775807/9223372036854775807", 1},
                                           ParseCase{"3/-4", SafeRational(-3, 4)},
                                           ParseCase{"+3/4", SafeRational(3, 4)}, ParseCase{"10/1", 10}));

class RationalUtilUnreadable : public ::testing::TestWithParam<char const*> {};

TEST_P(RationalUtilUnreadable, RaisesTheLexicalConversionError) {
    EXPECT_THROW(RationalUtil::fromString(GetParam()), boost::bad_lexical_cast) << '"' << GetParam() << '"';
}

// Whitespace in any place, a missing numerator, a second slash or stray characters make the whole
// text unreadable. So does a number beyond 64 bits such as 99999999999999999999, which must
// neither wrap nor saturate.
INSTANTIATE_TEST_SUITE_P(Table, RationalUtilUnreadable,
                         ::testing::Values("", "12 ", " 12", "1 2", "abc", "3 /4", "3/ 4", " 3/4", "3/4 ",
                                           "3/4/5", "/4", "x/4", "3x/4", "99999999999999999999",
                                           "99999999999999999999/2", "-/4", "--3/4", "3/4-"));

// Both numbers are readable here, so the error concerns the fraction itself and has a different
// type from that of unreadable text.
TEST(RationalUtil, FromStringZeroDenominatorRaisesBadRational) {
    EXPECT_THROW(RationalUtil::fromString("1/0"), boost::bad_rational);
}

struct ApproxCase {
    double x;
    SafeRational expected;
};

void PrintTo(ApproxCase const& c, std::ostream* os) {
    *os << c.x;
}

class RationalUtilApprox : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(RationalUtilApprox, UsesTenThousandthsForTheFraction) {
    EXPECT_EQ(text(RationalUtil::fromDoubleApprox(GetParam().x)), text(GetParam().expected)) << GetParam().x;
}

// 1/3 becomes 3333/10000, and 3.99999 carries over to 4. A small non-zero fraction does not
// vanish: 0.00001 is a tenth of a ten-thousandth and yet gives 1/10000.
INSTANTIATE_TEST_SUITE_P(
    Table, RationalUtilApprox,
    ::testing::Values(ApproxCase{0.5, SafeRational(1, 2)}, ApproxCase{2.25, SafeRational(9, 4)},
                      ApproxCase{-2.25, SafeRational(-9, 4)}, ApproxCase{0.7, SafeRational(7, 10)},
                      ApproxCase{0.2, SafeRational(1, 5)}, ApproxCase{1.0 / 3.0, SafeRational(3333, 10000)},
                      ApproxCase{0.00001, SafeRational(1, 10000)}, ApproxCase{3.99999, SafeRational(4)},
                      ApproxCase{3.0, SafeRational(3)}, ApproxCase{-0.5, SafeRational(-1, 2)},
                      ApproxCase{0.0, SafeRational()}, ApproxCase{-3.0, SafeRational(-3)}));

// Values past either end take the nearest 64-bit limit, and NaN gives zero.
TEST(RationalUtil, FromDoubleApproxOutsideSixtyFourBitsSaturates) {
    EXPECT_EQ(RationalUtil::fromDoubleApprox(1e30), SafeRational(LLONG_MAX));
    EXPECT_EQ(RationalUtil::fromDoubleApprox(-1e30), SafeRational(LLONG_MIN));
    EXPECT_EQ(RationalUtil::fromDoubleApprox(std::nan("")), SafeRational());
}

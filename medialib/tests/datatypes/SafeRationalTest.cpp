/*
 * Fixes the contract of SafeRational, a 64-bit fraction kept in lowest terms with a positive
 * denominator. Binary operators give the exact result where it is less than 1 % from the same
 * operation in double; one that differs more or overflows gives way to a fraction close to the
 * double. Compound operators stay exact and approximate only on overflow. A zero denominator
 * raises boost::bad_rational and leaves an existing value unchanged. Tables feed the operator and
 * reading tests, which compare results as text.
 */
#include "medialib/datatypes/SafeRational.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <type_traits>

using VtMediaLib::SafeRational;

namespace {

std::string safeRationalText(SafeRational const& r) {
    std::ostringstream out;
    out << r;
    return out.str();
}

// Twice this is 2^63, one more than LLONG_MAX, so adding it to itself has no exact 64-bit result.
constexpr long long k2to62 = 1LL << 62;

} // namespace

TEST(SafeRational, NormalisesOnConstructionAndWritesCanonicalText) {
    // 6/-4 is divided by 2 and the sign moves to the numerator, giving -3/2. Zero has the single
    // form 0/1.
    EXPECT_EQ(safeRationalText(SafeRational(6, -4)), "-3/2");
    EXPECT_EQ(safeRationalText(SafeRational(0, 5)), "0/1");
    EXPECT_EQ(safeRationalText(SafeRational()), "0/1");
    EXPECT_EQ(safeRationalText(SafeRational(30)), "30/1");
    EXPECT_EQ(safeRationalText(SafeRational(-1, 3)), "-1/3");
    SafeRational r(6, -4);
    EXPECT_EQ(r.numerator(), -3);
    EXPECT_EQ(r.denominator(), 2);
}

TEST(SafeRational, ZeroDenominatorThrowsAndAssignKeepsPreviousValue) {
    EXPECT_THROW(SafeRational(1, 0), boost::bad_rational);
    SafeRational r(1, 2);
    // assign must fail without having stored either part, or r would lose its 1/2.
    EXPECT_THROW(r.assign(3, 0), boost::bad_rational);
    EXPECT_EQ(r, SafeRational(1, 2));
    try {
        SafeRational(1, 0);
    } catch (boost::bad_rational const& e) {
        EXPECT_STREQ(e.what(), "bad rational: zero denominator");
    }
}

TEST(SafeRational, ComparesExactlyAlsoWithIntegersOnEitherSide) {
    const SafeRational half(1, 2);
    EXPECT_TRUE(half < SafeRational(2, 3));
    EXPECT_TRUE(half <= SafeRational(2, 4));
    EXPECT_TRUE(SafeRational(3, 2) > half);
    EXPECT_TRUE(half >= SafeRational(1, 2));
    EXPECT_TRUE(half != SafeRational(1, 3));
    EXPECT_TRUE(0 < half);
    EXPECT_TRUE(1 > half);
    EXPECT_TRUE(0 <= half);
    EXPECT_TRUE(1 >= half);
    EXPECT_TRUE(2 == SafeRational(4, 2));
    EXPECT_TRUE(SafeRational(4, 2) == 2);
    EXPECT_FALSE(half == 0);
    // Exact even where double conversion would not tell the two apart.
    EXPECT_FALSE(SafeRational(LLONG_MAX - 1, LLONG_MAX) < SafeRational(LLONG_MAX - 2, LLONG_MAX - 1));
    // With n = LLONG_MAX this compares 1 - 1/(n-1) with 1 - 1/n, which lie about 1e-38 apart and
    // are both 1.0 as doubles.
    EXPECT_TRUE(SafeRational(LLONG_MAX - 2, LLONG_MAX - 1) < SafeRational(LLONG_MAX - 1, LLONG_MAX));
}

// name labels failures and also becomes part of the test's name, so it must be unique within the
// table.
struct OperatorCase {
    char const* name;
    SafeRational a;
    char op;
    SafeRational b;
    SafeRational expected;
};

void PrintTo(OperatorCase const& c, std::ostream* os) {
    *os << c.name;
}

class SafeRationalOperators : public ::testing::TestWithParam<OperatorCase> {};

SafeRational apply(SafeRational const& a, char op, SafeRational const& b) {
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return a / b;
    }
}

TEST_P(SafeRationalOperators, FollowExactOrApproximateRule) {
    OperatorCase const& c = GetParam();
    EXPECT_EQ(safeRationalText(apply(c.a, c.op, c.b)), safeRationalText(c.expected)) << c.name;
}

// In the cancellation row the first operand is 1 + 5/2^52 as a double, so the double difference is
// 5/2^52, about 11 % above the exact 1/10^15, and replaces it. 3037000507 lies just above the
// square root of 2^63, so its square is too large for a 64-bit denominator.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeRationalOperators,
    ::testing::Values(
        OperatorCase{"exact sum", SafeRational(1, 3), '+', SafeRational(1, 6), SafeRational(1, 2)},
        OperatorCase{"exact difference", SafeRational(1, 2), '-', SafeRational(3, 4), SafeRational(-1, 4)},
        OperatorCase{"exact product", SafeRational(2, 3), '*', SafeRational(9, 4), SafeRational(3, 2)},
        OperatorCase{"exact quotient", SafeRational(2, 3), '/', SafeRational(-4, 9), SafeRational(-3, 2)},
        OperatorCase{"difference to zero", SafeRational(7, 5), '-', SafeRational(7, 5), SafeRational()},
        // The exact sum overflows; the double sum lies beyond 2^60 and saturates.
        OperatorCase{"overflowing sum saturates", SafeRational(k2to62), '+', SafeRational(k2to62),
                     SafeRational(LLONG_MAX)},
        OperatorCase{"overflowing difference saturates low", SafeRational(-k2to62), '-', SafeRational(k2to62),
                     SafeRational(LLONG_MIN)},
        OperatorCase{"overflowing product saturates", SafeRational(k2to62), '*', SafeRational(4),
                     SafeRational(LLONG_MAX)},
        // Large denominators whose product no longer fits: approximated, not wrapped.
        OperatorCase{"overflowing denominators", SafeRational(1, 3037000507LL), '*',
                     SafeRational(1, 3037000507LL),
                     SafeRational::fromDouble(1.0 / 3037000507.0 / 3037000507.0)},
        // Cancellation in double precision: the double difference wins.
        OperatorCase{"cancellation", SafeRational(1000000000000001LL, 1000000000000000LL), '-',
                     SafeRational(1), SafeRational(5, 1LL << 52)},
        // 2^53 + 201 rounds to 2^53 + 200 in double: 201 against 200 is within 1 %.
        OperatorCase{"within one percent stands", SafeRational((1LL << 53) + 201), '-',
                     SafeRational(1LL << 53), SafeRational(201)},
        // 2^53 + 101 rounds to 2^53 + 100: exactly 1 % apart is not close enough.
        OperatorCase{"exactly one percent is replaced", SafeRational((1LL << 53) + 101), '-',
                     SafeRational(1LL << 53), SafeRational::fromDouble(100.0)}),
    [](const ::testing::TestParamInfo<OperatorCase>& info) {
        // googletest allows no spaces in test names, so "exact sum" becomes exact_sum.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(SafeRational, ExactlyOnePercentOffGivesTheApproximationNotTheExactValue) {
    // From 2^53 on doubles are 2 apart, so the odd operand is a tie and goes to 2^53 + 100. The
    // exact 101 is then 1/100 away from the double 100, and the limit itself no longer counts as
    // close.
    const SafeRational r = SafeRational((1LL << 53) + 101) - SafeRational(1LL << 53);
    EXPECT_NE(r, SafeRational(101));
    EXPECT_NEAR(r.asDouble(), 100.0, 1e-9);
}

TEST(SafeRational, DivisionByZeroThrowsForBothForms) {
    EXPECT_THROW(SafeRational(1) / SafeRational(0, 1), boost::bad_rational);
    SafeRational r(3, 4);
    EXPECT_THROW(r /= SafeRational(), boost::bad_rational);
    EXPECT_EQ(r, SafeRational(3, 4));
}

TEST(SafeRational, CompoundOperatorsStayExact) {
    SafeRational r(1000000000000001LL, 1000000000000000LL);
    // Binary minus gives 5/2^52 for the same operands; the compound form keeps 1/10^15.
    r -= SafeRational(1);
    EXPECT_EQ(safeRationalText(r), "1/1000000000000000");

    SafeRational s(1, 3);
    // From here s runs through 1/2, 2/3, -3 and -7/2, exact at each step.
    s += SafeRational(1, 6);
    EXPECT_EQ(s, SafeRational(1, 2));
    s *= SafeRational(4, 3);
    EXPECT_EQ(s, SafeRational(2, 3));
    s /= SafeRational(-2, 9);
    EXPECT_EQ(s, SafeRational(-3));
    s -= SafeRational(1, 2);
    EXPECT_EQ(s, SafeRational(-7, 2));
}

TEST(SafeRational, CompoundOperatorThatWouldOverflowTakesTheCloseFraction) {
    // 64-bit arithmetic cannot hold 2^63; the value saturates instead of wrapping negative.
    SafeRational r(k2to62);
    r += SafeRational(k2to62);
    EXPECT_EQ(r, SafeRational(LLONG_MAX));
    EXPECT_GT(r.denominator(), 0);
}

TEST(SafeRational, UnaryMinusAndAbs) {
    EXPECT_EQ(-SafeRational(3, 4), SafeRational(-3, 4));
    // 2^63 does not fit in 64 bits, so negating LLONG_MIN gives the nearest value, LLONG_MAX.
    EXPECT_EQ(-SafeRational(LLONG_MIN), SafeRational(LLONG_MAX));
    EXPECT_EQ(abs(SafeRational(-5, 3)), SafeRational(5, 3));
    EXPECT_EQ(abs(SafeRational(5, 3)), SafeRational(5, 3));
    EXPECT_EQ(abs(SafeRational()), SafeRational());
}

TEST(SafeRational, FromDoubleApproximations) {
    EXPECT_EQ(SafeRational::fromDouble(0.5), SafeRational(1, 2));
    EXPECT_EQ(SafeRational::fromDouble(-0.25), SafeRational(-1, 4));
    EXPECT_EQ(SafeRational::fromDouble(4.0), SafeRational(4));
    EXPECT_EQ(SafeRational::fromDouble(0.0), SafeRational());
    const SafeRational three = SafeRational::fromDouble(3.0);
    // fromDouble need not be exact even for a whole number: 2^54 is no multiple of 3, so a
    // fraction with that numerator cannot equal 3, and this one lands just above it.
    EXPECT_EQ(three.numerator(), 1LL << 54);
    EXPECT_GT(three, SafeRational(3));
    EXPECT_LT(three - SafeRational(3), SafeRational::fromDouble(1.0 / (1LL << 52)));
    // LLONG_MAX is about 9.22e18, so 1e19 lies outside the range on either side and takes the
    // limit with its sign.
    EXPECT_EQ(SafeRational::fromDouble(1e19), SafeRational(LLONG_MAX));
    EXPECT_EQ(SafeRational::fromDouble(-1e19), SafeRational(LLONG_MIN));
    EXPECT_EQ(SafeRational::fromDouble(std::nan("")), SafeRational());
}

TEST(SafeRational, AsDoubleDividesNumeratorByDenominator) {
    EXPECT_DOUBLE_EQ(SafeRational(1, 4).asDouble(), 0.25);
    EXPECT_DOUBLE_EQ(SafeRational(-7, 2).asDouble(), -3.5);
}

// When changes is false the read must fail and leave the target alone, and expected is not looked
// at. rest is what must still be in the stream afterwards.
struct ReadCase {
    char const* input;
    bool changes;
    SafeRational expected;
    char const* rest;
};

void PrintTo(ReadCase const& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class SafeRationalReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SafeRationalReading, ReadsTheTextForm) {
    ReadCase const& c = GetParam();
    std::istringstream in(c.input);
    // A start value that no row expects, so an untouched r can be told from one that was read.
    SafeRational r(11, 13);
    in >> r;
    if (c.changes) {
        // This holds even when the number ends the input: reading up to the end must leave no
        // end-of-file state behind.
        EXPECT_TRUE(in.good()) << c.input;
        EXPECT_EQ(safeRationalText(r), safeRationalText(c.expected)) << c.input;
    } else {
        EXPECT_TRUE(in.fail()) << c.input;
        EXPECT_EQ(r, SafeRational(11, 13)) << c.input;
    }
    in.clear();
    // Stream buffer iterators skip no whitespace, so leftover spaces would show up here. The extra
    // parentheses keep the line from being parsed as a function declaration.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.rest) << c.input;
}

// A slash is consumed even when no denominator follows, so "3/x" gives 3 and leaves "x". The space
// in "5 7" is consumed too. A numerator beyond 64 bits fails after its digits are consumed,
// leaving "/2", while "abc" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeRationalReading,
    ::testing::Values(ReadCase{"7", true, SafeRational(7), ""}, ReadCase{"3/6", true, SafeRational(1, 2), ""},
                      ReadCase{"3/-6", true, SafeRational(-1, 2), ""},
                      ReadCase{"3/x", true, SafeRational(3), "x"}, ReadCase{"3/", true, SafeRational(3), ""},
                      ReadCase{"5 7", true, SafeRational(5), "7"},
                      ReadCase{"  -4/8,9", true, SafeRational(-1, 2), ",9"},
                      ReadCase{"90/1)", true, SafeRational(90), ")"},
                      ReadCase{"abc", false, SafeRational(), "abc"}, ReadCase{"", false, SafeRational(), ""},
                      ReadCase{"99999999999999999999/2", false, SafeRational(), "/2"}));

TEST(SafeRational, ReadingZeroDenominatorThrowsAndKeepsValue) {
    std::istringstream in("3/0");
    SafeRational r(1, 2);
    EXPECT_THROW(in >> r, boost::bad_rational);
    EXPECT_EQ(r, SafeRational(1, 2));
}

TEST(SafeRational, TextFormRoundTrips) {
    // LLONG_MAX is a multiple of 7, so LLONG_MAX/7 is stored as 1317624576693539401/1. LLONG_MIN
    // needs its digits read together with the sign, since 2^63 alone does not fit.
    for (SafeRational const& r : {SafeRational(), SafeRational(-1, 3), SafeRational(LLONG_MIN),
                                  SafeRational(LLONG_MAX, 7), SafeRational(123456789, 1000)}) {
        std::istringstream in(safeRationalText(r));
        SafeRational back(42);
        in >> back;
        EXPECT_EQ(back, r) << safeRationalText(r);
    }
}

namespace VtMediaLib {
namespace {
// abs of a plain number inside the namespace must not turn into a fraction.
double absInsideNamespace(double v) {
    return std::abs(v);
}
} // namespace
} // namespace VtMediaLib

// The static_asserts are checked at compile time. A floating-point value has to go through
// fromDouble, whose result may be an approximation, while whole numbers convert implicitly and can
// stand directly beside fractions.
TEST(SafeRational, ConversionsOnlyFromWholeNumbers) {
    static_assert(std::is_convertible_v<long long, SafeRational>);
    static_assert(std::is_convertible_v<unsigned, SafeRational>);
    static_assert(!std::is_constructible_v<SafeRational, double>);
    static_assert(!std::is_constructible_v<SafeRational, float>);
    EXPECT_EQ(VtMediaLib::absInsideNamespace(-2.5), 2.5);
}

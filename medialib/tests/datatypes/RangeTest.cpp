/*
 * Checks Range, a start and a duration, over integer ticks, doubles and exact fractions. The end
 * is derived as start plus duration, and contains() excludes it. A table of range pairs is run
 * once as ticks and once as RationalTime, so both forms must give the same intersections. Stream
 * output and input are checked together, including a failed read, and a short test of Pair closes
 * the set.
 */
#include "medialib/datatypes/Range.h"

#include "medialib/datatypes/Pair.h"
#include "medialib/datatypes/RationalTime.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

using VtMediaLib::Pair;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

namespace {

template <typename T> std::string text(Range<T> const& r) {
    std::ostringstream out;
    out << r;
    return out.str();
}

using Ticks = Range<long long>;

} // namespace

TEST(Range, DefaultsToZeroStartAndDuration) {
    EXPECT_EQ(Ticks(), Ticks(0, 0));
    EXPECT_EQ(text(Range<RationalTime>()), "(0/1,0/1)");
    EXPECT_EQ(Range<double>().end(), 0.0);
    EXPECT_EQ(Range<double>(1.5, 2.0).end(), 3.5);
    EXPECT_TRUE(Range<double>(1.5, 2.0) != Range<double>(1.5, 2.5));
    EXPECT_EQ(Ticks().description(), "");
}

TEST(Range, RationalEndContainsAndEndPoints) {
    Range<RationalTime> const r(RationalTime(10), RationalTime(5));
    EXPECT_EQ(r.end(), RationalTime(15));
    EXPECT_TRUE(r.contains(RationalTime(10)));
    EXPECT_TRUE(r.contains(RationalTime(14)));
    EXPECT_FALSE(r.contains(RationalTime(15)));
    // 19/2 is 9.5, just before the start.
    EXPECT_FALSE(r.contains(RationalTime(19, 2)));
    EXPECT_TRUE(r.containsIncludingEndPoints(RationalTime(15)));
    EXPECT_FALSE(r.containsIncludingEndPoints(RationalTime(31, 2)));

    Range<SafeRational> const media(SafeRational(1, 3), SafeRational(1, 6));
    // 1/3 + 1/6 is exactly 1/2, so the boundary checks below do not depend on rounding.
    EXPECT_EQ(media.end(), SafeRational(1, 2));
    EXPECT_TRUE(media.contains(SafeRational(1, 3)));
    EXPECT_FALSE(media.contains(SafeRational(1, 2)));
}

TEST(Range, SettersMoveStartOrEnd) {
    Ticks r(10, 5);
    // setEnd() keeps the start and changes the duration to 20 - 10 = 10. setStart() below keeps
    // the duration instead, so its end moves from 15 to 17.
    r.setEnd(20);
    EXPECT_EQ(r, Ticks(10, 10));
    Ticks s(10, 5);
    s.setStart(12);
    EXPECT_EQ(s, Ticks(12, 5));
    s.setDuration(1);
    EXPECT_EQ(s.end(), 13);
    Range<RationalTime> t(RationalTime(1, 2), RationalTime(1));
    // An end before the start is accepted and gives a negative duration: 1/3 - 1/2 = -1/6.
    t.setEnd(RationalTime(1, 3));
    EXPECT_EQ(t.duration(), RationalTime(-1, 6));
}

// One row of the table. The flag is separate from the expected range because an intersection
// without duration can still carry a start, as with (10,0).
struct IntersectionCase {
    Ticks a;
    Ticks b;
    Ticks expected;
    bool intersects;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the row in its messages,
// so it has to stay in the namespace of IntersectionCase.
void PrintTo(IntersectionCase const& c, std::ostream* os) {
    *os << c.a << " and " << c.b;
}

class RangeIntersection : public ::testing::TestWithParam<IntersectionCase> {};

TEST_P(RangeIntersection, TicksAndRationalsAgree) {
    IntersectionCase const& c = GetParam();
    EXPECT_EQ(text(c.a.intersection(c.b)), text(c.expected));
    // Swapping the operands must not change the result.
    EXPECT_EQ(text(c.b.intersection(c.a)), text(c.expected));
    EXPECT_EQ(c.a.intersects(c.b), c.intersects);

    Range<RationalTime> const ra(RationalTime(c.a.start()), RationalTime(c.a.duration()));
    Range<RationalTime> const rb(RationalTime(c.b.start()), RationalTime(c.b.duration()));
    Range<RationalTime> const re(RationalTime(c.expected.start()), RationalTime(c.expected.duration()));
    EXPECT_EQ(ra.intersection(rb), re);
    EXPECT_EQ(ra.intersects(rb), c.intersects);
}

// The rows are, in order: ranges that touch, which keep the meeting point 10 with no duration;
// ranges with a gap, which give (0,0); a partial overlap from 5 to 10; a range wholly inside the
// other; and an empty range inside another, which keeps its start 4 but does not count as
// intersecting.
INSTANTIATE_TEST_SUITE_P(Table, RangeIntersection,
                         ::testing::Values(IntersectionCase{Ticks(0, 10), Ticks(10, 5), Ticks(10, 0), false},
                                           IntersectionCase{Ticks(0, 10), Ticks(20, 5), Ticks(0, 0), false},
                                           IntersectionCase{Ticks(0, 10), Ticks(5, 10), Ticks(5, 5), true},
                                           IntersectionCase{Ticks(0, 10), Ticks(2, 3), Ticks(2, 3), true},
                                           IntersectionCase{Ticks(4, 0), Ticks(0, 10), Ticks(4, 0), false}));

TEST(Range, LocateTellsWhereATickLies) {
    const Ticks r(10, 5);
    // The result is 2 at the start, 3 between start and end, 1 at the end and 0 outside. Unlike
    // contains(), this recognises the end point 15.
    EXPECT_EQ(r.locate(10), 2);
    EXPECT_EQ(r.locate(12), 3);
    EXPECT_EQ(r.locate(15), 1);
    EXPECT_EQ(r.locate(9), 0);
    EXPECT_EQ(r.locate(16), 0);
    // Start and end coincide in an empty range, and the start takes precedence.
    EXPECT_EQ(Ticks(10, 0).locate(10), 2);
}

TEST(Range, TickRangeConvertsToFractions) {
    // This form of initialisation needs an implicit conversion from ticks to fractions; each tick
    // count n becomes n/1.
    Range<SafeRational> const r = Ticks(3, 7);
    EXPECT_EQ(text(r), "(3/1,7/1)");
}

TEST(Range, TextFormsRoundTrip) {
    EXPECT_EQ(text(Ticks(0, 300)), "(0,300)");
    std::istringstream in("(0,300)");
    // Begins with a different value, so the comparison passes only if the read really replaces it.
    Ticks back(1, 1);
    in >> back;
    EXPECT_EQ(back, Ticks(0, 300));

    Range<RationalTime> const rational(RationalTime(0), RationalTime(90));
    EXPECT_EQ(text(rational), "(0/1,90/1)");
    std::istringstream rin("(-1/3,7/2)");
    Range<RationalTime> rback;
    rin >> rback;
    EXPECT_TRUE(rin);
    EXPECT_EQ(rback, Range<RationalTime>(RationalTime(-1, 3), RationalTime(7, 2)));

    // Separators are not checked, and blanks are skipped.
    std::istringstream loose("[ 4; 5]");
    loose >> back;
    EXPECT_EQ(back, Ticks(4, 5));
}

TEST(Range, FailedReadKeepsThePreviousRange) {
    std::istringstream in("(4,x)");
    Ticks r(1, 2);
    in >> r;
    // The start 4 can be parsed but the duration cannot; the range changes as a whole or not at
    // all, so r stays (1,2).
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(r, Ticks(1, 2));
}

TEST(Pair, HoldsTwoValues) {
    Pair<std::shared_ptr<int>> const empty;
    EXPECT_EQ(empty.first, nullptr);
    EXPECT_EQ(empty.second, nullptr);
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    Pair<std::shared_ptr<int>> const pair(a, b);
    Pair<std::shared_ptr<int>> const copy = pair;
    // Pointers are compared here, so the copy must refer to the same int objects and not merely to
    // equal values.
    EXPECT_EQ(copy.first, a);
    EXPECT_EQ(copy.second, b);
}

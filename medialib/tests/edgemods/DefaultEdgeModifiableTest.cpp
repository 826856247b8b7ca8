/*
 * Exercises the store that keeps named groups of edge modifications and a length per group for the
 * left and right edge of an owner. Lengths are kept as set, converted to parameter time, and are
 * fitted to the owner's current duration when read, so the tests change the owner between setting
 * and reading. Adding and removing modifications follows strict rules, and violations are reported
 * by exceptions with fixed messages. Queries hand out copies and leave the store unchanged.
 */
#include "medialib/edgemods/DefaultEdgeModifiable.h"

#include "edgemods/EdgeModTestOwner.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "support/TestLockOwner.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;
using Names = std::list<std::string>;

// Provides one owner with its store and the parameters level and other; tests vary the owner's
// duration and time scale directly.
class DefaultEdgeModifiableTest : public ::testing::Test {
protected:
    EdgeModification fadeIn(std::shared_ptr<InterpolatingParam<double>> const& p) const {
        return EdgeModification(p, FadeInFunc());
    }

    // Compares the whole message, since the refusals share one exception type and could otherwise
    // be mistaken for each other. An exception of another type is not caught here and fails the
    // test.
    template <class F> static void expectRefusal(F f, std::string const& message) {
        try {
            f();
            ADD_FAILURE() << "not refused: " << message;
        } catch (VtMediaLibException const& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    // Built from the lock and followed by a reference into its store, so these three members must
    // stay in this order.
    EdgeModsTest::EdgeModTestOwner m_owner{m_lock};
    DefaultEdgeModifiable& m_store = *m_owner.store;
};

TEST_F(DefaultEdgeModifiableTest, GroupNamesAreTheLeftNamesThenTheNewRightNames) {
    // Set as b, then a, but listed in sorted order. The right side adds just c, because a is
    // already known from the left.
    m_store.setLeftEdgeModificationLength("b", 1);
    m_store.setLeftEdgeModificationLength("a", 1);
    m_store.setRightEdgeModificationLength("c", 1);
    m_store.addRightEdgeModification("a", fadeIn(m_owner.level));
    EXPECT_EQ(*m_store.edgeModGroupNames(), (Names{"a", "b", "c"}));
}

TEST_F(DefaultEdgeModifiableTest, EffectiveLengthsNeverOverlap) {
    struct Case {
        long long duration;
        long long left, right;
        long long effectiveLeft, effectiveRight;
    };
    // Lengths that fit together stay as they are. With 10, 7 and 4, the right side is below half
    // and keeps its 4, so the left gets the remaining 6. With 7 and 6 both exceed half and get 5
    // each. Half of 11 is rounded down to 5, which leaves a gap of 1 between the edges.
    Case const cases[] = {
        {10, 4, 3, 4, 3}, {10, 7, 4, 6, 4}, {10, 7, 6, 5, 5}, {10, 12, 0, 10, 0}, {11, 7, 7, 5, 5},
    };
    for (Case const& c : cases) {
        m_owner.length = c.duration;
        m_store.setLeftEdgeModificationLength("g", c.left);
        m_store.setRightEdgeModificationLength("g", c.right);
        SCOPED_TRACE(::testing::Message() << c.duration << ": " << c.left << ", " << c.right);
        EXPECT_EQ(m_store.leftEdgeModificationLength("g"), SafeRational(c.effectiveLeft));
        EXPECT_EQ(m_store.rightEdgeModificationLength("g"), SafeRational(c.effectiveRight));
    }
    m_owner.length = 10;
    m_store.setLeftEdgeModificationLength("g", 7);
    m_store.setRightEdgeModificationLength("g", 6);
    // With 7 and 6 the left side would read as 5. Once the right side is 0 it reads as 7 again, so
    // fitting must not overwrite the stored length.
    m_store.setRightEdgeModificationLength("g", 0);
    EXPECT_EQ(m_store.leftEdgeModificationLength("g"), SafeRational(7));
}

TEST_F(DefaultEdgeModifiableTest, LengthsAreStoredInParameterTime) {
    m_owner.scalar = 2;
    m_owner.length = 100;
    // At scale 2 a length of 10 is stored as 5, and at scale 3 those 5 read as 15. The duration of
    // 100 is large enough to keep fitting out of the result.
    m_store.setLeftEdgeModificationLength("g", 10);
    EXPECT_EQ(m_store.leftEdgeModificationLength("g"), SafeRational(10));
    m_owner.scalar = 3;
    EXPECT_EQ(m_store.leftEdgeModificationLength("g"), SafeRational(15));
    // A negative fraction survives the conversion both ways and is not raised to 0.
    m_store.setRightEdgeModificationLength("h", SafeRational(-3, 2));
    EXPECT_EQ(m_store.rightEdgeModificationLength("h"), SafeRational(-3, 2));
}

TEST_F(DefaultEdgeModifiableTest, ReadingUnknownGroupsGivesNothingAndCreatesNothing) {
    // Reads must look groups up without inserting them; otherwise the name list below would
    // contain "none".
    EXPECT_EQ(m_store.leftEdgeModificationLength("none"), SafeRational(0));
    EXPECT_TRUE(m_store.rightEdgeModifications("none").empty());
    EXPECT_TRUE(m_store.edgeModGroupNames()->empty());
}

TEST_F(DefaultEdgeModifiableTest, OneModificationPerParameterPerGroupAndSide) {
    // The same parameter may appear on the other side or in another group, and one group may hold
    // several parameters. Just the combination of group, side and parameter has to be unique.
    m_store.addLeftEdgeModification("g", fadeIn(m_owner.level));
    m_store.addRightEdgeModification("g", fadeIn(m_owner.level));
    m_store.addLeftEdgeModification("h", fadeIn(m_owner.level));
    m_store.addLeftEdgeModification("g", fadeIn(m_owner.other));
    expectRefusal([&] { m_store.addLeftEdgeModification("g", fadeIn(m_owner.level)); },
                  "trying to add an edge mod for a parameter already with a mod");
    // A default-constructed modification has no parameter. The trailing blank is part of the
    // message.
    expectRefusal([&] { m_store.addRightEdgeModification("new", EdgeModification()); },
                  "trying to add an edge mod with a null parameter ");
    EXPECT_EQ(m_store.leftEdgeModifications("g").size(), 2u);
    EXPECT_EQ(m_store.rightEdgeModifications("g").size(), 1u);
    // The refused add still made its (empty) group, as setting a length does.
    EXPECT_EQ(*m_store.edgeModGroupNames(), (Names{"g", "h", "new"}));
    EXPECT_TRUE(m_store.rightEdgeModifications("new").empty());
    EXPECT_EQ(m_store.rightEdgeModificationLength("new"), SafeRational(0));
}

TEST_F(DefaultEdgeModifiableTest, RemoveReturnsTheModificationAndKeepsTheGroup) {
    m_store.addLeftEdgeModification("g", EdgeModification(m_owner.level, FadeToValueFunc(0.3)));
    m_store.setLeftEdgeModificationLength("g", 4);
    // The modification comes back by value with its function intact, so the caller can add it
    // again elsewhere. The group keeps its length even when its last modification is gone.
    EdgeModification removed = m_store.removeLeftEdgeModification("g", m_owner.level);
    EXPECT_EQ(removed.parameter(), m_owner.level);
    EXPECT_EQ(removed.func().ident(), "FadeToValueFunc");
    EXPECT_TRUE(m_store.leftEdgeModifications("g").empty());
    EXPECT_EQ(m_store.leftEdgeModificationLength("g"), SafeRational(4));
    EXPECT_EQ(*m_store.edgeModGroupNames(), (Names{"g"}));

    // A second removal is an error and not a silent no-op; an unknown group is refused in the same
    // way.
    expectRefusal([&] { m_store.removeLeftEdgeModification("g", m_owner.level); },
                  "trying to remove nonexistent left edge mod");
    expectRefusal([&] { m_store.removeRightEdgeModification("nothing", m_owner.level); },
                  "trying to remove nonexistent right edge mod");
}

TEST_F(DefaultEdgeModifiableTest, ListsAreHandedOutAsCopies) {
    m_store.addLeftEdgeModification("g", EdgeModification(m_owner.level, FadeToValueFunc(0.5)));
    auto copy = m_store.leftEdgeModifications("g");
    // Replacing and then clearing touches both the element and the list, so neither may be shared
    // with the store.
    copy.front() = EdgeModification(m_owner.other, FadeInFunc());
    copy.clear();
    auto const stored = m_store.leftEdgeModifications("g");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().parameter(), m_owner.level);
    EXPECT_EQ(stored.front().func().ident(), "FadeToValueFunc");
    // Each copy holds its own function.
    EXPECT_NE(&m_store.leftEdgeModifications("g").front().func(), &stored.front().func());
}

TEST_F(DefaultEdgeModifiableTest, LengthBeyondTheOwnerReadsAsTheOwnersDuration) {
    m_owner.length = 10;
    // The stored 3, 10 and 25 read as 3, 10 and 10: a single edge may cover the whole owner but
    // not more.
    for (long long stored : {3, 10, 25}) {
        m_store.setLeftEdgeModificationLength("solo", stored);
        EXPECT_EQ(m_store.leftEdgeModificationLength("solo"), SafeRational(std::min(stored, 10LL)));
    }
    EXPECT_EQ(m_store.rightEdgeModificationLength("solo"), SafeRational(0));
}

} // namespace

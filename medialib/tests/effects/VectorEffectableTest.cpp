/*
 * Exercises an ordered list of effects by position and by pointer: adding, inserting, swapping,
 * removing and cloning. The tests build their effects through the fixture's make, which hands them
 * the fixture's lock owner, and mostly read the order back as names. That helper dereferences each
 * entry, so it suits only lists without a null effect. Bad positions go through expectIndexError,
 * which wants the offending number both in the exception and in its text.
 */
#include "medialib/effects/VectorEffectable.h"

#include "effects/EffectTestSupport.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;
using EffectsTest::PlainEffect;
using EffectValueException = ValueException<std::shared_ptr<const Effect>>;

class VectorEffectableTest : public ::testing::Test {
protected:
    std::shared_ptr<Effect> make(std::string const& name) {
        return std::make_shared<PlainEffect>(name, m_lock);
    }

    // The names of the list's effects in order.
    static std::vector<std::string> names(VectorEffectable const& list) {
        std::vector<std::string> result;
        for (auto const& effect : list.allEffects())
            result.push_back(effect->name());
        return result;
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
};

// Passes only if f throws an IndexException carrying the given index. ADD_FAILURE doesn't end the
// test, so the checks after a missing exception still run; an exception of another type leaves the
// helper uncaught.
template <class F> void expectIndexError(F f, int index) {
    try {
        f();
        ADD_FAILURE() << "no IndexException";
    } catch (IndexException const& e) {
        EXPECT_EQ(e.index(), index);
        EXPECT_EQ(std::string(e.what()), "Invalid index:" + std::to_string(index));
    }
}

TEST_F(VectorEffectableTest, EmptyList) {
    VectorEffectable list;
    EXPECT_EQ(list.numEffects(), 0);
    EXPECT_TRUE(list.allEffects().empty());
    expectIndexError([&] { list.effectAtIndex(0); }, 0);
    // The cast makes the call go through a const list, so a const form of effectAtIndex has to
    // refuse a bad position as well, here a negative one.
    expectIndexError([&] { static_cast<VectorEffectable const&>(list).effectAtIndex(-1); }, -1);
    expectIndexError([&] { list.removeEffect(0); }, 0);
    list.insertEffect(make("a"), 0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a"}));
}

TEST_F(VectorEffectableTest, AddInsertAndPositions) {
    VectorEffectable list;
    EXPECT_EQ(list.addEffect(make("a")), 0);
    EXPECT_EQ(list.addEffect(make("b")), 1);
    EXPECT_EQ(list.addEffect(make("c")), 2);
    // With three effects, 3 is one past the last and still a valid place to insert, the same as
    // appending. Further down the list holds five, so 5 would be the last valid place and 6 is
    // refused.
    list.insertEffect(make("d"), 3);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    list.insertEffect(make("first"), 0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"first", "a", "b", "c", "d"}));
    expectIndexError([&] { list.insertEffect(make("x"), 6); }, 6);
    expectIndexError([&] { list.insertEffect(make("x"), -1); }, -1);
    // The two refused inserts left nothing behind: there are still five effects, and the next
    // addEffect returns 5.
    EXPECT_EQ(list.numEffects(), 5);
    EXPECT_EQ(list.addEffect(make("e")), 5);
}

TEST_F(VectorEffectableTest, SwapChecksTheFirstPositionFirst) {
    VectorEffectable list;
    list.addEffect(make("a"));
    list.addEffect(make("b"));
    list.addEffect(make("c"));
    list.swapEffectOrder(1, 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
    list.swapEffectOrder(0, 2);
    EXPECT_EQ(names(list), (std::vector<std::string>{"c", "b", "a"}));
    // Both positions are out of range here and the exception names 5, the first argument. With 0
    // and 7 the first is good, so 7 is named. The order checked afterwards shows that neither call
    // moved anything.
    expectIndexError([&] { list.swapEffectOrder(5, -1); }, 5);
    expectIndexError([&] { list.swapEffectOrder(0, 7); }, 7);
    EXPECT_EQ(names(list), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(VectorEffectableTest, RemoveByEffectFindsTheVeryObject) {
    VectorEffectable list;
    auto twice = make("twice");
    list.addEffect(make("a"));
    list.addEffect(twice);
    list.addEffect(twice);

    // The list is a, twice, twice. Removal by pointer takes the first match, at position 1, and
    // the entry behind it moves up from 2 to 1, so the next call reports 1 again.
    auto removed = list.removeEffect(std::shared_ptr<const Effect>(twice));
    EXPECT_EQ(removed.first, twice);
    EXPECT_EQ(removed.second, 1);
    removed = list.removeEffect(std::shared_ptr<const Effect>(twice));
    EXPECT_EQ(removed.second, 1);
    try {
        list.removeEffect(std::shared_ptr<const Effect>(twice));
        ADD_FAILURE() << "removed an effect that is not listed";
    } catch (EffectValueException const& e) {
        EXPECT_EQ(std::string(e.what()), "effect to remove isn't found");
        EXPECT_EQ(e.getValue(), twice);
    }

    // An equal copy is another object.
    auto copy = std::shared_ptr<Effect>(list.effectAtIndex(0)->clone());
    EXPECT_THROW(list.removeEffect(std::shared_ptr<const Effect>(copy)), EffectValueException);
    // Only a is left, so neither refused removal, of the unlisted effect or of the copy, took
    // anything away.
    EXPECT_EQ(list.numEffects(), 1);
}

TEST_F(VectorEffectableTest, RemovingAnEmptyPointerIsRefusedEvenOnAnEmptyList) {
    VectorEffectable list;
    try {
        // A null pointer gets its own message even though the list is empty, so it is told apart
        // from an effect that just isn't listed.
        list.removeEffect(std::shared_ptr<const Effect>());
        ADD_FAILURE() << "removed an empty pointer";
    } catch (EffectValueException const& e) {
        EXPECT_EQ(std::string(e.what()), "trying to remove a null effect");
        EXPECT_EQ(e.getValue(), nullptr);
    }
}

TEST_F(VectorEffectableTest, RemovedEffectGoesBackToItsPlace) {
    VectorEffectable list;
    list.addEffect(make("a"));
    list.addEffect(make("b"));
    list.addEffect(make("c"));
    // An int removes by position, a shared_ptr by identity. Both return the effect together with
    // the position it had, which is what insertEffect needs to put it back.
    auto removed = list.removeEffect(1);
    EXPECT_EQ(removed.first->name(), "b");
    EXPECT_EQ(removed.second, 1);
    EXPECT_EQ(list.effectAtIndex(1)->name(), "c");
    list.insertEffect(removed.first, removed.second);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
    expectIndexError([&] { list.removeEffect(3); }, 3);
}

TEST_F(VectorEffectableTest, CloneHoldsNewEffectsInTheSameOrder) {
    VectorEffectable list;
    list.addEffect(make("a"));
    list.addEffect(make("b"));
    // This leaves a null entry in third place. The loop below stops at 2 because it dereferences
    // the effects.
    list.addEffect(std::shared_ptr<Effect>());
    std::unique_ptr<VectorEffectable> copy(list.clone());

    ASSERT_EQ(copy->numEffects(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(copy->effectAtIndex(i), list.effectAtIndex(i));
        EXPECT_EQ(copy->effectAtIndex(i)->name(), list.effectAtIndex(i)->name());
        // The cloned effects sit in the copy, yet their weak link to a parent effectable leads
        // nowhere.
        EXPECT_TRUE(copy->effectAtIndex(i)->parentEffectable().expired());
    }
    // An empty entry stays empty in the copy.
    EXPECT_EQ(copy->effectAtIndex(2), nullptr);
}

} // namespace

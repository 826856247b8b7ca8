/*
 * Walks LeftParameter<int> keyframes through the iterators and checks positions, values, pointer
 * lifetime and locking. The fixture gives each test a fresh lock owner and one parameter tied to
 * it. Tests that need keyframes add them before making an iterator, because a live iterator holds
 * off writers on the owner's mutex until its last copy is gone.
 */
#include "ParameterTestSupport.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/LeftParameter.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;

class ParameterIteratorTest : public ::testing::Test {
protected:
    // The initializer of param reads owner, and members are initialized in declaration order, so
    // owner has to stay first.
    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<LeftParameter<int>> param = std::make_shared<LeftParameter<int>>(owner, "p", nullptr);
};

TEST_F(ParameterIteratorTest, EmptyParameterMakesNoStep) {
    EXPECT_FALSE(param->begin() != param->end());
    EXPECT_THROW(param->end().operator->(), KeyFrameException);
}

TEST_F(ParameterIteratorTest, WalksKeyframesInOrderUpToTheSentinel) {
    // The later keyframe goes in first, so the expected order 5, 10 comes from sorting by time and
    // not from insertion.
    param->addKeyFrame(RationalTime(10), 2, RationalTime(0));
    param->addKeyFrame(RationalTime(5), 1, RationalTime(0));
    std::vector<std::pair<RationalTime, int>> visited;
    for (auto it = param->begin(); it != param->end(); ++it)
        visited.emplace_back(it->first, it->second);
    EXPECT_EQ((std::vector<std::pair<RationalTime, int>>{{RationalTime(5), 1}, {RationalTime(10), 2}}),
              visited);

    // With keyframes present the end position can be read: it pairs the sentinel time with the
    // value of the last keyframe, and a further step stays there.
    auto last = param->end();
    EXPECT_EQ(endOfTimeSentinel(), last->first);
    EXPECT_EQ(2, last->second);
    ++last;
    EXPECT_EQ(endOfTimeSentinel(), last->first);
}

TEST_F(ParameterIteratorTest, StartsAtAnyTime) {
    param->addKeyFrame(RationalTime(5), 1, RationalTime(0));
    param->addKeyFrame(RationalTime(10), 2, RationalTime(0));
    // Starting between keyframes gives the start time itself, 7, with the value held from 5. The
    // next step lands on the keyframe at 10.
    ParameterIterator<int> it(param.get(), RationalTime(7));
    EXPECT_EQ(RationalTime(7), it->first);
    EXPECT_EQ(1, it->second);
    auto before = it++;
    EXPECT_EQ(RationalTime(7), before->first);
    EXPECT_EQ(RationalTime(10), it->first);
}

TEST_F(ParameterIteratorTest, DifferentParametersNeverCompareEqual) {
    auto other = std::make_shared<LeftParameter<int>>(owner, "q", nullptr);
    EXPECT_TRUE(param->end() != other->end());
}

TEST_F(ParameterIteratorTest, HandedOutPairsOutliveSteps) {
    param->addKeyFrame(RationalTime(5), 1, RationalTime(0));
    param->addKeyFrame(RationalTime(10), 2, RationalTime(0));
    auto it = param->begin();
    // The raw pointer must stay readable after the iterator steps on and after a copy of it is
    // destroyed.
    auto const* first = it.operator->();
    ++it;
    auto const* second = it.operator->();
    EXPECT_NE(first, second);
    EXPECT_EQ(RationalTime(5), first->first);
    EXPECT_EQ(1, first->second);
    {
        auto copy = it;
        EXPECT_EQ(RationalTime(10), copy->first);
    }
    EXPECT_EQ(RationalTime(5), first->first);
}

TEST_F(ParameterIteratorTest, CommandsWaitWhileAWalkIsAlive) {
    std::atomic<bool> written{false};
    std::thread writer;
    {
        auto it = param->begin();
        auto copy = it;
        // The thread variable lives outside the block because the join has to come after both
        // iterators are gone; joining inside would wait forever.
        writer = std::thread([&] {
            ReadWriteMutex::ScopedWriteLock lock(owner->mutex());
            written = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(written.load());
    }
    writer.join();
    EXPECT_TRUE(written.load());
}

TEST_F(ParameterIteratorTest, RefusesAParameterWithoutAProject) {
    auto orphan = std::make_shared<LeftParameter<int>>(std::weak_ptr<const ThreadSafe>(), "o", nullptr);
    EXPECT_THROW(orphan->end(), VtMediaLibException);
}

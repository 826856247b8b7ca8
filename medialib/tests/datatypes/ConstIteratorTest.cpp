/*
 * Checks an iterator that holds its owner's read lock for as long as it or a copy of it lives, so
 * that a writer taking the same lock cannot get in during a walk. The tests build iterators over
 * local containers, with a TestLockOwner in the role of the object that guards them, and count the
 * locks through readHolds(). Copies share one hold, and assignment gives up one hold for another.
 */
#include "medialib/datatypes/ConstIterator.h"

#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "support/TestLockOwner.h"
#include "support/ThreadTestUtil.h"

#include <atomic>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using VtMediaLib::ConstIterator;
using VtMediaLib::ReadWriteMutex;
using VtMediaLib::ThreadSafe;
using VtTest::TestLockOwner;

TEST(ConstIteratorTest, CopiesShareOneReadHoldThatEndsWithTheLastCopy) {
    auto owner = std::make_shared<TestLockOwner>();
    std::vector<int> values{1, 2, 3};
    std::optional<ConstIterator<std::vector<int>>> first;
    first.emplace(values.cbegin(), owner);
    EXPECT_EQ(owner->readHolds(), 1);
    std::optional<ConstIterator<std::vector<int>>> second(*first);
    EXPECT_EQ(owner->readHolds(), 1) << "a copy takes no second hold";
    first.reset();
    EXPECT_EQ(owner->readHolds(), 1);
    second.reset();
    EXPECT_EQ(owner->readHolds(), 0);
}

TEST(ConstIteratorTest, AssignmentTakesTheOtherHoldAndDropsItsOwn) {
    auto ownerA = std::make_shared<TestLockOwner>();
    auto ownerB = std::make_shared<TestLockOwner>();
    std::vector<int> a{1}, b{2};
    ConstIterator<std::vector<int>> itA(a.cbegin(), ownerA);
    {
        ConstIterator<std::vector<int>> itB(b.cbegin(), ownerB);
        // itA gives up its hold on ownerA and joins the hold of itB, so ownerB still counts one
        // hold and not two.
        itA = itB;
        EXPECT_EQ(*itA, 2);
        EXPECT_EQ(ownerA->readHolds(), 0);
        EXPECT_EQ(ownerB->readHolds(), 1);
    }
    // itB is gone by now, but itA keeps the hold it joined.
    EXPECT_EQ(ownerB->readHolds(), 1);
}

TEST(ConstIteratorTest, WalksAMapForwardAndBack) {
    auto owner = std::make_shared<TestLockOwner>();
    std::map<long long, std::string> clips{{0, "intro"}, {300, "talk"}, {900, "outro"}};
    ConstIterator<std::map<long long, std::string>> it(clips.cbegin(), owner);
    ConstIterator<std::map<long long, std::string>> const end(clips.cend(), owner);

    EXPECT_EQ(it->first, 0);
    auto before = it++;
    EXPECT_EQ(before->second, "intro");
    EXPECT_EQ((*it).second, "talk");
    ++it;
    EXPECT_EQ(it->first, 900);
    auto atOutro = it--;
    EXPECT_EQ(atOutro->first, 900);
    EXPECT_EQ(it->first, 300);
    ++it;
    ++it;
    EXPECT_TRUE(it == end);
    EXPECT_FALSE(it != end);
}

TEST(ConstIteratorTest, AListCanBeWalkedLikeAnyContainer) {
    auto owner = std::make_shared<TestLockOwner>();
    std::list<std::string> names{"a", "b", "c"};
    std::string joined;
    // Both iterators are scoped to the loop, so their holds have ended when the count is checked
    // below.
    for (ConstIterator<std::list<std::string>> it(names.cbegin(), owner), end(names.cend(), owner); it != end;
         ++it)
        joined += *it;
    EXPECT_EQ(joined, "abc");
    EXPECT_EQ(owner->readHolds(), 0);
}

TEST(ConstIteratorTest, AWriterWaitsUntilTheIteratorIsGone) {
    auto owner = std::make_shared<TestLockOwner>();
    std::vector<int> values{1};
    std::atomic<bool> written{false};
    std::thread writer;
    {
        // Must exist before the thread starts, or the writer could take the lock first and set the
        // flag.
        ConstIterator<std::vector<int>> it(values.cbegin(), owner);
        writer = std::thread([&] {
            ReadWriteMutex::ScopedWriteLock lock(owner->mutex());
            written = true;
        });
        // Without a pause here the next check could pass merely because the writer had not run
        // yet.
        VtTest::settle();
        EXPECT_FALSE(written);
    }
    // Joined only after the iterator's scope has closed: a join inside it would deadlock, with the
    // writer waiting for a hold that this thread never gives up.
    writer.join();
    EXPECT_TRUE(written);
}

TEST(ConstIteratorTest, AVanishedOwnerIsReported) {
    std::weak_ptr<const ThreadSafe> gone;
    {
        auto owner = std::make_shared<TestLockOwner>();
        // The weak pointer outlives the only shared pointer to the owner, so it has expired when
        // the iterator is built.
        gone = owner;
    }
    std::vector<int> values;
    EXPECT_THROW((ConstIterator<std::vector<int>>(values.cbegin(), gone)),
                 VtMediaLib::DanglingWeakPtrException<const ThreadSafe>);
}

} // namespace

/*
 * Checks the reverse counterpart of the lock-holding iterator, which steps from a container's last
 * element to its first while it keeps a read lock on an owner. An iterator built from a container
 * position takes a hold of its own, while a copy or an assigned iterator shares an existing one. A
 * hold ends when the last iterator sharing it is gone, which the tests follow through readHolds().
 */
#include "medialib/datatypes/ConstRIterator.h"

#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using VtMediaLib::ConstRIterator;
using VtMediaLib::ThreadSafe;
using VtTest::TestLockOwner;
using Clips = std::map<long long, std::string>;

TEST(ConstRIteratorTest, WalksAMapFromItsLastElementToItsFirst) {
    auto owner = std::make_shared<TestLockOwner>();
    Clips clips{{0, "intro"}, {300, "talk"}, {900, "outro"}};
    std::vector<long long> starts;
    std::string names;
    for (ConstRIterator<Clips> it(clips.crbegin(), owner), end(clips.crend(), owner); it != end; ++it) {
        starts.push_back(it->first);
        names += (*it).second + " ";
    }
    // A map is ordered by key, so the reverse walk gives the starts from highest to lowest.
    EXPECT_EQ(starts, (std::vector<long long>{900, 300, 0}));
    EXPECT_EQ(names, "outro talk intro ");
    EXPECT_EQ(owner->readHolds(), 0);
}

TEST(ConstRIteratorTest, PostIncrementGivesThePositionBeforeTheStep) {
    auto owner = std::make_shared<TestLockOwner>();
    std::vector<int> values{1, 2, 3};
    ConstRIterator<std::vector<int>> it(values.crbegin(), owner);
    auto before = it++;
    EXPECT_EQ(*before, 3);
    EXPECT_EQ(*it, 2);
    EXPECT_EQ(owner->readHolds(), 1) << "the copy shares the iterator's hold";
}

TEST(ConstRIteratorTest, EachConstructedIteratorHoldsItsOwnLockAndCopiesShareIt) {
    auto owner = std::make_shared<TestLockOwner>();
    std::vector<int> empty;
    std::optional<ConstRIterator<std::vector<int>>> begin, end;
    begin.emplace(empty.crbegin(), owner);
    end.emplace(empty.crend(), owner);
    EXPECT_TRUE(*begin == *end) << "an empty container begins at its end";
    // The two were built separately, so they count as two holds although they stand at the same
    // place.
    EXPECT_EQ(owner->readHolds(), 2);
    std::optional<ConstRIterator<std::vector<int>>> copy(*begin);
    EXPECT_EQ(owner->readHolds(), 2);
    begin.reset();
    EXPECT_EQ(owner->readHolds(), 2) << "the copy keeps the hold alive";
    copy.reset();
    // The copy was the last to share the hold of begin, and end has the other one alone, so the
    // count drops from 2 to 0.
    end.reset();
    EXPECT_EQ(owner->readHolds(), 0);
}

TEST(ConstRIteratorTest, AssignmentTakesTheOtherHoldAndDropsItsOwn) {
    auto ownerA = std::make_shared<TestLockOwner>();
    auto ownerB = std::make_shared<TestLockOwner>();
    std::vector<int> a{1}, b{2};
    ConstRIterator<std::vector<int>> itA(a.crbegin(), ownerA);
    {
        ConstRIterator<std::vector<int>> itB(b.crbegin(), ownerB);
        itA = itB;
    }
    // itB has ended, and itA now stands at the only element of b and carries the hold on ownerB
    // alone.
    EXPECT_EQ(*itA, 2);
    EXPECT_EQ(ownerA->readHolds(), 0);
    EXPECT_EQ(ownerB->readHolds(), 1);
}

TEST(ConstRIteratorTest, AVanishedOwnerIsReported) {
    std::weak_ptr<const ThreadSafe> gone;
    {
        auto owner = std::make_shared<TestLockOwner>();
        // Expires when this scope ends, together with the only shared pointer to the owner.
        gone = owner;
    }
    std::vector<int> values;
    // The constructor itself must throw, since no lock can be taken through an expired pointer.
    EXPECT_THROW((ConstRIterator<std::vector<int>>(values.crbegin(), gone)),
                 VtMediaLib::DanglingWeakPtrException<const ThreadSafe>);
}

} // namespace

/*
 * Checks that MTVector behaves as a vector while holding its owner's read lock from construction
 * to destruction. The tests watch the lock through TestLockOwner, and Probe elements report the
 * hold count they see as they die. Construction takes a weak pointer to the owner, so an expired
 * one has to be reported.
 */
#include "medialib/datatypes/MTVector.h"

#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using VtMediaLib::MTVector;
using VtMediaLib::ThreadSafe;
using VtTest::TestLockOwner;

// Records the lock's state when it is destroyed.
struct Probe {
    Probe(TestLockOwner const* owner, int* holdsAtDestruction) : owner(owner), holds(holdsAtDestruction) {}
    Probe(Probe const&) = default;
    ~Probe() {
        if (owner && holds)
            *holds = owner->readHolds();
    }
    TestLockOwner const* owner;
    int* holds;
};

TEST(MTVectorTest, IsAVectorThatHoldsTheReadLockWhileItLives) {
    auto owner = std::make_shared<TestLockOwner>();
    std::optional<MTVector<int>> values;
    values.emplace(owner);
    EXPECT_TRUE(values->empty());
    EXPECT_EQ(owner->readHolds(), 1);
    values->push_back(4);
    values->push_back(7);
    EXPECT_EQ(values->size(), 2u);
    EXPECT_EQ((*values)[1], 7);
    values.reset();
    EXPECT_EQ(owner->readHolds(), 0);
}

TEST(MTVectorTest, ReleasesTheHoldBeforeTheElementsAreDestroyed) {
    auto owner = std::make_shared<TestLockOwner>();
    // A hold count is not expected to be -1, so a final 0 shows both that the destructor ran and
    // that the hold was already released.
    int holdsWhenElementDied = -1;
    {
        MTVector<Probe> probes(owner);
        probes.reserve(1);
        probes.emplace_back(owner.get(), &holdsWhenElementDied);
    }
    EXPECT_EQ(holdsWhenElementDied, 0);
}

TEST(MTVectorTest, AVanishedOwnerIsReported) {
    // The temporary shared_ptr is the sole owner and dies at the end of this statement, so the
    // weak pointer has already expired when the vector is built.
    std::weak_ptr<const ThreadSafe> gone = std::make_shared<TestLockOwner>();
    EXPECT_THROW(MTVector<int>{gone}, VtMediaLib::DanglingWeakPtrException<const ThreadSafe>);
}

} // namespace

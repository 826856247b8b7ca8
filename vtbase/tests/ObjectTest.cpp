/*
 * Checks that reference counting deletes an object exactly once, by hand and through ObjectRef.
 * Counted adds one to an outside counter in its destructor, so a test can still see the deletion
 * after the object is gone. The first two tests press retain and release from several threads; the
 * others follow single holds through adopting, copying, moving, replacing and detaching. A new
 * object starts with a count of zero, which is why the tests retain it before sharing it.
 */
#include "vtbase/Object.h"

#include "vtbase/ObjectRef.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace VtBase;

namespace {

struct Counted : Object {
    // The counter is borrowed and must outlive the object, as the destructor writes to it. It is
    // atomic because the last release may happen on any thread.
    explicit Counted(std::atomic<int>* deletions) : m_deletions(deletions) {}
    ~Counted() override { m_deletions->fetch_add(1); }
    std::atomic<int>* m_deletions;
    int payload = 0;
};

// Serves to show that an ObjectRef to a derived type converts to one to its base.
struct Derived : Counted {
    using Counted::Counted;
};

constexpr int kThreads = 8;
constexpr int kRounds = 20000;

} // namespace

// Holders on many threads retain and release one object at once: the count stays exact, so the object
// lives until the last hold goes and is deleted exactly once, by whichever thread lets it go.
TEST(ObjectTest, HoldersOnManyThreadsDeleteItExactlyOnce) {
    std::atomic<int> deletions{0};
    auto* object = new Counted(&deletions);
    object->retain();
    // Taken before any thread starts: with the creator's hold the count is 1 + 8 = 9, so no thread
    // can find the object already deleted.
    for (int i = 0; i < kThreads; ++i)
        object->retain(); // one hold for each thread

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            // Threads wait here until all have been created, so that their rounds overlap instead
            // of running one after another.
            while (!go.load())
                std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                object->retain();
                object->release();
            }
            object->release();
        });
    }
    go.store(true);
    object->release(); // the creator's hold goes while the threads still work
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(deletions.load(), 1);
}

TEST(ObjectTest, CountAfterConcurrentRetainsIsExact) {
    std::atomic<int> deletions{0};
    auto* object = new Counted(&deletions);
    object->retain();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
                object->retain();
        });
    for (auto& thread : threads)
        thread.join();
    // 1 + 8 * 20000 = 160001; an increment lost between threads would make it smaller. The joins
    // above ensure that the count is settled when it is read.
    EXPECT_EQ(object->retainCount(), 1 + kThreads * kRounds);
    // The joined thread objects are dropped so that the second loop joins only the new ones.
    threads.clear();
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
                object->release();
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(deletions.load(), 0);
    EXPECT_EQ(object->retainCount(), 1);
    object->release();
    EXPECT_EQ(deletions.load(), 1);
}

TEST(ObjectRefTest, RetainAndAdoptEachOweOneRelease) {
    std::atomic<int> deletions{0};
    {
        // adopt takes the object without raising the count, so it stays at 0; the release at the
        // end of the scope still deletes it.
        auto adopted = ObjectRef<Counted>::adopt(new Counted(&deletions)); // never retained
        EXPECT_EQ(adopted->retainCount(), 0);
    }
    EXPECT_EQ(deletions.load(), 1);

    auto* kept = new Counted(&deletions);
    kept->retain();
    {
        auto held = ObjectRef<Counted>::retain(kept);
        EXPECT_EQ(kept->retainCount(), 2);
    }
    EXPECT_EQ(kept->retainCount(), 1);
    EXPECT_EQ(deletions.load(), 1);
    kept->release();
    EXPECT_EQ(deletions.load(), 2);
}

TEST(ObjectRefTest, CopiesHoldMovesPassOnAndReplacingReleases) {
    std::atomic<int> deletions{0};
    auto first = ObjectRef<Counted>::retain(new Counted(&deletions));
    auto copy = first;
    EXPECT_EQ(first->retainCount(), 2);
    auto moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(first->retainCount(), 2);

    // A second name for moved itself, so the next line is a self-assignment.
    ObjectRef<Counted> const& same = moved;
    moved = same; // assigning a holder's own object keeps the hold
    EXPECT_EQ(first->retainCount(), 2);
    moved = ObjectRef<Counted>::retain(new Counted(&deletions));
    EXPECT_EQ(first->retainCount(), 1);
    // The last hold on the first object goes: copy was emptied by the move, and moved now holds
    // the second object.
    first.reset();
    EXPECT_EQ(deletions.load(), 1);
    ObjectRef<Counted> base = ObjectRef<Derived>::retain(new Derived(&deletions));
    EXPECT_EQ(base->retainCount(), 1);
    base.reset();
    moved.reset();
    EXPECT_EQ(deletions.load(), 3);
}

TEST(ObjectRefTest, DetachHandsTheHoldToTheCaller) {
    std::atomic<int> deletions{0};
    auto held = ObjectRef<Counted>::retain(new Counted(&deletions));
    Counted* raw = held.detach();
    EXPECT_FALSE(held);
    EXPECT_EQ(deletions.load(), 0);
    // After detach the hold is no longer released by held, so this call is what deletes the
    // object.
    raw->release();
    EXPECT_EQ(deletions.load(), 1);
}

/*
 * Checks the ownership rules of a pointer whose copy takes the object away from its source, as a
 * move would. Each test hands a counter to makePayload, ends or resets the owners, and compares
 * the count with the payloads that must be gone by then. The counter is declared before the
 * pointers, so it outlives the payloads that report to it.
 */
#include "cueline/unique_ptr.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <list>
#include <vector>

using Cueline::unique_ptr;
using CuelineTest::CountedPayload;
using CuelineTest::makePayload;

namespace {

TEST(unique_ptrTest, DeletesItsObjectWhenDestroyed) {
    std::atomic<int> deletions{0};
    {
        auto p = makePayload(1, &deletions);
        EXPECT_EQ(p->value, 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(unique_ptrTest, CopiesHandTheObjectOverAndLeaveTheSourceEmpty) {
    std::atomic<int> deletions{0};
    {
        auto a = makePayload(7, &deletions);
        CountedPayload* object = a.get();

        unique_ptr<CountedPayload> b(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), object);

        unique_ptr<CountedPayload> c = makePayload(8, &deletions);
        c = b; // the object c held is deleted, b's moves over
        EXPECT_EQ(deletions, 1);
        EXPECT_FALSE(b);
        EXPECT_EQ(c.get(), object);

        // Assigning a pointer to itself is the case under test.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
#endif
        // Self-assignment must neither delete the object nor leave c empty, as emptying the source
        // last would do.
        c = c;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
        EXPECT_EQ(c.get(), object);
    }
    // Payload 8 went when c was assigned over; payload 7 goes here, once, though three pointers
    // held it in turn.
    EXPECT_EQ(deletions, 2);
}

TEST(unique_ptrTest, ReleaseGivesTheObjectUpWithoutDeletingIt) {
    std::atomic<int> deletions{0};
    auto p = makePayload(3, &deletions);
    CountedPayload* raw = p.release();
    EXPECT_FALSE(p);
    EXPECT_EQ(deletions, 0);
    unique_ptr<CountedPayload> owner(raw);
    owner.reset();
    EXPECT_EQ(deletions, 1);
}

TEST(unique_ptrTest, CopiesInStandardContainersMoveEachObjectOnce) {
    std::atomic<int> deletions{0};
    {
        std::vector<unique_ptr<CountedPayload>> vector;
        std::list<unique_ptr<CountedPayload>> list;
        for (int i = 0; i < 50; ++i) {
            auto p = makePayload(i, &deletions);
            vector.push_back(p); // an lvalue copy moves too
            EXPECT_FALSE(p);
            list.push_back(makePayload(100 + i, &deletions));
        }
        // The vector's copy constructor sees its elements as const, so the pointer's copy must be
        // able to empty a const source.
        std::vector<unique_ptr<CountedPayload>> copy = vector;
        ASSERT_EQ(copy.size(), 50u);
        for (int i = 0; i < 50; ++i) {
            EXPECT_FALSE(vector[i]);
            EXPECT_EQ(copy[i]->value, i);
        }
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 100);
}

} // namespace

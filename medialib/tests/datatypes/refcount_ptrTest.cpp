/*
 * Tests the ownership rules of refcount_ptr, an intrusive pointer whose count lives in the
 * RefCounter base of the object. Copying and const conversion raise that count, while destruction
 * and reassignment lower it, and the object is deleted when the last pointer lets go. A node type
 * that counts deletions makes both early and missing deletes visible. The final tests repeat this
 * with several threads working on one object.
 */
#include "medialib/datatypes/refcount_ptr.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using VtMediaLib::refcount_ptr;
using VtMediaLib::RefCounter;

// A counted node that reports its deletion; like the drawing nodes it may link to another node.
class CountedNode : public virtual RefCounter {
public:
    // A null counter is allowed and means that the deletion goes unreported.
    explicit CountedNode(std::atomic<int>* deleted = nullptr) : m_deleted(deleted) {}
    ~CountedNode() override {
        if (m_deleted)
            ++*m_deleted;
    }
    refcount_ptr<CountedNode> next;

private:
    // Not owned, so it must outlive the node. It is atomic because the last pointer may let go on
    // any thread.
    std::atomic<int>* m_deleted;
};

TEST(refcount_ptrTest, ANewObjectIsOwnedByItsFirstPointerAndDeletedWithIt) {
    std::atomic<int> deleted{0};
    auto* raw = new CountedNode(&deleted);
    // A new object starts at 0 and the first pointer raises it to 1. From then on the raw pointer
    // must not be deleted by hand.
    EXPECT_EQ(raw->refCount(), 0);
    {
        refcount_ptr<CountedNode> p(raw);
        EXPECT_EQ(p->refCount(), 1);
        EXPECT_TRUE(p);
        EXPECT_EQ(p.get(), raw);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(refcount_ptrTest, CopiesAndConstConversionShareOneObject) {
    std::atomic<int> deleted{0};
    refcount_ptr<CountedNode> p(new CountedNode(&deleted));
    {
        refcount_ptr<CountedNode> copy(p);
        refcount_ptr<CountedNode const> constCopy(p);
        EXPECT_EQ(constCopy.get(), p.get());
        // The three are p, copy and constCopy; the const pointer uses the same counter as the
        // others.
        EXPECT_EQ(p->refCount(), 3);
    }
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_EQ(deleted, 0);
    p = refcount_ptr<CountedNode>();
    EXPECT_FALSE(p);
    EXPECT_EQ(deleted, 1);
}

TEST(refcount_ptrTest, SelfAssignmentKeepsTheCount) {
    refcount_ptr<CountedNode> p(new CountedNode);
    auto& alias = p;
    // With a count of 1, releasing the old object before retaining the new one would delete the
    // very node being assigned.
    p = alias;
    EXPECT_EQ(p->refCount(), 1);
}

TEST(refcount_ptrTest, AssignmentReleasesTheOldObjectAndRetainsTheNew) {
    std::atomic<int> deleted{0};
    refcount_ptr<CountedNode> a(new CountedNode(&deleted));
    refcount_ptr<CountedNode> b(new CountedNode(&deleted));
    a = b;
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(b->refCount(), 2);
}

// Walking a chain through its only owner: the source of the assignment lives inside the node that
// the assignment lets go of.
TEST(refcount_ptrTest, AssigningFromAMemberOfTheHeldObjectIsSafe) {
    std::atomic<int> deleted{0};
    refcount_ptr<CountedNode> head(new CountedNode(&deleted));
    head->next = new CountedNode(&deleted);
    head->next->next = new CountedNode(&deleted);

    // The second node must be retained before the first is released. Its count goes from 1 to 2,
    // then back to 1 when the first node dies together with its next pointer.
    head = head->next;
    EXPECT_EQ(deleted, 1);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->refCount(), 1);
    head = head->next;
    EXPECT_EQ(deleted, 2);
    // The last node has an empty next, so this step leaves head empty and deletes the third node.
    head = head->next;
    EXPECT_FALSE(head);
    EXPECT_EQ(deleted, 3);
}

TEST(refcount_ptrTest, CountingIsSafeAcrossThreads) {
    std::atomic<int> deleted{0};
    refcount_ptr<CountedNode> shared(new CountedNode(&deleted));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads just read the shared pointer itself and change the count alone. Together
        // they make 40000 increments and as many decrements, so a single lost update would leave a
        // count other than 1.
        threads.emplace_back([&shared] {
            for (int i = 0; i < 5000; ++i) {
                refcount_ptr<CountedNode> copy(shared);
                refcount_ptr<CountedNode const> constCopy(copy);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared->refCount(), 1);
    EXPECT_EQ(deleted, 0);
    shared = refcount_ptr<CountedNode>();
    EXPECT_EQ(deleted, 1);
}

TEST(refcount_ptrTest, TheLastOfManyThreadsDeletesTheObjectOnce) {
    std::atomic<int> deleted{0};
    std::vector<refcount_ptr<CountedNode>> owners;
    {
        // This pointer ends with the block, which leaves exactly the eight owners in the vector.
        refcount_ptr<CountedNode> p(new CountedNode(&deleted));
        for (int t = 0; t < 8; ++t)
            owners.push_back(p);
    }
    std::vector<std::thread> threads;
    // Each thread clears its own vector element, so the count is the one thing they contend for.
    // The vector must not be resized while they run, as they hold references into it.
    for (auto& owner : owners)
        threads.emplace_back([&owner] { owner = refcount_ptr<CountedNode>(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(deleted, 1);
}

} // namespace

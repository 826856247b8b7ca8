/*
 * Checks what ObserverList does when observers change the list, or notify it again, from within
 * their own update. An attach takes effect in the running pass, whereas a detach is only marked
 * and is carried out when the outermost pass ends. An exception skips that final step, so the
 * marks wait for the next pass. The list accepts the same observer more than once, and copies of a
 * list carry no observers over.
 */
#include "medialib/datatypes/ObserverList.h"

#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using VtMediaLib::ObserverList;
using VtTest::RecordingObserver;
using Journal = std::vector<std::string>;

TEST(ObserverListTest, AnObserverAttachedDuringAPassIsToldInThatPassAfterTheOthers) {
    Journal journal;
    ObserverList list;
    RecordingObserver a("a", &journal), b("b", &journal), late("late", &journal);
    a.onUpdate = [&] {
        if (a.updates == 1)
            list.attach(&late);
    };
    list.attach(&a);
    list.attach(&b);
    list.notify();
    EXPECT_EQ(journal, (Journal{"a", "b", "late"}));
}

TEST(ObserverListTest, AnObserverDetachedDuringAPassIsNotToldAndIsGoneAfterwards) {
    Journal journal;
    ObserverList list;
    RecordingObserver a("a", &journal), b("b", &journal), c("c", &journal);
    a.onUpdate = [&] {
        list.detach(&b);
        EXPECT_TRUE(list.isAttached(&b)) << "during the pass the detach is only pending";
    };
    list.attach(&a);
    list.attach(&b);
    list.attach(&c);
    list.notify();
    EXPECT_EQ(journal, (Journal{"a", "c"}));
    EXPECT_FALSE(list.isAttached(&b));
    EXPECT_EQ(list.size(), 2);
}

TEST(ObserverListTest, DetachedAndAttachedAgainDuringAPassMeansDetached) {
    Journal journal;
    ObserverList list;
    RecordingObserver a("a", &journal), b("b", &journal);
    a.onUpdate = [&] {
        if (a.updates > 1)
            return;
        list.detach(&b);
        // The pending detach wins over the later attach: b is neither told in this pass nor kept
        // after it.
        list.attach(&b);
    };
    list.attach(&a);
    list.attach(&b);
    list.notify();
    EXPECT_EQ(journal, (Journal{"a"}));
    EXPECT_FALSE(list.isAttached(&b));
}

TEST(ObserverListTest, AnObserverAttachedTwiceIsToldTwiceAndOneDetachRemovesBoth) {
    ObserverList list;
    RecordingObserver a;
    list.attach(&a);
    list.attach(&a);
    list.notify();
    EXPECT_EQ(a.updates, 2);
    // One detach removes every entry for the observer, so the size falls from 2 to 0.
    list.detach(&a);
    EXPECT_EQ(list.size(), 0);
    list.notify();
    EXPECT_EQ(a.updates, 2);
}

// An observer whose update makes the same list notify again: the outer walk must carry on over the
// whole list, and detaches made in the inner pass take effect only when the outer pass ends.
TEST(ObserverListTest, ANestedPassKeepsTheOuterPassValid) {
    Journal journal;
    ObserverList list;
    RecordingObserver a("a", &journal), b("b", &journal), c("c", &journal);
    a.onUpdate = [&] {
        // This condition also stops the recursion: the nested pass updates a a second time, and
        // that update does nothing.
        if (a.updates == 1) {
            list.detach(&c);
            list.notify();
            // The inner pass is over, but the outer one is still walking the list, so c has to
            // remain as a pending entry.
            EXPECT_TRUE(list.isAttached(&c));
        }
    };
    list.attach(&a);
    list.attach(&b);
    list.attach(&c);
    list.notify();
    // The entries are the outer a, then a and b from the inner pass, then b as the outer pass goes
    // on. c is marked before either pass reaches it, so neither tells it.
    EXPECT_EQ(journal, (Journal{"a", "a", "b", "b"}));
    EXPECT_FALSE(list.isAttached(&c));
}

TEST(ObserverListTest, AThrowingObserverEndsThePassAndPendingDetachesWaitForTheNextPass) {
    Journal journal;
    ObserverList list;
    RecordingObserver a("a", &journal), b("b", &journal), c("c", &journal);
    b.onUpdate = [&] {
        if (b.updates == 1) {
            // a has already been told in this pass, so the effect of the mark can only be seen in
            // the next one.
            list.detach(&a);
            throw std::runtime_error("observer failed");
        }
    };
    list.attach(&a);
    list.attach(&b);
    list.attach(&c);
    EXPECT_THROW(list.notify(), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    EXPECT_TRUE(list.isAttached(&a));

    journal.clear();
    list.notify();
    EXPECT_EQ(journal, (Journal{"b", "c"})) << "the pending detach is still honoured";
    EXPECT_FALSE(list.isAttached(&a));

    // Outside a pass, detaching takes effect at once.
    list.detach(&b);
    EXPECT_FALSE(list.isAttached(&b));
}

TEST(ObserverListTest, CopiesStartEmpty) {
    ObserverList list;
    RecordingObserver a;
    list.attach(&a);
    // Neither copy construction nor assignment takes over attachments; an observer stays attached
    // only to the list it was given to.
    ObserverList copy(list);
    EXPECT_EQ(copy.size(), 0);
    ObserverList assigned;
    assigned = list;
    EXPECT_EQ(assigned.size(), 0);
}

} // namespace

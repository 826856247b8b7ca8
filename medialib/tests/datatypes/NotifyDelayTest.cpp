/*
 * Pins down how a scoped NotifyDelay postpones the notifications of a Subject. While a scope is
 * open, a notified subject with delayed observers is collected once; closing the outermost scope
 * delivers the collected subjects in order of first notification. Observers attached without delay
 * are told immediately. The collection can outlive a scope: a delivery ended by an exception
 * leaves it filled, and the next scope to close delivers it again. RecordingObserver counts its
 * updates and, when given a journal, records its name there, which makes the order checkable.
 */
#include "medialib/datatypes/NotifyDelay.h"

#include "medialib/datatypes/Subject.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "support/RecordingObserver.h"
#include "support/ThreadTestUtil.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using VtMediaLib::NotifyDelay;
using VtMediaLib::Subject;
using VtMediaLib::VtMediaLibException;
using VtTest::RecordingObserver;
using Journal = std::vector<std::string>;

TEST(NotifyDelayTest, DelayedObserversAreToldOnceAfterTheScopeAndImmediateOnesAtOnce) {
    Subject subject;
    RecordingObserver delayed, immediate;
    subject.attach(&delayed);
    subject.attachWithoutNotifyDelay(&immediate);
    {
        NotifyDelay delay;
        EXPECT_TRUE(NotifyDelay::isActive());
        // Five notifications collapse into one delayed update, while the immediate observer
        // receives all five as they happen.
        for (int i = 0; i < 5; ++i)
            subject.notify();
        EXPECT_EQ(immediate.updates, 5);
        EXPECT_EQ(delayed.updates, 0);
    }
    EXPECT_FALSE(NotifyDelay::isActive());
    EXPECT_EQ(delayed.updates, 1);
    EXPECT_EQ(immediate.updates, 5);
}

TEST(NotifyDelayTest, SubjectsAreDeliveredInOrderOfFirstNotification) {
    Journal journal;
    Subject a, b, c;
    RecordingObserver oa("a", &journal), ob("b", &journal), oc("c", &journal);
    a.attach(&oa);
    b.attach(&ob);
    c.attach(&oc);
    {
        NotifyDelay delay;
        // The first notifications come in the order b, a, c; the repeats for b and a neither add a
        // delivery nor change that order.
        b.notify();
        a.notify();
        b.notify();
        c.notify();
        a.notify();
    }
    EXPECT_EQ(journal, (Journal{"b", "a", "c"}));
}

TEST(NotifyDelayTest, NestedScopesDeliverWhenTheOutermostCloses) {
    Subject subject;
    RecordingObserver observer;
    subject.attach(&observer);
    {
        NotifyDelay outer;
        {
            NotifyDelay inner;
            subject.notify();
            // A copy has to count as a level of its own: the inner block destroys both inner and
            // copy, and the delay must still be active afterwards.
            NotifyDelay copy(inner);
            subject.notify();
        }
        EXPECT_EQ(observer.updates, 0);
        EXPECT_TRUE(NotifyDelay::isActive());
    }
    EXPECT_EQ(observer.updates, 1);
}

TEST(NotifyDelayTest, ASubjectWithOnlyImmediateObserversIsNeverCollected) {
    Subject subject;
    RecordingObserver immediate, attachedLater;
    subject.attachWithoutNotifyDelay(&immediate);
    {
        NotifyDelay delay;
        subject.notify();
        // Had the notification been collected, this observer would be told when the scope closes.
        subject.attach(&attachedLater);
    }
    EXPECT_EQ(immediate.updates, 1);
    EXPECT_EQ(attachedLater.updates, 0);
}

TEST(NotifyDelayTest, ASubjectDisabledAfterBeingCollectedIsNotDelivered) {
    Subject subject;
    RecordingObserver observer;
    subject.attach(&observer);
    // Declared outside the scope so that it is still alive, and notifications still disabled, when
    // the delay closes and starts to deliver.
    std::optional<Subject::NotifyDisabler> disabler;
    {
        NotifyDelay delay;
        subject.notify();
        disabler.emplace(subject.disableNotifies());
    }
    EXPECT_EQ(observer.updates, 0);
}

TEST(NotifyDelayTest, ASubjectDestroyedWhileCollectedIsSkipped) {
    Journal journal;
    auto a = std::make_unique<Subject>();
    Subject b;
    RecordingObserver oa("a", &journal), ob("b", &journal);
    a->attach(&oa);
    b.attach(&ob);
    {
        NotifyDelay delay;
        a->notify();
        b.notify();
        // a was collected first, so the delivery has to notice that it is gone and carry on with
        // b.
        a.reset();
    }
    EXPECT_EQ(journal, (Journal{"b"}));
}

// Observers of one subject destroy it and the subject due next; delivery continues with the rest.
TEST(NotifyDelayTest, SubjectsDestroyedDuringTheDeliveryAreSkippedAndDeliveryGoesOn) {
    Journal journal;
    auto a = std::make_unique<Subject>();
    auto b = std::make_unique<Subject>();
    Subject c;
    RecordingObserver oa("a", &journal), oaAfter("a-after", &journal), ob("b", &journal), oc("c", &journal);
    oa.onUpdate = [&] {
        b.reset();
        // a is destroyed in the middle of its own notification, so the walk over its observers
        // must end there: oaAfter never reaches the journal. The callback itself stays valid
        // because it belongs to oa, which lives on the stack.
        a.reset();
    };
    a->attach(&oa);
    a->attach(&oaAfter);
    b->attach(&ob);
    c.attach(&oc);
    {
        NotifyDelay delay;
        a->notify();
        b->notify();
        c.notify();
    }
    EXPECT_EQ(journal, (Journal{"a", "c"}));
}

TEST(NotifyDelayTest, AnObserverDestroyedWhileCollectedIsNotReached) {
    Subject subject;
    RecordingObserver survivor;
    auto doomed = std::make_unique<RecordingObserver>();
    subject.attach(doomed.get());
    subject.attach(&survivor);
    {
        NotifyDelay delay;
        subject.notify();
        // The subject stays collected; only the destroyed observer drops out, and the survivor is
        // still told when the scope closes.
        doomed.reset();
    }
    EXPECT_EQ(survivor.updates, 1);
}

TEST(NotifyDelayTest, NotificationsDuringTheDeliveryAreNotHeldBack) {
    Journal journal;
    Subject a, b, c;
    RecordingObserver oa("a", &journal), ob("b", &journal), oc("c", &journal);
    // a's observer makes b (not yet delivered) and c (never collected) notify.
    oa.onUpdate = [&] {
        // The delay is already inactive while observers are being told, so the two notifications
        // below go out directly instead of being collected.
        EXPECT_FALSE(NotifyDelay::isActive());
        b.notify();
        c.notify();
    };
    a.attach(&oa);
    b.attach(&ob);
    c.attach(&oc);
    {
        NotifyDelay delay;
        a.notify();
        b.notify();
    }
    // The first b and the c come from the direct calls inside a's update. The last b is its own
    // collected delivery, which the direct call did not cancel.
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "b"}));
}

TEST(NotifyDelayTest, OpeningAScopeDuringTheDeliveryFailsAndLeavesTheDelayUsable) {
    Subject subject;
    RecordingObserver observer;
    std::string message;
    observer.onUpdate = [&] {
        // Caught inside the observer, so the failure to open a scope does not escape into the
        // delivery that is running.
        try {
            NotifyDelay nested;
        } catch (const VtMediaLibException& e) {
            message = e.what();
        }
    };
    subject.attach(&observer);
    {
        NotifyDelay delay;
        subject.notify();
    }
    EXPECT_EQ(message, "nested delays not supported");

    // With the callback removed, a second scope must postpone as usual: updates stays at 1 inside
    // it and becomes 2 when it closes.
    observer.onUpdate = nullptr;
    {
        NotifyDelay delay;
        subject.notify();
        EXPECT_EQ(observer.updates, 1);
    }
    EXPECT_EQ(observer.updates, 2);
    EXPECT_FALSE(NotifyDelay::isActive());
}

TEST(NotifyDelayTest, AnObserverExceptionLeavesTheScopeAndTheSubjectsAreDeliveredAgainLater) {
    Journal journal;
    Subject a, b;
    RecordingObserver oa("a", &journal), ob("b", &journal);
    ob.onUpdate = [&] {
        // Throws on the first update only, so that the repeated delivery below can run to its end.
        if (ob.updates == 1)
            throw std::runtime_error("observer failed");
    };
    a.attach(&oa);
    b.attach(&ob);
    // The exception leaves through the destructor of scope at the closing brace, so that
    // destructor must be allowed to throw.
    EXPECT_THROW(
        {
            NotifyDelay scope;
            a.notify();
            b.notify();
        },
        std::runtime_error);
    EXPECT_FALSE(NotifyDelay::isActive());
    EXPECT_EQ(journal, (Journal{"a", "b"}));

    { NotifyDelay next; }
    // An empty scope was enough to deliver again. a is told a second time although its first
    // update succeeded, because a failed delivery keeps the whole collection and not just the
    // subject that failed.
    EXPECT_EQ(journal, (Journal{"a", "b", "a", "b"}));

    { NotifyDelay empty; }
    EXPECT_EQ(journal.size(), 4u) << "a successful delivery empties the collection";
}

TEST(NotifyDelayTest, AnObserverExceptionWhileAnotherUnwindsIsNotThrownFromTheScope) {
    Subject subject;
    RecordingObserver observer;
    observer.onUpdate = [] { throw std::runtime_error("observer failed"); };
    subject.attach(&observer);
    // The logic_error is already unwinding the stack when the scope closes and delivers. A second
    // exception leaving the destructor at that point would end in std::terminate, so the
    // observer's error must not get out.
    try {
        NotifyDelay delay;
        subject.notify();
        throw std::logic_error("command failed");
    } catch (std::logic_error const& e) {
        EXPECT_STREQ(e.what(), "command failed");
    }
    EXPECT_EQ(observer.updates, 1);
    EXPECT_FALSE(NotifyDelay::isActive());
    // The failed delivery leaves the subject collected. Detaching the throwing observer first lets
    // the empty scope below work through that leftover without another exception.
    subject.detach(&observer);
    { NotifyDelay clear; }
}

// Another thread that notifies a delayed subject waits for the open scope to close and for its
// delivery to end; its own notification then reaches the observer on that thread.
TEST(NotifyDelayTest, AnotherThreadWaitsForTheOpenScopeAndItsDelivery) {
    std::mutex journalMutex;
    Journal journal;
    Subject a, b;
    auto const mainId = std::this_thread::get_id();
    // Both threads may call this, hence the mutex; the suffix shows which thread ran the observer.
    auto record = [&](std::string const& what) {
        std::lock_guard lock(journalMutex);
        journal.push_back(what + (std::this_thread::get_id() == mainId ? "@main" : "@other"));
    };
    RecordingObserver oa, ob;
    oa.onUpdate = [&] { record("a"); };
    ob.onUpdate = [&] { record("b"); };
    a.attach(&oa);
    b.attach(&ob);

    std::atomic<bool> started{false};
    std::thread other;
    {
        NotifyDelay delay;
        a.notify();
        other = std::thread([&] {
            started = true;
            b.notify();
        });
        // started is set just before b.notify(), so the flag alone does not show that the call was
        // reached; the pause after it gives the thread time to get there.
        EXPECT_TRUE(VtTest::eventually([&] { return started.load(); }));
        VtTest::settle();
        // Declared after delay and therefore destroyed before it. If the lock were still held when
        // the delivery begins, record() would try to take the same mutex on the same thread.
        std::lock_guard lock(journalMutex);
        EXPECT_TRUE(journal.empty());
    }
    // Must come after the scope has closed: inside it, this thread would wait for the other one,
    // which is itself waiting for the scope to end.
    other.join();
    EXPECT_EQ(journal, (Journal{"a@main", "b@other"}));
}

} // namespace

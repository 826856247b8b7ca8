/*
 * Attaches counting observers to a subject and checks who is told, in what order, and when nobody
 * is. A subject has two kinds of observers, those attached plainly and those attached to be told
 * without delay, and notify reaches the second kind first. Notifications are switched off by
 * handle objects and resume when the last handle is gone.
 */
#include "medialib/datatypes/Subject.h"

#include "medialib/datatypes/NotifyDelay.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using VtMediaLib::NotifyDelay;
using VtMediaLib::Subject;
using VtTest::RecordingObserver;

TEST(SubjectTest, WithoutADelayEveryNotificationReachesBothKinds) {
    Subject subject;
    RecordingObserver delayed, immediate;
    subject.attach(&delayed);
    subject.attachWithoutNotifyDelay(&immediate);
    subject.notify();
    subject.notify();
    EXPECT_EQ(delayed.updates, 2);
    EXPECT_EQ(immediate.updates, 2);
}

TEST(SubjectTest, ImmediateObserversAreToldBeforeDelayedOnes) {
    // Both observers write to one journal, which shows their order. The plain one is attached
    // first, so the order of attaching cannot explain the result.
    std::vector<std::string> journal;
    Subject subject;
    RecordingObserver delayed("delayed", &journal), immediate("immediate", &journal);
    subject.attach(&delayed);
    subject.attachWithoutNotifyDelay(&immediate);
    subject.notify();
    EXPECT_EQ(journal, (std::vector<std::string>{"immediate", "delayed"}));
}

TEST(SubjectTest, DetachRemovesTheObserverFromBothLists) {
    Subject subject;
    RecordingObserver observer;
    subject.attach(&observer);
    subject.attachWithoutNotifyDelay(&observer);
    subject.detach(&observer);
    subject.notify();
    EXPECT_EQ(observer.updates, 0);
}

TEST(SubjectTest, ADisabledSubjectDropsItsNotificationsUntilEveryDisablerIsGone) {
    Subject subject;
    RecordingObserver delayed, immediate;
    subject.attach(&delayed);
    subject.attachWithoutNotifyDelay(&immediate);
    {
        auto disabler = std::make_unique<Subject::NotifyDisabler>(subject.disableNotifies());
        EXPECT_FALSE(subject.isNotifying());
        {
            // The copy is made before the original goes, so at no moment is the subject without a
            // handle.
            Subject::NotifyDisabler copy(*disabler);
            disabler.reset();
            subject.notify();
            EXPECT_FALSE(subject.isNotifying()) << "the copy still disables";
        }
    }
    EXPECT_TRUE(subject.isNotifying());
    EXPECT_EQ(delayed.updates, 0);
    EXPECT_EQ(immediate.updates, 0);
    // The notification sent while disabled was dropped, not saved up: the count is still 0 after
    // enabling and needs this new call to reach 1.
    subject.notify();
    EXPECT_EQ(delayed.updates, 1);
}

TEST(SubjectTest, ACopyHasNoObserversAndIsNotDisabled) {
    Subject subject;
    RecordingObserver observer;
    subject.attach(&observer);
    auto disabler = subject.disableNotifies();
    // The disabler is still alive here, so a copied disabled state would show in isNotifying, and
    // a copied observer list in the observer's count.
    Subject copy(subject);
    EXPECT_TRUE(copy.isNotifying());
    copy.notify();
    EXPECT_EQ(observer.updates, 0);

    Subject other;
    other = subject;
    EXPECT_TRUE(other.isNotifying());
}

TEST(SubjectTest, AnObserverMayDestroyItsSubjectDuringANotification) {
    auto subject = std::make_unique<Subject>();
    RecordingObserver destroyer, after;
    // The subject is destroyed while its own notify is still running, so notify may not touch it
    // or go on to the remaining observers of either list afterwards.
    destroyer.onUpdate = [&] { subject.reset(); };
    subject->attachWithoutNotifyDelay(&destroyer);
    subject->attachWithoutNotifyDelay(&after);
    subject->attach(&after);
    subject->notify();
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(destroyer.updates, 1);
    EXPECT_EQ(after.updates, 0);
}

} // namespace

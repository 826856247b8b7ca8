/*
 * Checks how notifications are held back while a collection is open and delivered once when it
 * closes. An owner hands itself to its subject's restricted notify; if a collection is open, the
 * one shared collector keeps the owner and has its observers told at the close, otherwise they are
 * told at once. The collector is shared by all the tests, so each collection lives in an inner
 * scope and is gone before its test ends.
 */
#include "medialib/datatypes/UpdateCollector.h"

#include "medialib/datatypes/Subject.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using VtMediaLib::Observable;
using VtMediaLib::Observer;
using VtMediaLib::Subject;
using VtMediaLib::UpdateCollector;
using VtTest::RecordingObserver;

// A model object that owns its subject and notifies through the restricted path, as tracks and
// clips do.
class UpdateCollectorOwner : public Observable, public std::enable_shared_from_this<UpdateCollectorOwner> {
public:
    // The method is const although it changes the observer list. m_subject is not mutable, so this
    // relies on the subject's own attach being const.
    void attach(Observer* o) const override { m_subject.attach(o); }
    void attachWithoutNotifyDelay(Observer* o) const override { m_subject.attachWithoutNotifyDelay(o); }
    void detach(Observer* o) const override { m_subject.detach(o); }
    // Passes the owner rather than the subject, because the owner is what the collector keeps
    // alive until delivery. Owners are therefore made with make_shared.
    void notify() const override { m_subject.restrictedNotify(this); }
    // What a change does: the restricted path, or the subject directly once collected.
    void changed() const { notify(); }
    Subject::NotifyDisabler disable() const { return m_subject.disableNotifies(); }

private:
    Subject m_subject;
};

TEST(UpdateCollectorTest, AnOwnerNotifiedThreeTimesWhileCollectingIsToldOnceWhenCollectingStops) {
    auto owner = std::make_shared<UpdateCollectorOwner>();
    RecordingObserver observer;
    owner->attach(&observer);
    {
        UpdateCollector::Collection collection;
        EXPECT_TRUE(UpdateCollector::instance().isCollecting());
        owner->changed();
        owner->changed();
        owner->changed();
        EXPECT_EQ(observer.updates, 0);
    }
    EXPECT_FALSE(UpdateCollector::instance().isCollecting());
    EXPECT_EQ(observer.updates, 1);
}

TEST(UpdateCollectorTest, TheCollectorKeepsItsOwnersAliveUntilItDelivers) {
    auto owner = std::make_shared<UpdateCollectorOwner>();
    RecordingObserver observer;
    owner->attach(&observer);
    std::weak_ptr<UpdateCollectorOwner> weak = owner;
    {
        UpdateCollector::Collection collection;
        owner->changed();
        // The test gives up its only shared pointer, so the collector alone keeps the owner alive
        // from here on.
        owner.reset();
        EXPECT_FALSE(weak.expired());
    }
    // Delivery also ends the collector's hold: the owner is gone after the close, but its observer
    // was still told.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(observer.updates, 1);
}

TEST(UpdateCollectorTest, TheFirstCollectionToCloseDeliversEverything) {
    auto first = std::make_shared<UpdateCollectorOwner>();
    auto second = std::make_shared<UpdateCollectorOwner>();
    RecordingObserver o1, o2;
    first->attach(&o1);
    second->attach(&o2);
    {
        UpdateCollector::Collection outer;
        first->changed();
        {
            UpdateCollector::Collection inner;
            second->changed();
        }
        // Closing the inner collection also delivered the change made under the outer one and
        // ended collecting, although the outer one is still open. A change made from here on would
        // be told at once.
        EXPECT_EQ(o1.updates, 1);
        EXPECT_EQ(o2.updates, 1);
        EXPECT_FALSE(UpdateCollector::instance().isCollecting());
    }
    // The outer close finds nothing left to deliver and tells nobody a second time.
    EXPECT_EQ(o1.updates, 1);
    EXPECT_EQ(o2.updates, 1);
}

TEST(UpdateCollectorTest, RestrictedNotifyNotifiesAtOnceWhenNotCollectingAndNeverWhenDisabled) {
    auto owner = std::make_shared<UpdateCollectorOwner>();
    RecordingObserver observer;
    owner->attach(&observer);
    owner->changed();
    EXPECT_EQ(observer.updates, 1);
    {
        // Locals are destroyed in reverse order, so the collection below closes while this
        // disabler still holds. Declared the other way round, the subject would be enabled again
        // before the delivery.
        auto disabler = owner->disable();
        owner->changed();
        UpdateCollector::Collection collection;
        owner->changed();
    }
    EXPECT_EQ(observer.updates, 1);
}

} // namespace

/*
 * Watches a small drawing tree through a recursive subject and counts the updates that reach a
 * RecordingObserver. The fixture builds the tree under one FakeProject lock, observe() hangs a
 * subject on its root, and the tests then notify, grow, prune or replace parts of the tree. The
 * counts run on through a test, so an expected number includes the updates before it. The
 * attribute tests inherit the same tree and put an attribute between it and the subject, so that
 * the watched drawing can be switched. Observers are declared ahead of the subjects they are
 * attached to and therefore outlive them.
 */
#include "medialib/vector/RecursiveVectorNodeSubject.h"

#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/vector/RecursiveVectorNodeAttributeSubject.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "support/RecordingObserver.h"
#include "vector/VectorTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

// root "g" with a child "ellipse" (parameter "radius-x") holding a grandchild
// "rtf-textbox" (parameter "rtf").
class TreeSubjectTest : public ::testing::Test {
protected:
    TreeSubjectTest() {
        // A node created with a parent is owned by that parent's child list, so child and
        // grandchild can stay raw pointers while the tree holds them.
        child = VectorNode::create(lock, "ellipse", root.get());
        child->addValue<double>(lock, "radius-x", 40);
        grandchild = VectorNode::create(lock, "rtf-textbox", child);
        grandchild->addValue<std::string>(lock, "rtf", "text");
    }

    // Attaching causes no update of its own, so a test counts from zero after this call. The
    // caller owns the subject, and dropping it ends the observation.
    std::unique_ptr<RecursiveVectorNodeSubject> observe(VtTest::RecordingObserver& observer) const {
        std::unique_ptr<RecursiveVectorNodeSubject> subject(RecursiveVectorNodeSubject::create(root));
        subject->attach(&observer);
        return subject;
    }

    // Declaration order matters here: lock is taken from project and root is created with lock.
    // The lock is only a weak reference, so the fixture has to hold the project itself.
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
    NodePtr root{VectorNode::create(lock, "g", "root")};
    VectorNode* child = nullptr;
    VectorNode* grandchild = nullptr;
};

TEST_F(TreeSubjectTest, AnyNodeOrParameterOfTheTreeNotifiesOnce) {
    VtTest::RecordingObserver observer;
    auto subject = observe(observer);
    // The grandchild sits two levels below the root, yet its change arrives once and not once per
    // level.
    grandchild->parameter<std::string>("rtf")->notify();
    EXPECT_EQ(observer.updates, 1);
    grandchild->notify();
    root->notify();
    EXPECT_EQ(observer.updates, 3);
}

TEST_F(TreeSubjectTest, AddedChildrenAndParametersAreFollowed) {
    VtTest::RecordingObserver observer;
    auto subject = observe(observer);

    VectorNode* added = VectorNode::create(lock, "point", grandchild);
    EXPECT_EQ(observer.updates, 1);
    // This only counts if the node added just before is itself being followed, not merely reported
    // by its parent.
    VectorNode* below = VectorNode::create(lock, "point", added);
    EXPECT_EQ(observer.updates, 2);
    below->addValue<double>(lock, "point-x", 1);
    EXPECT_EQ(observer.updates, 3);
    below->parameter<double>("point-x")->notify();
    EXPECT_EQ(observer.updates, 4);

    // A subtree built outside and then hung in is followed as a whole.
    NodePtr outside(VectorNode::create(lock, "arrow", "a"));
    outside->addValue<double>(lock, "rect-rx", 1);
    VectorNode* inner = VectorNode::create(lock, "rtf-textbox", outside.get());
    // The edits made outside did not count, and hanging the subtree in counts once for the whole,
    // not once per node or parameter: 4 becomes 5.
    root->addChild(outside);
    EXPECT_EQ(observer.updates, 5);
    inner->notify();
    outside->parameter<double>("rect-rx")->notify();
    EXPECT_EQ(observer.updates, 7);
}

TEST_F(TreeSubjectTest, RemovedSubtreesAreLetGoSilently) {
    VtTest::RecordingObserver observer;
    auto subject = observe(observer);
    // Takes a reference of its own, because removeChild gives up the one held by the parent and
    // the test goes on using child and grandchild.
    NodePtr removed(child);
    root->removeChild(child);
    EXPECT_EQ(observer.updates, 0);

    child->notify();
    child->parameter<double>("radius-x")->notify();
    grandchild->parameter<std::string>("rtf")->notify();
    // The updater is gone too: what grows there is not followed.
    VectorNode* late = VectorNode::create(lock, "point", grandchild);
    late->notify();
    EXPECT_EQ(observer.updates, 0);

    // Hung back in, it is followed again, once.
    root->addChild(removed);
    // One update for the added subtree. The node that grew while the subtree was outside is picked
    // up as well, as its own notification shows next.
    EXPECT_EQ(observer.updates, 1);
    late->notify();
    EXPECT_EQ(observer.updates, 2);
}

TEST_F(TreeSubjectTest, ReplacedParametersLeaveTheTree) {
    VtTest::RecordingObserver observer;
    auto subject = observe(observer);
    // Keeps the first parameter alive after it is replaced, so that it can still be notified from
    // outside the tree.
    std::shared_ptr<Parameter<double>> const old = child->parameter<double>("radius-x");
    // Adding a value under an existing name swaps the parameter object. That is one update, and
    // from here on only the new object is followed.
    child->addValue<double>(lock, "radius-x", 50);
    EXPECT_EQ(observer.updates, 1);
    old->notify();
    EXPECT_EQ(observer.updates, 1);
    child->parameter<double>("radius-x")->notify();
    EXPECT_EQ(observer.updates, 2);
    subject.reset();
    // The old parameter has now outlived both its place in the tree and the subject, so a
    // forwarder left on it would be called here.
    old->notify();
}

TEST_F(TreeSubjectTest, InsideANotifyDelayEachChangedObjectNotifiesOnceAtTheEnd) {
    VtTest::RecordingObserver delayed;
    VtTest::RecordingObserver immediate;
    auto subject = observe(delayed);
    // This observer asks for no delay at the subject, yet it stays at zero inside the scopes
    // below, because the parameters' own notifications are held back there.
    subject->attachWithoutNotifyDelay(&immediate);
    auto const radius = child->parameter<double>("radius-x");
    auto const rtf = grandchild->parameter<std::string>("rtf");
    {
        NotifyDelay delay;
        radius->notify();
        radius->notify();
        radius->notify();
        EXPECT_EQ(delayed.updates, 0);
        EXPECT_EQ(immediate.updates, 0);
    }
    // Three notifications of the same parameter have merged into one.
    EXPECT_EQ(delayed.updates, 1);
    EXPECT_EQ(immediate.updates, 1);
    {
        NotifyDelay delay;
        radius->notify();
        rtf->notify();
    }
    // Two different parameters changed, so they add two: 1 + 2 = 3. Merging goes by changed
    // object, not by subject.
    EXPECT_EQ(delayed.updates, 3);
    EXPECT_EQ(immediate.updates, 3);
}

TEST_F(TreeSubjectTest, NothingOfADestroyedSubjectStaysAttached) {
    VtTest::RecordingObserver observer;
    auto subject = observe(observer);
    subject.reset();
    // With a forwarder or updater left behind these would reach freed objects.
    root->notify();
    child->parameter<double>("radius-x")->notify();
    grandchild->parameter<std::string>("rtf")->notify();
    // Growing the tree goes through the tree observers rather than the plain ones, so this line
    // covers the other kind of attachment.
    VectorNode::create(lock, "point", grandchild)->addValue<double>(lock, "point-x", 0);
    EXPECT_EQ(observer.updates, 0);
}

TEST_F(TreeSubjectTest, TheSubjectKeepsTheTreeAlive) {
    VtTest::RecordingObserver observer;
    auto subject = observe(observer);
    // A raw pointer adds no reference, so the count of 1 checked below belongs to the subject
    // alone.
    VectorNode* const held = root.get();
    root = NodePtr();
    EXPECT_EQ(held->refCount(), 1);
    grandchild->notify();
    EXPECT_EQ(observer.updates, 1);
}

class AttributeSubjectTest : public TreeSubjectTest {
protected:
    // Base class members are initialised first, so root and lock are ready when the attribute is
    // built from them.
    std::shared_ptr<VectorNodeAttribute> attribute =
        std::make_shared<VectorNodeAttribute>(ConstNodePtr(root), lock);
};

TEST_F(AttributeSubjectTest, FollowsTheDrawingTheAttributeHolds) {
    VtTest::RecordingObserver observer;
    std::unique_ptr<RecursiveVectorNodeAttributeSubject> subject(
        RecursiveVectorNodeAttributeSubject::create(attribute));
    subject->attach(&observer);

    grandchild->notify();
    EXPECT_EQ(observer.updates, 1);
    // Notified without a new node: nothing moves, the observers hear of it.
    attribute->notify();
    EXPECT_EQ(observer.updates, 2);
    grandchild->notify();
    EXPECT_EQ(observer.updates, 3);

    NodePtr other(VectorNode::create(lock, "g", "other"));
    VectorNode* otherChild = VectorNode::create(lock, "arrow", other.get());
    // The switch itself is one update. After it the old tree is silent and the new one, with its
    // child, is followed.
    attribute->setValue(ConstNodePtr(other));
    EXPECT_EQ(observer.updates, 4);
    grandchild->notify();
    root->notify();
    EXPECT_EQ(observer.updates, 4);
    otherChild->notify();
    EXPECT_EQ(observer.updates, 5);

    // Setting no drawing is also a change the observers hear of, 5 to 6. Afterwards there is no
    // tree left to follow.
    attribute->setValue(ConstNodePtr());
    EXPECT_EQ(observer.updates, 6);
    otherChild->notify();
    EXPECT_EQ(observer.updates, 6);
    // The old drawing is no longer kept alive by the subject.
    EXPECT_EQ(other->refCount(), 1);
}

TEST_F(AttributeSubjectTest, ChangesOfTheOldDrawingDeliveredAfterTheSwitchAreSafe) {
    VtTest::RecordingObserver observer;
    std::unique_ptr<RecursiveVectorNodeAttributeSubject> subject(
        RecursiveVectorNodeAttributeSubject::create(attribute));
    subject->attach(&observer);
    NodePtr other(VectorNode::create(lock, "g", "other"));
    {
        NotifyDelay delay;
        // Collected first, so delivered first: it reaches the old tree
        // subject, which the re-targeting then lets go.
        grandchild->notify();
        attribute->setValue(ConstNodePtr(other));
    }
    // One update for the old drawing's change and one for the switch, both delivered when the
    // delay ends.
    EXPECT_EQ(observer.updates, 2);
    other->notify();
    EXPECT_EQ(observer.updates, 3);
    grandchild->notify();
    EXPECT_EQ(observer.updates, 3);
}

TEST(AttributeSubjectWithoutAttributeTest, ObservesNothing) {
    VtTest::RecordingObserver observer;
    std::unique_ptr<RecursiveVectorNodeAttributeSubject> subject(
        RecursiveVectorNodeAttributeSubject::create(nullptr));
    // Without an attribute the subject must still be created, accept an observer and be destroyed.
    subject->attach(&observer);
    EXPECT_EQ(observer.updates, 0);
}

} // namespace

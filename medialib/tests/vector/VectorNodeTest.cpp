/*
 * Exercises a vector node through its life: creation below a parent, removal, parameters, cloning,
 * time mapping and the change of lock owner. Two kinds of listeners are checked side by side:
 * plain observers, counted by RecordingObserver, and tree observers, whose calls
 * JournalTreeObserver writes down in order. Nodes are reference counted, with the parent's child
 * list as one holder, so several tests keep a NodePtr to a node that is about to leave its tree.
 * The FakeProject serves as lock owner and counts the read locks held on it.
 */
#include "medialib/vector/VectorNode.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/vector/VectorNodeTreeObserver.h"
#include "support/RecordingObserver.h"
#include "vector/VectorTestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

// Writes each call as text, and checks that a removed child is still listed
// when childRemoved is called.
class JournalTreeObserver : public VectorNodeTreeObserver {
public:
    void childAdded(VectorNode const* parent, VectorNode const* child) override {
        calls.push_back("added " + parent->kind() + " " + child->kind());
    }
    // Looks through the parent's children during the call itself, as the list may be different by
    // the time the test gets to look.
    void childRemoved(VectorNode const* parent, VectorNode const* child) override {
        bool listed = false;
        for (auto const& entry : parent->children())
            listed = listed || entry.get() == child;
        calls.push_back(std::string("removed ") + child->kind() + (listed ? " while listed" : " after"));
    }
    void parameterAdded(VectorNode const* node,
                        std::shared_ptr<ParameterInterface const> parameter) override {
        calls.push_back("parameter " + node->kind() + " " + parameter->ident());
    }

    // All callbacks write to the same list, so it also shows the order between different kinds of
    // calls.
    std::vector<std::string> calls;
};

class VectorNodeTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
};

TEST_F(VectorNodeTest, CreateWithParentAppendsAndTellsTheParentOnce) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    // Created before the observers are attached, so it appears in the child list but not in the
    // counts.
    VectorNode::create(lock, "first", root.get());
    VtTest::RecordingObserver observer;
    JournalTreeObserver tree;
    root->attach(&observer);
    root->attachTreeObserver(&tree);

    VectorNode* second = VectorNode::create(lock, "second", root.get());

    EXPECT_EQ(observer.updates, 1);
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"added g second"}));
    EXPECT_EQ(second->name(), "");
    // The parent holds the only reference; the raw pointer returned by create adds none.
    EXPECT_EQ(second->refCount(), 1);
    EXPECT_EQ(second->parent(), root.get());
    auto const children = static_cast<VectorNode const&>(*root.get()).children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front()->kind(), "first");
    EXPECT_EQ(children.back().get(), second);
    // The observer is declared after root and so is destroyed before it. Detaching keeps root from
    // holding a pointer to an observer that is gone.
    root->detach(&observer);
}

TEST_F(VectorNodeTest, RemoveChildTellsTreeObserversFirstAndDoesNotNotify) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    // A second reference besides the parent's, so the node can still be examined after its
    // removal.
    NodePtr child(VectorNode::create(lock, "rect", root.get()));
    NodePtr stranger(VectorNode::create(lock, "ellipse", "stranger"));
    VtTest::RecordingObserver observer;
    JournalTreeObserver tree;
    root->attach(&observer);
    root->attachTreeObserver(&tree);

    try {
        // A node that is not a child must be refused with an exception, with the list left as it
        // was. The line after it fails the test if no exception comes.
        root->removeChild(stranger.get());
        ADD_FAILURE() << "a stranger was removed";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "VectorNode::removeChild: child doesn't exist");
    }
    EXPECT_EQ(root->children().size(), 1u);

    // The parent gives up its reference and hands back the raw pointer. What keeps the node alive
    // from here on is the child variable, hence the count of 1 below.
    VectorNode* removed = root->removeChild(child.get());
    EXPECT_EQ(removed, child.get());
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(observer.updates, 0);
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"removed rect while listed"}));
    // Outside the tree it no longer points into it.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->refCount(), 1);
    root->detach(&observer);
}

TEST_F(VectorNodeTest, TreeObserversAreRemovedWithEveryOccurrence) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    JournalTreeObserver tree;
    root->attachTreeObserver(&tree);
    // Attaching is not checked for duplicates: the same observer listed twice is told twice, so
    // one added parameter gives two entries.
    root->attachTreeObserver(&tree);
    root->addValue<double>(lock, "x", 1);
    EXPECT_EQ(tree.calls.size(), 2u);
    // One detach undoes both attachments, so the count stays at 2 after the next change.
    root->detachTreeObserver(&tree);
    root->addValue<double>(lock, "y", 1);
    EXPECT_EQ(tree.calls.size(), 2u);
}

TEST_F(VectorNodeTest, ParametersAreFiledByNameAndTypeAndListedTextFirst) {
    NodePtr node(VectorNode::create(lock, "ellipse", "e"));
    VtTest::RecordingObserver observer;
    JournalTreeObserver tree;
    node->attach(&observer);
    node->attachTreeObserver(&tree);

    node->addValue<double>(lock, "width", 4);
    node->addValue<double>(lock, "Alpha", 1);
    // Text and numbers are filed apart, so this "width" stands beside the number of the same name.
    node->addValue<std::string>(lock, "width", "wide");
    node->addValue<std::string>(lock, "font", "DejaVu Sans");
    // An int is stored as a double parameter, which is why count is later found with
    // parameter<double>.
    node->addValue<int>(lock, "count", 3);
    EXPECT_EQ(observer.updates, 5);
    EXPECT_EQ(tree.calls.back(), "parameter ellipse count");

    VectorNode const& view = *node.get();
    EXPECT_EQ(view.numParameters(), 5);
    std::vector<std::string> idents;
    for (auto const& parameter : view.parameters())
        idents.push_back(parameter->ident());
    // Texts come first and then numbers, each group by name. Capitals sort before small letters,
    // so "Alpha" stands ahead of "count". The two entries named "width" belong to different
    // groups.
    EXPECT_EQ(idents, (std::vector<std::string>{"font", "width", "Alpha", "count", "width"}));

    auto const count = view.parameter<double>("count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->numKeyFrames(), 1);
    EXPECT_EQ(count->firstKeyFrameTime(), RationalTime(0));
    EXPECT_EQ(valueAtZero(count), 3.0);
    EXPECT_EQ(textAtZero(view.parameter<std::string>("width")), "wide");
    EXPECT_EQ(valueAtZero(view.parameter<double>("width")), 4.0);
    // A name filed under the other type is treated like a missing one: the result is null, not an
    // error.
    EXPECT_FALSE(view.parameter<double>("font"));
    EXPECT_FALSE(view.parameter<std::string>("missing"));
    EXPECT_EQ(view.doubleParams().size(), 3u);
    EXPECT_EQ(view.stringParams().front()->ident(), "font");

    // A second number parameter under the same name replaces the first.
    auto replacement = std::make_shared<InterpolatingParam<double>>(lock, "width", nullptr);
    replacement->addKeyFrame(RationalTime(0), 9.0, RationalTime(0));
    node->addParameter(replacement);
    // Still five, because only the number called "width" was exchanged and the text of that name
    // stayed.
    EXPECT_EQ(view.numParameters(), 5);
    EXPECT_EQ(view.parameter<double>("width"), replacement);
    node->detach(&observer);
}

TEST_F(VectorNodeTest, ParameterVectorHoldsTheReadLockAndListsLikeParameters) {
    NodePtr node(VectorNode::create(lock, "rect", "r"));
    node->addValue<double>(lock, "b", 1);
    node->addValue<std::string>(lock, "a", "x");
    {
        // The returned object carries the read lock with it: one hold while it exists, none after
        // the block. It should be kept only as long as the list is being read.
        auto const list = static_cast<VectorNode const&>(*node.get()).parameterVector();
        EXPECT_EQ(project->readHolds(), 1);
        ASSERT_EQ(list->size(), 2u);
        EXPECT_EQ((*list)[0]->ident(), "a");
        EXPECT_EQ((*list)[1]->ident(), "b");
    }
    EXPECT_EQ(project->readHolds(), 0);
}

// Keyframes 0 and 10 at values 0 and 10: within one owner tick before 10 the
// parameter shows 10 while it has a time scale, and interpolates without one.
std::shared_ptr<InterpolatingParam<double>> rampParameter(std::weak_ptr<ThreadSafe const> lock,
                                                          std::string name) {
    // A straight line from 0 to 10, so without a time scale the value equals the time.
    auto p = std::make_shared<InterpolatingParam<double>>(lock, std::move(name), nullptr);
    p->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    p->addKeyFrame(RationalTime(10), 10.0, RationalTime(0));
    return p;
}

TEST_F(VectorNodeTest, ParametersOutlivingTheirNodeOrReplacedLoseTheTimeScale) {
    // 19/2 is 9.5, less than one tick before the key frame at 10. The value thus tells whether the
    // parameter has a time scale: 10.0 with it, 9.5 without.
    RationalTime const justBefore(SafeRational(19, 2));
    auto kept = rampParameter(lock, "kept");
    auto replaced = rampParameter(lock, "level");
    {
        NodePtr node(VectorNode::create(lock, "g", "n"));
        node->addParameter(kept);
        node->addParameter(replaced);
        EXPECT_EQ(kept->valueAtTime(justBefore), 10.0);
        EXPECT_EQ(replaced->valueAtTime(justBefore), 10.0);
        // Same name, so the earlier "level" leaves the node and loses its time scale at once,
        // while "kept" is untouched.
        node->addParameter(rampParameter(lock, "level"));
        EXPECT_EQ(replaced->valueAtTime(justBefore), 9.5);
        EXPECT_EQ(kept->valueAtTime(justBefore), 10.0);
    }
    // The node has been destroyed but the parameter is still held here. It must have been cut
    // loose from the node, or this read would go through a freed time scale.
    EXPECT_EQ(kept->valueAtTime(justBefore), 9.5);
}

TEST_F(VectorNodeTest, CloneIsDeepAndStandsAlone) {
    NodePtr root(VectorNode::create(lock, "scale", "top"));
    root->addValue<double>(lock, "scale-x", 2);
    root->addValue<std::string>(lock, "label", "hello");
    VectorNode* a = VectorNode::create(lock, "ellipse", root.get());
    a->addValue<double>(lock, "radius-x", 40);
    VectorNode::create(lock, "rtf-textbox", a);
    VectorNode::create(lock, "arrow", root.get());
    auto media = std::make_shared<HalfSpeedClip>(project);
    // The node refers to the clip only weakly, so the local variable must keep it alive. An
    // expired parentMedia() in the copy then means that the clip was not taken over, not that it
    // is gone.
    root->setParentMedia(media);
    VtTest::RecordingObserver observer;
    JournalTreeObserver tree;
    root->attach(&observer);
    root->attachTreeObserver(&tree);

    // Observers were attached to the original beforehand, so the counts further down would show
    // any call caused by cloning.
    NodePtr copy(root->clone());

    EXPECT_EQ(copy->kind(), "scale");
    EXPECT_EQ(copy->name(), "top");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(copy->parentMedia().expired());
    EXPECT_EQ(copy->refCount(), 1);
    auto const children = static_cast<VectorNode const&>(*copy.get()).children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front()->kind(), "ellipse");
    EXPECT_EQ(children.back()->kind(), "arrow");
    EXPECT_EQ(children.front()->parent(), copy.get());
    EXPECT_NE(children.front().get(), a);
    ASSERT_EQ(children.front()->children().size(), 1u);
    EXPECT_EQ(children.front()->children().front()->kind(), "rtf-textbox");

    auto const copied = copy->parameter<double>("scale-x");
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, root->parameter<double>("scale-x"));
    // Changing the copy's key frame to 3 must leave the original at 2. Shared parameter objects
    // would change both.
    copied->changeKeyFrame(RationalTime(0), 3.0);
    EXPECT_EQ(valueAtZero(root->parameter<double>("scale-x")), 2.0);
    EXPECT_EQ(textAtZero(copy->parameter<std::string>("label")), "hello");
    EXPECT_EQ(valueAtZero(children.front()->parameter<double>("radius-x")), 40.0);

    EXPECT_EQ(observer.updates, 0);
    EXPECT_TRUE(tree.calls.empty());
    // A change to the copy also reaches neither observer, so the lists of observers were not
    // copied along.
    copy->addValue<double>(lock, "later", 1);
    EXPECT_EQ(observer.updates, 0);
    EXPECT_TRUE(tree.calls.empty());
    root->detach(&observer);
}

TEST_F(VectorNodeTest, TimesGoThroughTheNearestClipUpTheTree) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    VectorNode* child = VectorNode::create(lock, "rect", root.get());
    VectorNode* grandchild = VectorNode::create(lock, "point", child);
    Parametric::ParameterPtr const none;

    // Without a clip anywhere up the tree, times pass through unchanged, exact fractions such as
    // 7/3 included.
    EXPECT_EQ(grandchild->toParameterTime(none, SafeRational(7, 3)), RationalTime(SafeRational(7, 3)));
    EXPECT_EQ(grandchild->fromParameterTime(none, RationalTime(4)), SafeRational(4));
    EXPECT_EQ(root->rationalScalar(), SafeRational(1));

    auto media = std::make_shared<HalfSpeedClip>(project);
    root->setParentMedia(media);
    // The grandchild has no clip, so the root's is used. The expected numbers fit halving and
    // adding 5: 4 gives 7, and 3 gives 13/2. The way back turns 7 into 4 again.
    EXPECT_EQ(grandchild->toParameterTime(none, SafeRational(4)), RationalTime(7));
    EXPECT_EQ(grandchild->fromParameterTime(none, RationalTime(7)), SafeRational(4));
    EXPECT_EQ(root->toParameterTime(none, SafeRational(3)), RationalTime(SafeRational(13, 2)));
    EXPECT_EQ(root->rationalScalar(), SafeRational(2));
    // The scalar is not looked up through the tree: the root, which has the clip, gives 2, and its
    // child stays at 1.
    EXPECT_EQ(child->rationalScalar(), SafeRational(1));
    EXPECT_EQ(child->fromGlobalToParametricTime(SafeRational(9)), SafeRational(9));
    // A negative time comes back as it is, without being clipped to 0.
    EXPECT_EQ(child->clippingFromGlobalToParametricTime(SafeRational(-9)), SafeRational(-9));

    // A nearer clip wins; a clip that is gone is passed over.
    auto inner = std::make_shared<FakeMedia>(project);
    child->setParentMedia(inner);
    EXPECT_EQ(grandchild->toParameterTime(none, SafeRational(4)), RationalTime(4));
    // The node holds the clip weakly, so this makes it expire. The search then goes on to the
    // root's clip, and 4 gives 7 again.
    inner.reset();
    EXPECT_EQ(grandchild->toParameterTime(none, SafeRational(4)), RationalTime(7));
    media.reset();
    EXPECT_EQ(grandchild->toParameterTime(none, SafeRational(4)), RationalTime(4));
    EXPECT_EQ(root->rationalScalar(), SafeRational(1));
}

TEST_F(VectorNodeTest, NodesLiveAsLongAsTheirLastHolder) {
    NodePtr survivor;
    {
        NodePtr root(VectorNode::create(lock, "g", "root"));
        // Held twice, by root's child list and by survivor, which is declared outside the block so
        // that it outlives root.
        survivor = NodePtr(VectorNode::create(lock, "rect", root.get()));
        VectorNode::create(lock, "ellipse", root.get());
        EXPECT_EQ(survivor->refCount(), 2);
    }
    EXPECT_EQ(survivor->refCount(), 1);
    // Its parent is gone: it must not keep pointing there.
    EXPECT_EQ(survivor->parent(), nullptr);
    // With no parent and no clip the way up ends at the node itself, and the time comes back
    // unchanged.
    EXPECT_EQ(survivor->toParameterTime(nullptr, SafeRational(3)), RationalTime(3));
}

TEST_F(VectorNodeTest, DescriptionListsKindAndParameterNames) {
    NodePtr node(VectorNode::create(lock, "arrow", "a"));
    // Added before fleche-x but expected after it, as names are listed in sorted order. The
    // description puts numbers before texts, the other way round from parameters().
    node->addValue<double>(lock, "rect-rx", 1);
    node->addValue<double>(lock, "fleche-x", 1);
    node->addValue<std::string>(lock, "text", "t");
    EXPECT_EQ(node->description(), "VectorNode: arrow\n"
                                   "  Double Parameters: \n"
                                   "    fleche-x\n"
                                   "    rect-rx\n"
                                   "  String Parameters: \n"
                                   "    text\n");
}

TEST_F(VectorNodeTest, SwitchThreadsafeMovesTheWholeSubtree) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    root->addValue<double>(lock, "x", 1);
    VectorNode* child = VectorNode::create(lock, "rect", root.get());
    child->addValue<std::string>(lock, "label", "l");

    auto other = FakeProject::create();
    // Called on the root only, but the child and the parameters of both must move along. It has to
    // come before the reset, since the nodes hold their lock owner weakly.
    root->switchThreadsafe(other);
    project.reset();
    // Every read below locks the new owner; the old one is gone.
    EXPECT_EQ(child->kind(), "rect");
    {
        // The list comes from the child, so the hold counted on the new owner shows that the
        // switch went down the tree.
        auto const list = static_cast<VectorNode const&>(*child).parameterVector();
        EXPECT_EQ(other->readHolds(), 1);
        // The values are read while the list still holds the read lock, so reading under a held
        // read lock has to work. Afterwards the count must be back at zero.
        EXPECT_EQ(textAtZero(child->parameter<std::string>("label")), "l");
        EXPECT_EQ(valueAtZero(root->parameter<double>("x")), 1.0);
    }
    EXPECT_EQ(other->readHolds(), 0);
}

} // namespace

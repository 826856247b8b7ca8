/*
 * Checks how a Callout treats the vector drawing kept in its vectorNode attribute: its size, XML,
 * time conversion, parent link, cloning and parameter lookup. The base fixture builds clips and
 * node trees that share one lock, so a test can end by checking that no read hold is left on it.
 * The derived fixture clones a clip with a nested drawing and asks the cloner for the counterparts
 * of its parameters in the clone. A drawing is handed over by pointer, so tests go on editing the
 * same node after the clip has received it.
 */
#include "medialib/timeline/Callout.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <regex>
#include <sstream>

namespace {

using namespace VtMediaLib;

using NodePtr = refcount_ptr<VectorNode>;
using ConstNodePtr = refcount_ptr<VectorNode const>;
using Values = std::initializer_list<std::pair<char const*, double>>;

// GoogleTest constructs a new fixture for each test, so the lock and its count of read holds start
// afresh each time. Clips and nodes have to be built with this one lock for the hold checks to
// mean anything.
class CalloutTest : public ::testing::Test {
protected:
    // The range is a start and a duration, not a start and an end. The raw pointer from create
    // goes straight into a shared_ptr, which tests need because parent links and clone holders
    // refer to the clip through shared ownership.
    std::shared_ptr<Callout> callout(long long duration = 90) {
        return std::shared_ptr<Callout>(Callout::create(Range<long long>(0, duration), lock));
    }

    // Without a parent the node becomes a root, and the caller must take the returned raw pointer
    // into a NodePtr, as ellipse and tree do. With a parent the node belongs to that parent's tree
    // and the result may be ignored. Values are added in list order.
    VectorNode* node(std::string const& kind, VectorNode* parent, Values values) const {
        VectorNode* made =
            parent ? VectorNode::create(lock, kind, parent) : VectorNode::create(lock, kind, "");
        for (auto const& [name, value] : values)
            made->addValue<double>(lock, name, value);
        return made;
    }

    // An ellipse 80 wide and 40 high, without padding, around the origin.
    NodePtr ellipse(Values extra = {}) const {
        // The extent is twice each radius, so 2 * 40 = 80 by 2 * 20 = 40. Padding is set to 0
        // explicitly so that the size tests can expect exactly these figures.
        NodePtr root(node(
            "ellipse", nullptr,
            {{"center-x", 0}, {"center-y", 0}, {"radius-x", 40}, {"radius-y", 20}, {"rect-padding", 0}}));
        for (auto const& [name, value] : extra)
            root->addValue<double>(lock, name, value);
        return root;
    }

    // A root group with two ellipse children, the second with a child point of its own.
    NodePtr tree() const {
        // As child positions, the root is {}, the ellipses are {0} and {1}, and the point is {1,
        // 0}. Both ellipses use the names radius-x and radius-y, so a name alone does not identify
        // a parameter in this tree.
        NodePtr root(node("g", nullptr, {{"a", 1}}));
        node("ellipse", root.get(), {{"radius-x", 1}, {"radius-y", 2}});
        VectorNode* second = node("ellipse", root.get(), {{"radius-x", 3}, {"radius-y", 4}});
        node("point", second, {{"point-x", 5}, {"point-y", 6}});
        return root;
    }

    // Only the pointer type changes to const here, the node stays the same one. Changes made later
    // through the caller's NodePtr are therefore changes to the clip's drawing.
    static void setDrawing(Callout& clip, NodePtr const& drawing) {
        clip.vectorNode()->setValue(ConstNodePtr(drawing));
    }

    // The result is null both when no link was set and when the linked clip has been destroyed,
    // because locking an expired weak pointer yields null.
    static std::shared_ptr<Media const> parentOf(ConstNodePtr const& node) {
        return node->parentMedia().lock();
    }

    // The numeric ids are cut out together with their leading space, so that expected strings can
    // be written without knowing which ids the objects were given.
    static std::string written(Callout const& clip) {
        std::ostringstream out;
        XMLOptions options(out);
        clip.toXML(options, 0, std::string());
        return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
    }

    // The text between the start tag and the end tag of a block of the clip's own element.
    static std::string block(std::string const& text, std::string const& name) {
        // Opening and closing tags are matched with their line breaks, so a tag that carries
        // attributes is not found. The first match of each in the text is used.
        std::string const open = " <" + name + ">\n";
        auto const from = text.find(open);
        auto const to = text.find(" </" + name + ">\n");
        // The marker keeps an absent block apart from an empty one: a test that expects "" fails
        // if the block was not written at all.
        if (from == std::string::npos || to == std::string::npos)
            return "<missing>";
        // The length leaves out the opening tag. When the closing tag follows directly, to equals
        // from + open.size() and the result is the empty string.
        return text.substr(from + open.size(), to - from - open.size());
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

// Pins what a clip does before it gets a drawing: zero size at a time inside its range, no frame,
// and text rotation switched on. In the XML the empty table of contents and the untouched
// autorotate setting are both left out.
TEST_F(CalloutTest, NewCalloutHasNoDrawingAndAnEmptyAttributesBlock) {
    auto clip = callout();
    EXPECT_FALSE(clip->vectorNode()->value());
    EXPECT_EQ(clip->width(SafeRational(3)), 0.0f);
    EXPECT_EQ(clip->height(SafeRational(3)), 0.0f);
    EXPECT_TRUE(clip->autorotateText()->value());
    EXPECT_EQ(clip->grabFrame(0.0), nullptr);
    EXPECT_FALSE(clip->isInstanceOf(nullptr));

    std::string const text = written(*clip);
    // Searching backwards from position 0 can match only at the start of the text, so a result of
    // 0 means "begins with". The same idiom is used for the other prefix checks.
    EXPECT_EQ(text.rfind("<Callout start=\"0\" duration=\"90\" ", 0), 0u) << text;
    EXPECT_EQ(block(text, "Attributes"), "");
    std::string const parameters = block(text, "Parameters");
    EXPECT_NE(parameters.find("name=\"sourceCrop\""), std::string::npos);
    EXPECT_NE(parameters.find("name=\"geometryCrop\""), std::string::npos);
    EXPECT_NE(parameters.find("name=\"opacity\""), std::string::npos);
    EXPECT_EQ(parameters.find("name=\"toc\""), std::string::npos);
    EXPECT_EQ(text.find("autorotate"), std::string::npos);
}

// The counterpart to the new clip's XML, where toc is absent: a single keyframe is enough to have
// the parameter written.
TEST_F(CalloutTest, WritesTheTableOfContentsOnceItHasAnEntry) {
    auto clip = callout();
    clip->toc()->addKeyFrame(RationalTime(10), std::string("Intro"), RationalTime(0));
    EXPECT_NE(block(written(*clip), "Parameters").find("name=\"toc\""), std::string::npos);
}

TEST_F(CalloutTest, WritesItsDrawingInTheVectorNodeAttribute) {
    auto clip = callout();
    setDrawing(*clip, ellipse());
    std::string const attributes = block(written(*clip), "Attributes");
    // The drawing is a nested element below the attribute's start tag. The double space after
    // "Attribute" is part of the expected output.
    EXPECT_EQ(attributes.rfind("  <Attribute  name=\"vectorNode\">\n   <VectorNode ", 0), 0u) << attributes;
    // The search is limited to the first line, the attribute's own start tag, since the nested
    // drawing may well contain value= further down.
    EXPECT_EQ(attributes.substr(0, attributes.find('\n')).find("value="), std::string::npos);
}

// The ellipse alone would measure 80 by 40, but its root declares 100 by 30. The keyframe that
// takes width to 300 at time 50 must not show either: at 0, 50 and 80 the clip still reports 100.
TEST_F(CalloutTest, DeclaredSizeWinsOverTheExtentAtEveryTime) {
    auto clip = callout();
    NodePtr drawing = ellipse({{"width", 100}, {"height", 30}});
    drawing->parameter<double>("width")->addKeyFrame(RationalTime(50), 300.0, RationalTime(0));
    setDrawing(*clip, drawing);
    for (long long t : {0LL, 50LL, 80LL}) {
        EXPECT_EQ(clip->width(SafeRational(t)), 100.0f);
        EXPECT_EQ(clip->height(SafeRational(t)), 30.0f);
    }
}

TEST_F(CalloutTest, ExtentIsTakenAtTheConvertedParameterTime) {
    auto clip = callout();
    NodePtr drawing = ellipse();
    // The radius grows from 40 at time 0 to 80 at time 10, that is 4 per tick. At parameter time 6
    // it is 40 + 6 * 4 = 64, which gives the width of 128 expected after the trim.
    drawing->parameter<double>("radius-x")->addKeyFrame(RationalTime(10), 80.0, RationalTime(0));
    setDrawing(*clip, drawing);
    EXPECT_EQ(clip->width(SafeRational(0)), 80.0f);
    EXPECT_EQ(clip->height(SafeRational(0)), 40.0f);
    // Trimmed by 4 ticks, clip time 2 is parameter time 6: radius 64.
    clip->trimStart(4);
    EXPECT_EQ(clip->width(SafeRational(2)), 128.0f);
}

// With a media start of 10 and a stretch of 2, clip time 6 becomes 10 + 6 / 2 = 13, and back again
// (13 - 10) * 2 = 6.
TEST_F(CalloutTest, EveryParameterConvertsWithTheClipsMediaStartAndSpeed) {
    auto clip = callout(100);
    clip->trimStart(10);
    clip->rationalStretch(SafeRational(2));
    NodePtr drawing = ellipse();
    setDrawing(*clip, drawing);
    // This parameter belongs neither to the clip nor to its drawing. Together with the null entry
    // it shows that the conversion depends on the clip alone and not on which parameter is passed.
    auto const stranger = std::make_shared<LeftParameter<std::string>>(lock, "elsewhere", nullptr);
    std::vector<Parametric::ParameterPtr> const parameters{
        clip->opacity(), drawing->parameter<double>("radius-x"), stranger, nullptr};
    for (auto const& p : parameters) {
        EXPECT_EQ(clip->toParameterTime(p, SafeRational(6)), RationalTime(13));
        EXPECT_EQ(clip->fromParameterTime(p, RationalTime(13)), SafeRational(6));
    }
    // The conversions must not leave a read hold behind, whichever parameter they were given.
    EXPECT_EQ(lock->readHolds(), 0);
}

// Setting a drawing links the node to the clip, and replacing it has to unlink the old node as
// well, or that node would go on naming a clip that no longer shows it.
TEST_F(CalloutTest, ParentLinkFollowsTheDrawing) {
    auto clip = callout();
    NodePtr first = ellipse();
    NodePtr second = ellipse();

    setDrawing(*clip, first);
    EXPECT_EQ(parentOf(first), clip);

    setDrawing(*clip, second);
    EXPECT_EQ(parentOf(first), nullptr);
    EXPECT_EQ(parentOf(second), clip);

    // The same node again: nothing is touched, not even a link set by someone else.
    auto other = callout();
    // The link is pointed at another clip by hand to make a rewrite visible. If setting the same
    // node again ran the linking code, the parent would change back to clip.
    second->setParentMedia(std::weak_ptr<Media const>(other));
    setDrawing(*clip, second);
    EXPECT_EQ(parentOf(second), other);

    // Clearing the attribute empties the link of the outgoing node even though that link names
    // other at this point, not clip.
    clip->vectorNode()->setValue(ConstNodePtr());
    EXPECT_EQ(parentOf(second), nullptr);
}

// The link is made in response to the attribute's change notification, not inside setValue itself.
// Code that reads parentMedia while a NotifyDelay is alive therefore still sees the earlier state.
TEST_F(CalloutTest, ParentLinkWaitsForTheEndOfANotifyDelay) {
    auto clip = callout();
    NodePtr drawing = ellipse();
    {
        // The inner scope matters: the held-back notification is delivered when delay is
        // destroyed, so the link may be checked only after the closing brace.
        NotifyDelay delay;
        setDrawing(*clip, drawing);
        EXPECT_EQ(parentOf(drawing), nullptr);
    }
    EXPECT_EQ(parentOf(drawing), clip);
}

// The drawing does not keep its clip alive. The test holds the node itself, so it outlives the
// clip and its parent then reads as null instead of dangling.
TEST_F(CalloutTest, CalloutGoneBeforeItsDrawingLeavesAnEmptyLink) {
    NodePtr drawing = ellipse();
    {
        auto clip = callout();
        setDrawing(*clip, drawing);
    }
    EXPECT_EQ(parentOf(drawing), nullptr);
}

// Cloning must copy the node tree and the attributes, not share them. Each drawing has to name its
// own clip: the copied one the clone, the original one still the cloner.
TEST_F(CalloutTest, CloneHasItsOwnDrawingLinkedToTheClone) {
    auto clip = callout();
    NodePtr drawing = ellipse();
    setDrawing(*clip, drawing);
    clip->autorotateText()->setValue(false);

    std::shared_ptr<Callout> copy = sharedClone(clip);
    ConstNodePtr const copied = copy->vectorNode()->value();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied.get(), drawing.get());
    EXPECT_EQ(parentOf(copied), copy);
    EXPECT_EQ(parentOf(drawing), clip);
    EXPECT_FALSE(copy->autorotateText()->value());
    EXPECT_NE(copy->autorotateText(), clip->autorotateText());

    // The clip exposes its drawing as const, so the cast is needed to edit the clone's radius. Its
    // value at time 0 becomes 5 while the original must stay at 40, which proves that the
    // keyframes are not shared.
    auto const radius = std::const_pointer_cast<Parameter<double>>(copied->parameter<double>("radius-x"));
    radius->removeKeyFrame(RationalTime(0));
    radius->addKeyFrame(RationalTime(0), 5.0, RationalTime(0));
    EXPECT_EQ(drawing->parameter<double>("radius-x")->valueAtTime(RationalTime(0)), 40.0);

    // Replacing the clone's drawing leaves the cloner's alone.
    copy->vectorNode()->setValue(ConstNodePtr());
    EXPECT_EQ(parentOf(drawing), clip);
    EXPECT_EQ(lock->readHolds(), 0);
}

// Trimming and stretching change the clip but not its default state, which keeps track start 20,
// duration 60 and scalar 1. The media range starts at 20 as well, not at 0. A clone hands on this
// state and does not take the current range as its default.
TEST_F(CalloutTest, DefaultStateIsTheRangeItWasCreatedWith) {
    std::shared_ptr<Callout> clip(Callout::create(Range<long long>(20, 60), lock));
    clip->trimEnd(-10);
    clip->rationalStretch(SafeRational(2));
    std::shared_ptr<MediaState> const state = clip->defaultState();
    EXPECT_EQ(state->trackRange.start(), 20);
    EXPECT_EQ(state->trackRange.duration(), 60);
    EXPECT_EQ(state->mediaRange.start(), SafeRational(20));
    EXPECT_EQ(state->mediaRange.duration(), SafeRational(60));
    EXPECT_EQ(state->scalar, SafeRational(1));
    EXPECT_EQ(sharedClone(clip)->defaultState()->trackRange.start(), 20);
}

// The reader stores a value only in the Callout overload, so seen stays null if the clip
// dispatches itself as another kind.
TEST_F(CalloutTest, DispatchesAsACallout) {
    struct Reader : ConstMediaDispatcher {
        void dispatchMedia(std::shared_ptr<AMFile const>) override {}
        void dispatchMedia(std::shared_ptr<AudioTransition const>) override {}
        void dispatchMedia(std::shared_ptr<Callout const> media) override { seen = media; }
        void dispatchMedia(std::shared_ptr<Caption const>) override {}
        void dispatchMedia(std::shared_ptr<Group const>) override {}
        void dispatchMedia(std::shared_ptr<IMFile const>) override {}
        void dispatchMedia(std::shared_ptr<ImageTransition const>) override {}
        void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override {}
        void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override {}
        void dispatchMedia(std::shared_ptr<StandardVMFile const>) override {}
        void dispatchMedia(std::shared_ptr<TextBox const>) override {}
        void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override {}
        std::shared_ptr<Callout const> seen;
    } reader;
    auto clip = callout();
    // The const reference makes sure that dispatching works on a clip that may only be read. The
    // pointer received must share the address of clip, so the clip passes itself and not a copy.
    static_cast<Callout const&>(*clip).receiveDispatcher(&reader);
    EXPECT_EQ(reader.seen, clip);
    EXPECT_EQ(TrackMediaOps::kind(*clip), MediaKind::Callout);
}

// The second call uses the same name and must replace the stored drawing, not add an entry, hence
// a size of 1. What is stored is the very node held by the clip, as the pointer comparison shows,
// under the common lock.
TEST_F(CalloutTest, DrawingCopiesIntoAnotherObjectsMetaData) {
    auto clip = callout();
    auto target = callout();
    NodePtr first = ellipse();
    NodePtr second = ellipse();
    setDrawing(*clip, first);
    clip->vectorNode()->addAttributeValueToSubProjectsMetaData("drawing", target);
    setDrawing(*clip, second);
    clip->vectorNode()->addAttributeValueToSubProjectsMetaData("drawing", target);
    auto const stored = target->metaDataAttribute<ConstNodePtr>("drawing");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value().get(), second.get());
    EXPECT_EQ(stored->projectMutex().lock(), lock);
    EXPECT_EQ(target->metaData().size(), 1u);
}

// --- clone correspondence ---

class CalloutCloneTest : public CalloutTest {
protected:
    // The order counts: the drawing must be in place before the cloning, or the clone would have
    // no tree to match against. The holder wraps the clone as a const Callout, which is the form
    // the lookup accepts.
    void SetUp() override {
        cloner = callout();
        drawing = tree();
        setDrawing(*cloner, drawing);
        clone = sharedClone(cloner);
        holder = ParametricHolder(std::shared_ptr<Callout const>(clone));
    }

    // The n-th parameter (in the node's own order) of the node reached by the child positions.
    static Parametric::ParameterPtr parameterAt(ConstNodePtr node, std::vector<int> const& path, int n) {
        // Each step replaces node by one of its children, so {1, 0} leads to the second ellipse
        // and then to its point. An empty path stays at the root. Positions are not checked and
        // must exist.
        for (int index : path) {
            auto const children = node->children();
            node = *std::next(children.begin(), index);
        }
        // The list is kept in a local variable so that the iterator into it remains valid until
        // the pointer has been copied out.
        auto const parameters = node->parameters();
        return *std::next(parameters.begin(), n);
    }

    // Walks like parameterAt but stops at the node, so a test can check who holds the parameter as
    // well as the parameter itself.
    static ConstNodePtr nodeAt(ConstNodePtr node, std::vector<int> const& path) {
        for (int index : path) {
            auto const children = node->children();
            node = *std::next(children.begin(), index);
        }
        return node;
    }

    std::shared_ptr<Callout> cloner;
    std::shared_ptr<Callout> clone;
    // This is the node that cloner shows, not a copy, so adding a value to it changes the cloner's
    // drawing while the clone made in SetUp stays as it was.
    NodePtr drawing;
    ParametricHolder holder;
};

// The result pairs a holder with a parameter. For a parameter of the clip itself the holder passed
// in comes back unchanged.
TEST_F(CalloutCloneTest, OwnParametersAreFoundByNameWithTheGivenHolder) {
    auto const found = cloner->findCloneEquivalentParameter(holder, cloner->opacity());
    EXPECT_EQ(found.second, clone->opacity());
    EXPECT_EQ(found.first.get(), holder.get());
}

// For a parameter in the drawing the match goes by position in the tree, and the returned holder
// is the clone's node that owns the parameter, not the clone itself. The cases cover the root,
// both ellipses and the nested point.
TEST_F(CalloutCloneTest, DrawingParametersAreFoundAtTheSamePlace) {
    struct Case {
        std::vector<int> path;
        int index;
    };
    for (Case const& c : {Case{{}, 0}, Case{{0}, 1}, Case{{1}, 0}, Case{{1, 0}, 1}}) {
        auto const found = cloner->findCloneEquivalentParameter(
            holder, parameterAt(cloner->vectorNode()->value(), c.path, c.index));
        ConstNodePtr const cloneNode = nodeAt(clone->vectorNode()->value(), c.path);
        EXPECT_EQ(found.second, parameterAt(cloneNode, {}, c.index));
        EXPECT_EQ(found.first.get(), static_cast<Parametric const*>(cloneNode.get()));
    }
}

// The clip's own parameters are tried by name before the drawing is searched, so a drawing
// parameter called "opacity" yields the clone's opacity and not its counterpart in the copied
// tree.
TEST_F(CalloutCloneTest, DrawingParameterNamedLikeAnOwnParameterResolvesToTheOwnOne) {
    drawing->addValue<double>(lock, "opacity", 0.5);
    // A new clone is needed because the one from SetUp lacks the added value, and its tree would
    // no longer match the cloner's.
    auto copy = sharedClone(cloner);
    ParametricHolder copyHolder{std::shared_ptr<Callout const>(copy)};
    auto const found =
        cloner->findCloneEquivalentParameter(copyHolder, drawing->parameter<double>("opacity"));
    EXPECT_EQ(found.second, copy->opacity());
}

TEST_F(CalloutCloneTest, ShapeChangesSinceTheCloningAreRefused) {
    NodePtr extra(VectorNode::create(lock, "point", ""));
    auto const p = drawing->parameter<double>("a");
    // The clone's root now has three children against the cloner's two. The parameter looked for
    // is untouched, yet the lookup must throw, because the trees are compared as a whole.
    nodeAt(clone->vectorNode()->value(), {})->addChild(extra);
    // The inner handler checks the message and rethrows, so that the outer macro still sees the
    // exception and can check its type.
    EXPECT_THROW(
        {
            try {
                cloner->findCloneEquivalentParameter(holder, p);
            } catch (VtMediaLibException const& e) {
                EXPECT_STREQ(e.what(), "calcClonerToCloneMap called for non clones");
                throw;
            }
        },
        VtMediaLibException);
    // A parameter the cloner's node gained since the cloning also breaks the match.
    auto other = sharedClone(cloner);
    ParametricHolder otherHolder{std::shared_ptr<Callout const>(other)};
    drawing->addValue<double>(lock, "b", 2);
    EXPECT_THROW(cloner->findCloneEquivalentParameter(otherHolder, p), VtMediaLibException);
}

// These cases give an empty pair and do not throw: a holder of the wrong kind, a parameter found
// nowhere, an empty holder and a clone whose drawing was removed. Callers have to test the result
// before using it.
TEST_F(CalloutCloneTest, NothingToFindGivesTheEmptyPair) {
    auto const p = parameterAt(drawing, {1}, 0);
    // A holder of a drawing node, not of a callout.
    ParametricHolder nodeHolder{ConstNodePtr(drawing)};
    auto const notACallout = cloner->findCloneEquivalentParameter(nodeHolder, p);
    EXPECT_FALSE(notACallout.first);
    EXPECT_EQ(notACallout.second, nullptr);

    auto const stranger = std::make_shared<LeftParameter<std::string>>(lock, "stranger", nullptr);
    auto const unknown = cloner->findCloneEquivalentParameter(holder, stranger);
    EXPECT_FALSE(unknown.first);
    EXPECT_EQ(unknown.second, nullptr);

    EXPECT_EQ(cloner->findCloneEquivalentParameter(ParametricHolder(), p).second, nullptr);

    clone->vectorNode()->setValue(ConstNodePtr());
    EXPECT_EQ(cloner->findCloneEquivalentParameter(holder, p).second, nullptr);
}

// --- edge modifications on the drawing ---

TEST_F(CalloutTest, EdgeModificationsMayAnimateTheDrawing) {
    auto clip = callout();
    NodePtr drawing = ellipse();
    setDrawing(*clip, drawing);
    // The lookup by name reaches into the drawing as well as the clip's own parameters, and gives
    // null when neither has the name.
    EXPECT_EQ(EdgeModCloneUtil::findDoubleParamWithName(clip.get(), "radius-y"),
              drawing->parameter<double>("radius-y"));
    EXPECT_EQ(EdgeModCloneUtil::findDoubleParamWithName(clip.get(), "opacity"), clip->opacity());
    EXPECT_EQ(EdgeModCloneUtil::findDoubleParamWithName(clip.get(), "missing"), nullptr);

    clip->addLeftEdgeModification("fade",
                                  EdgeModification(drawing->parameter<double>("radius-x"), FadeInFunc()));
    clip->setLeftEdgeModificationLength("fade", SafeRational(10));
    auto copy = sharedClone(clip);
    auto const modifications = copy->leftEdgeModifications("fade");
    ASSERT_EQ(modifications.size(), 1u);
    // The copied modification must drive the radius in the clone's drawing. Had it kept the old
    // pointer, a fade on the clone would animate the original.
    EXPECT_EQ(modifications.front().parameter(), copy->vectorNode()->value()->parameter<double>("radius-x"));
}

} // namespace

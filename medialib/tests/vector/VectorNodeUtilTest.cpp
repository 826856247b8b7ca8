/*
 * Runs the tree queries of VectorNodeUtil on small trees of vector nodes and compares the answers
 * with the nodes and values just put in. Covered are the visiting order, search by kind, the way
 * up to the root, parameter lookup by name, path and regular expression, and the parameter list
 * that holds the project's read lock. The fixture supplies one project and one root node, and the
 * tests hang further nodes below that root. The last test gives the queries a null handle.
 */
#include "medialib/vector/VectorNodeUtil.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "vector/VectorTestSupport.h"

#include <boost/regex.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

class VectorNodeQueryTest : public ::testing::Test {
protected:
    // The new node has a kind but no name, so a dotted path cannot address it. The tree under
    // parent keeps it, which is why a raw pointer is enough here.
    VectorNode* node(std::string const& kind, VectorNode* parent) const {
        return VectorNode::create(lock, kind, parent);
    }

    // The callback captures the shared pointer by value, so copies of the callback still append to
    // the same vector.
    std::vector<std::string> kindsInVisitOrder(ConstNodePtr from) const {
        auto kinds = std::make_shared<std::vector<std::string>>();
        VectorNodeUtil::crawl(from,
                              [kinds](ConstNodePtr const& visited) { kinds->push_back(visited->kind()); });
        return *kinds;
    }

    // Members are initialised in this order: lock needs project, and root needs lock. Since lock
    // is weak, project must stay here to keep the lock owner alive.
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
    NodePtr root{VectorNode::create(lock, "g", "root")};
};

TEST_F(VectorNodeQueryTest, FirstNodeOfAKindSearchesEachChildsSubtreeBeforeTheNext) {
    VectorNode* ellipse = node("ellipse", root.get());
    VectorNode* nestedBox = node("rtf-textbox", ellipse);
    node("rtf-textbox", root.get());

    // A level-by-level search would return the other box, which is a direct child of root;
    // nestedBox lies one level deeper but under the earlier child.
    EXPECT_EQ(VectorNodeUtil::findFirstNodeOfKind(root, "rtf-textbox").get(), nestedBox);
    EXPECT_EQ(VectorNodeUtil::findFirstNodeOfKind(root, "g").get(), root.get());
    // Kinds are compared with case.
    EXPECT_FALSE(VectorNodeUtil::findFirstNodeOfKind(root, "Ellipse"));
    EXPECT_FALSE(VectorNodeUtil::findFirstNodeOfKind(ConstNodePtr(), "g"));
    EXPECT_EQ(kindsInVisitOrder(root),
              (std::vector<std::string>{"g", "ellipse", "rtf-textbox", "rtf-textbox"}));
    // A crawl covers the start node and what lies below it, not its parent or siblings.
    EXPECT_EQ(kindsInVisitOrder(ConstNodePtr(nestedBox)), (std::vector<std::string>{"rtf-textbox"}));
}

TEST_F(VectorNodeQueryTest, RootIsTheTopmostAncestor) {
    VectorNode* deep = node("point", node("polygon", root.get()));
    EXPECT_EQ(VectorNodeUtil::findRootParentNode(ConstNodePtr(deep)).get(), root.get());
    EXPECT_EQ(VectorNodeUtil::findRootParentNode(root).get(), root.get());
}

TEST_F(VectorNodeQueryTest, ValuesAreFoundInTheSubtreeAlsoByDottedPath) {
    // Made with a name and without a parent, then attached by hand, so that "arrow1" can serve as
    // a path step.
    NodePtr arrow(VectorNode::create(lock, "arrow", "arrow1"));
    root->addChild(arrow);
    arrow->addValue<double>(lock, "rect-rx", 50);
    root->addValue<double>(lock, "rect-ry", 7);
    // A second holder of rect-rx, later in the tree: 99 in a result would mean the search did not
    // stop at the first match.
    VectorNode* later = node("arrow", root.get());
    later->addValue<double>(lock, "rect-rx", 99);

    // The first path step may name the start node itself, or a node below it as in the next check.
    EXPECT_EQ(VectorNodeUtil::vectorNodeValue<double>(arrow, "arrow1.rect-rx", RationalTime(0)), 50);
    EXPECT_EQ(VectorNodeUtil::vectorNodeValue<double>(root, "arrow1.rect-rx", RationalTime(0)), 50);
    // The parent lacks it, its first child has it.
    EXPECT_EQ(VectorNodeUtil::vectorNodeValue<double>(root, "rect-rx", RationalTime(0)), 50);
    EXPECT_EQ(VectorNodeUtil::vectorNodeValue<double>(root, "rect-ry", RationalTime(0)), 7);
    // The step before the dot must match a node; rect-rx existing elsewhere does not help.
    EXPECT_FALSE(VectorNodeUtil::vectorNodeFindParameter<double>(root, "other.rect-rx"));
    // getParameter looks at the given node alone, whereas vectorNodeValue found 50 for the same
    // name in a child.
    EXPECT_EQ(VectorNodeUtil::getParameter<double>(root, "rect-rx"), nullptr);
    try {
        VectorNodeUtil::vectorNodeValue<double>(root, "nowhere", RationalTime(0));
        ADD_FAILURE() << "found nothing, threw nothing";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "parameter not found");
    }
}

TEST_F(VectorNodeQueryTest, ValueLookupReadsAtTheGivenParameterTime) {
    auto ramp = std::make_shared<InterpolatingParam<double>>(lock, "level", nullptr);
    ramp->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    ramp->addKeyFrame(RationalTime(100), 10.0, RationalTime(0));
    node("rect", root.get())->addParameter(ramp);
    // Halfway between the keys 0 and 10 the ramp gives 5; a lookup that ignored the time and read
    // at 0 would give 0.
    EXPECT_DOUBLE_EQ(VectorNodeUtil::vectorNodeValue<double>(root, "level", RationalTime(50)), 5.0);
}

TEST_F(VectorNodeQueryTest, TreeParameterVectorListsEveryNodeInPreOrderUnderTheReadLock) {
    // Added as b, then a, but expected as a, then b: the order of adding does not decide the order
    // in the list.
    root->addValue<double>(lock, "b", 1);
    root->addValue<std::string>(lock, "a", "x");
    VectorNode* child = node("rect", root.get());
    child->addValue<double>(lock, "c", 1);
    node("point", child)->addValue<double>(lock, "d", 1);
    node("point", root.get())->addValue<double>(lock, "e", 1);
    {
        // The returned list holds the read lock for as long as it lives, so the inner block is
        // needed to see the count fall back to 0.
        auto const list = VectorNodeUtil::vectorNodeTreeParameterVector(root, lock);
        EXPECT_EQ(project->readHolds(), 1);
        std::vector<std::string> idents;
        for (auto const& parameter : *list)
            idents.push_back(parameter->ident());
        EXPECT_EQ(idents, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    }
    EXPECT_EQ(project->readHolds(), 0);
}

TEST_F(VectorNodeQueryTest, RegexCollectsWholeNameMatchesInPreOrder) {
    for (int i = 0; i < 2; ++i) {
        VectorNode* ellipse = node("ellipse", root.get());
        ellipse->addValue<double>(lock, "radius-x", 1);
        // The y goes in before the x, though x is expected first; the value i tells the two
        // ellipses apart.
        ellipse->addValue<double>(lock, "center-y", i);
        ellipse->addValue<double>(lock, "center-x", i);
    }
    auto const matches = VectorNodeUtil::doubleParameterRegex(root, "center-.*");
    std::vector<std::pair<std::string, double>> found;
    for (auto const& parameter : matches)
        found.emplace_back(parameter->ident(), valueAtZero(parameter));
    EXPECT_EQ(found, (std::vector<std::pair<std::string, double>>{
                         {"center-x", 0}, {"center-y", 0}, {"center-x", 1}, {"center-y", 1}}));
    // The match is the node's own parameter object, not a copy.
    EXPECT_EQ(matches.front(), root->children().front()->parameter<double>("center-x"));
    // "center" is a mere prefix of the names, so nothing matches.
    EXPECT_TRUE(VectorNodeUtil::doubleParameterRegex(root, "center").empty());
    EXPECT_THROW(VectorNodeUtil::doubleParameterRegex(root, "center-("), boost::regex_error);
}

TEST_F(VectorNodeQueryTest, QueriesTreatANullNodeAsAnEmptyTree) {
    ConstNodePtr const none;
    EXPECT_FALSE(VectorNodeUtil::findRootParentNode(none));
    EXPECT_TRUE(kindsInVisitOrder(none).empty());
    EXPECT_FALSE(VectorNodeUtil::vectorNodeFindParameter<double>(none, "x"));
    EXPECT_FALSE(VectorNodeUtil::getParameter<double>(none, "x"));
    // With no value to return, this lookup throws, where the pointer and list queries answer null
    // or empty.
    EXPECT_THROW(VectorNodeUtil::vectorNodeValue<double>(none, "x", RationalTime(0)), std::runtime_error);
    EXPECT_TRUE(VectorNodeUtil::vectorNodeTreeParameterVector(none, lock)->empty());
    EXPECT_TRUE(VectorNodeUtil::doubleParameterRegex(none, ".*").empty());
}

} // namespace

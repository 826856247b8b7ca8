// Finding numeric parameters by (qualified) name in a drawing tree, over a
// small stand-in node that offers what the search asks of a vector node.
#include "medialib/vector/VectorNodeParameterSearch.h"

#include "medialib/parameters/ParameterInstances.h"
#include "parameters/ParameterTestSupport.h"

#include <gtest/gtest.h>
#include <list>
#include <map>
#include <memory>
#include <string>

using namespace VtMediaLib;
using namespace VtMediaLibTest;

namespace {

// Lookups that miss return null rather than throwing, and children are handed out in the order
// they were added. The tests below rely on both.
class FakeNode {
public:
    using Ptr = std::shared_ptr<const FakeNode>;

    FakeNode(std::string name, std::shared_ptr<TestLockOwner> owner)
        : m_name(std::move(name)), m_owner(std::move(owner)) {}

    std::string name() const { return m_name; }
    std::list<Ptr> children() const { return m_children; }

    template <class T> std::shared_ptr<Parameter<T> const> parameter(std::string const& name) const {
        // Only numbers are stored here, so a search for another type stops at compile time and not
        // with an empty result.
        static_assert(std::is_same_v<T, double>);
        auto it = m_numbers.find(name);
        return it == m_numbers.end() ? nullptr : it->second;
    }

    // A second call with the same name replaces the first parameter. The pointer is returned so
    // that tests can check for the very same object and not just an equal one.
    std::shared_ptr<Parameter<double> const> addNumber(std::string const& name) {
        auto param = std::make_shared<InterpolatingParam<double>>(m_owner, name, nullptr);
        m_numbers[name] = param;
        return param;
    }

    // The child shares the owner of its parent, so all parameters of a tree hang on one lock
    // owner.
    std::shared_ptr<FakeNode> addChild(std::string const& name) {
        auto child = std::make_shared<FakeNode>(name, m_owner);
        m_children.push_back(child);
        return child;
    }

private:
    std::string m_name;
    std::shared_ptr<TestLockOwner> m_owner;
    std::map<std::string, std::shared_ptr<Parameter<double> const>> m_numbers;
    std::list<Ptr> m_children;
};

class VectorNodeParameterSearchTest : public ::testing::Test {
protected:
    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    // Each member uses the ones before it, so their order must stay. The tree is callout over
    // shape, and only shape has a width.
    std::shared_ptr<FakeNode> callout = std::make_shared<FakeNode>("callout", owner);
    std::shared_ptr<FakeNode> shape = callout->addChild("shape");
    std::shared_ptr<Parameter<double> const> shapeWidth = shape->addNumber("width");

    // Returns the node in first and its parameter in second. The explicit FakeNode::Ptr turns the
    // pointer into one to a const node, which is the pointer type the template is to work with.
    VectorNodeUtil::VectorNodeParameterPair<double, FakeNode::Ptr>::type find(std::string const& name) const {
        return VectorNodeUtil::vectorNodeFindParameterPair<double>(FakeNode::Ptr(callout), name);
    }
};

TEST_F(VectorNodeParameterSearchTest, QualifiedAndPlainNamesFindTheChildsParameter) {
    // A node drops its own name from the front and looks for the rest in itself and below:
    // "callout.shape.width" becomes "shape.width" at callout and "width" at shape. Levels may be
    // left out, so "callout.width" also ends at shape's width.
    for (char const* name : {"width", "shape.width", "callout.shape.width", "callout.width"}) {
        auto const found = find(name);
        EXPECT_EQ(shapeWidth, found.second) << name;
        EXPECT_EQ(shape, found.first) << name;
    }
}

TEST_F(VectorNodeParameterSearchTest, NamesThatDoNotFollowThePathFindNothing) {
    // Names must follow the tree downwards and match in case. In "callout.callout.width" the first
    // part is used up by the root, and no node below it is called callout. An empty name finds
    // nothing.
    for (char const* name : {"shape.callout.width", "height", "Width", "callout.callout.width", ""}) {
        auto const found = find(name);
        EXPECT_EQ(nullptr, found.first) << name;
        EXPECT_EQ(nullptr, found.second) << name;
        EXPECT_EQ(nullptr, VectorNodeUtil::vectorNodeFindParameterIn<double>(FakeNode::Ptr(callout), name));
    }
}

TEST_F(VectorNodeParameterSearchTest, ANodesOwnParameterWinsOverItsChildren) {
    auto const rootWidth = callout->addNumber("width");
    EXPECT_EQ(rootWidth, find("width").second);
    // After the prefix is dropped, callout has a width of its own, so the search no longer goes
    // down to shape as it did without one.
    EXPECT_EQ(callout, find("callout.width").first);
    EXPECT_EQ(shapeWidth, find("shape.width").second);
    EXPECT_EQ(shapeWidth, find("callout.shape.width").second);
}

TEST_F(VectorNodeParameterSearchTest, EarlierChildrenWinAndSearchGoesDeep) {
    auto second = callout->addChild("second");
    auto deep = second->addChild("deep");
    auto const deepWidth = deep->addNumber("width");
    auto const deepOnly = deep->addNumber("radius");
    // shape was added before second, so its width is met first and the deeper one is hidden from
    // the plain name.
    EXPECT_EQ(shapeWidth, find("width").second);
    EXPECT_EQ(deepWidth, find("second.deep.width").second);
    // The level "second" can be left out, since the name is passed on unchanged by nodes it does
    // not begin with.
    EXPECT_EQ(deepWidth, find("deep.width").second);
    EXPECT_EQ(deepOnly, find("radius").second);
    EXPECT_EQ(deep, find("radius").first);
}

// The node's own name is removed before its lookup, so a parameter named
// with that prefix cannot be reached by it.
TEST_F(VectorNodeParameterSearchTest, APrefixedParameterNameIsShadowedByTheNodeName) {
    // shape turns "shape.height" into "height" and looks for that, and no parameter has that name.
    shape->addNumber("shape.height");
    EXPECT_EQ(nullptr, find("shape.height").second);
    EXPECT_EQ(nullptr, find("callout.shape.height").second);
}

} // namespace

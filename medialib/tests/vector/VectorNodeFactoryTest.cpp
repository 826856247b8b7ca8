/*
 * Calls the factory's recipes and checks the kind, the parameters and the place in the tree of the
 * nodes they return. doubleValues() turns a node's numbers into name and value pairs that can be
 * compared in one go. Nodes made without a parent are put straight into a NodePtr, while those
 * made with one are owned by the parent.
 */
#include "medialib/vector/VectorNodeFactory.h"

#include "vector/VectorTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

// Also checks that each parameter is a constant, with a single key frame at time 0. The pairs come
// in the order of doubleParams(), which is by name, so expected lists are alphabetical and not in
// argument order.
std::vector<std::pair<std::string, double>> doubleValues(VectorNode const& node) {
    std::vector<std::pair<std::string, double>> values;
    for (auto const& parameter : node.doubleParams()) {
        EXPECT_EQ(parameter->numKeyFrames(), 1);
        EXPECT_EQ(parameter->firstKeyFrameTime(), RationalTime(0));
        values.emplace_back(parameter->ident(), valueAtZero(parameter));
    }
    return values;
}

using Values = std::vector<std::pair<std::string, double>>;

class VectorNodeFactoryTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
};

TEST_F(VectorNodeFactoryTest, RecipesMakeTheirKindWithTheirParameters) {
    // All arguments differ, so swapped ones would show. The third and fourth, 3 and 4, are width
    // and height, and the sorted list therefore starts with height 4.
    NodePtr rect(VectorNodeFactory::createRect(lock, 1, 2, 3, 4, 5, 6, nullptr));
    EXPECT_EQ(rect->kind(), "rect");
    EXPECT_EQ(rect->name(), "");
    EXPECT_EQ(rect->parent(), nullptr);
    EXPECT_EQ(rect->numParameters(), 6);
    EXPECT_EQ(doubleValues(*rect.get()),
              (Values{{"height", 4}, {"rx", 5}, {"ry", 6}, {"width", 3}, {"x", 1}, {"y", 2}}));

    NodePtr translate(VectorNodeFactory::createTranslate(lock, 7, 8, nullptr));
    EXPECT_EQ(translate->kind(), "g");
    EXPECT_EQ(doubleValues(*translate.get()), (Values{{"scaledx", 7}, {"scaledy", 8}}));

    // The arguments run x1, y1, x2, y2. Sorting by name puts x2, the third argument, ahead of y1,
    // the second.
    NodePtr line(VectorNodeFactory::createLine(lock, 1, 2, 3, 4, nullptr));
    EXPECT_EQ(line->kind(), "rect");
    EXPECT_EQ(doubleValues(*line.get()), (Values{{"x1", 1}, {"x2", 3}, {"y1", 2}, {"y2", 4}}));
}

TEST_F(VectorNodeFactoryTest, TextAreaKeepsTheFontFamilyAsText) {
    NodePtr area(VectorNodeFactory::createTextArea(lock, 12, "DejaVu Sans", 1, 2, 300, 40, nullptr));
    EXPECT_EQ(area->kind(), "textarea");
    EXPECT_EQ(doubleValues(*area.get()),
              (Values{{"font_size", 12}, {"height", 40}, {"width", 300}, {"x", 1}, {"y", 2}}));
    // The font family is not among the numbers above and has to be asked for as a string.
    auto const family = static_cast<VectorNode const&>(*area.get()).parameter<std::string>("font_family");
    ASSERT_TRUE(family);
    EXPECT_EQ(textAtZero(family), "DejaVu Sans");
    // Five numbers and one text.
    EXPECT_EQ(area->numParameters(), 6);
}

TEST_F(VectorNodeFactoryTest, RecipesWithAParentAppendInCallOrder) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    VectorNode* first = VectorNodeFactory::createEllipse(lock, 5, 6, 7, 8, root.get());
    VectorNode* second = VectorNodeFactory::createEllipse(lock, 1, 1, 1, 1, root.get());
    // The only reference is the one in the parent's child list, so the returned pointer must not
    // outlive root.
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(first->kind(), "rect");
    EXPECT_EQ(doubleValues(*first), (Values{{"cx", 5}, {"cy", 6}, {"rx", 7}, {"ry", 8}}));
    auto const children = static_cast<VectorNode const&>(*root.get()).children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front().get(), first);
    EXPECT_EQ(children.back().get(), second);
}

} // namespace

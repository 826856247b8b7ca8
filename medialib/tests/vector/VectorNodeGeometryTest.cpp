/*
 * Measures small drawing trees with VectorNodeUtil: extents, accumulated scale, arrow shafts and
 * the rectangle left for text. top() makes a parentless node and shape() hangs one below another,
 * both filled from a list of names and numbers. Values are constants read at time 0, so the
 * expected results can be worked out by hand from the lists. Trees that cannot be measured are
 * covered too, and depending on the function they give an exception, an inverted or infinite
 * extent, or an empty rectangle.
 */
#include "medialib/vector/VectorNodeUtil.h"
#include "vector/VectorTestSupport.h"
#include "vtlog/Log.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

using VectorNodeGeometryValues = std::initializer_list<std::pair<char const*, double>>;

// Compares position and size, not two corners, and allows for the last digits of floating point
// rounding.
void expectRect(Rect<double> const& r, double x, double y, double width, double height) {
    EXPECT_DOUBLE_EQ(r.x(), x);
    EXPECT_DOUBLE_EQ(r.y(), y);
    EXPECT_DOUBLE_EQ(r.width(), width);
    EXPECT_DOUBLE_EQ(r.height(), height);
}

class VectorNodeGeometryTest : public ::testing::Test {
protected:
    // The parent owns the new node, so the returned pointer is good only while the parent lives.
    // An empty list makes a node without parameters.
    VectorNode* shape(std::string const& kind, VectorNode* parent, VectorNodeGeometryValues values) const {
        VectorNode* node = VectorNode::create(lock, kind, parent);
        for (auto const& [name, value] : values)
            node->addValue<double>(lock, name, value);
        return node;
    }

    NodePtr top(std::string const& kind, VectorNodeGeometryValues values) const {
        // Passing a string picks the create call that takes a name, which makes a node without a
        // parent.
        NodePtr node(VectorNode::create(lock, kind, std::string()));
        for (auto const& [name, value] : values)
            node->addValue<double>(lock, name, value);
        return node;
    }

    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
    // The time at which addValue places its key frame.
    RationalTime const t{0};
};

TEST_F(VectorNodeGeometryTest, EllipseExtentsArePaddedAndSymmetric) {
    NodePtr ellipse =
        top("ellipse",
            {{"center-x", 10}, {"center-y", 0}, {"radius-x", 40}, {"radius-y", 20}, {"rect-padding", 5}});
    // The far edge is 10 + 40 = 50, with padding 55, and the width is twice that, symmetric around
    // the origin. The height is 2 * (20 + 5) = 50. The y range below leaves the padding out.
    EXPECT_DOUBLE_EQ(VectorNodeUtil::calcWidth(ellipse, t), 110);
    EXPECT_DOUBLE_EQ(VectorNodeUtil::calcHeight(ellipse, t), 50);
    auto const range = VectorNodeUtil::findYMinAndMax(ellipse, t);
    EXPECT_DOUBLE_EQ(range.first, -20);
    EXPECT_DOUBLE_EQ(range.second, 20);
}

TEST_F(VectorNodeGeometryTest, ScaleNodesScaleEverythingBelowThem) {
    NodePtr scale = top("scale", {{"scale-x", 2}, {"scale-y", 1}});
    VectorNode* ellipse =
        shape("ellipse", scale.get(),
              {{"center-x", 10}, {"center-y", 0}, {"radius-x", 40}, {"radius-y", 20}, {"rect-padding", 5}});
    // Measured from the scale node, whose own padding (none) counts.
    EXPECT_DOUBLE_EQ(VectorNodeUtil::calcWidth(scale, t), 200);
    TransformMatrix const m = VectorNodeUtil::vectorNodesTransform(ConstNodePtr(ellipse), t);
    EXPECT_DOUBLE_EQ(m.at(0, 0), 2);
    EXPECT_DOUBLE_EQ(m.at(1, 1), 1);

    // Nested scales multiply, the node's own scale included.
    VectorNode* inner = shape("scale", scale.get(), {{"scale-x", 3}, {"scale-y", 0.5}});
    TransformMatrix const n = VectorNodeUtil::vectorNodesTransform(ConstNodePtr(inner), t);
    // 2 * 3 = 6 across and 1 * 0.5 = 0.5 down.
    EXPECT_DOUBLE_EQ(n.at(0, 0), 6);
    EXPECT_DOUBLE_EQ(n.at(1, 1), 0.5);
}

TEST_F(VectorNodeGeometryTest, PointsArrowsAndEmptyTrees) {
    NodePtr point = top("point", {{"point-x", 3}, {"point-y", -5}});
    auto const single = VectorNodeUtil::findYMinAndMax(point, t);
    EXPECT_DOUBLE_EQ(single.first, -5);
    EXPECT_DOUBLE_EQ(single.second, -5);

    NodePtr arrow = top("arrow", {{"rect-rx", 50}, {"rect-ry", 8}});
    // Twice rect-rx and twice rect-ry: no further parameters are needed to measure an arrow.
    EXPECT_DOUBLE_EQ(VectorNodeUtil::calcWidth(arrow, t), 100);
    EXPECT_DOUBLE_EQ(VectorNodeUtil::calcHeight(arrow, t), 16);

    NodePtr group = top("g", {});
    // A rect adds nothing to the extents, even with a width, so this tree counts as empty.
    shape("rect", group.get(), {{"width", 10}});
    auto const none = VectorNodeUtil::findYMinAndMax(group, t);
    // With nothing measured the smallest value lies above the largest. Callers must be ready for
    // this inverted range, and for an infinite width and height, instead of zeros.
    EXPECT_EQ(none.first, std::numeric_limits<double>::max());
    EXPECT_EQ(none.second, std::numeric_limits<double>::lowest());
    EXPECT_EQ(VectorNodeUtil::calcWidth(group, t), std::numeric_limits<double>::infinity());
    EXPECT_EQ(VectorNodeUtil::calcHeight(group, t), std::numeric_limits<double>::infinity());
}

TEST_F(VectorNodeGeometryTest, MissingValuesAreReported) {
    // scale-y is missing. It is not taken as 1; the lookup throws, as it does for the ellipse
    // without radii below.
    NodePtr scale = top("scale", {{"scale-x", 2}});
    EXPECT_THROW(VectorNodeUtil::vectorNodesTransform(scale, t), std::runtime_error);
    NodePtr ellipse = top("ellipse", {{"center-x", 0}});
    EXPECT_THROW(VectorNodeUtil::calcWidth(ellipse, t), std::runtime_error);
}

TEST_F(VectorNodeGeometryTest, ArrowShaftFollowsTheScaleAbove) {
    NodePtr arrow = top("arrow", {{"rect-rx", 50}, {"fleche-x", 30}, {"fleche-ry", 8}});
    // The shaft runs from -rect-rx to fleche-x, here -50 to 30, so it is 80 wide. It reaches
    // fleche-ry, 8, to either side of the axis.
    expectRect(VectorNodeUtil::arrowShaftRect(arrow, t), -50, -8, 80, 16);

    NodePtr scale = top("scale", {{"scale-x", 2}, {"scale-y", 1}});
    VectorNode* scaled = shape("arrow", scale.get(), {{"rect-rx", 50}, {"fleche-x", 30}, {"fleche-ry", 8}});
    // The scale of 2 turns -50 and 30 into -100 and 60, a width of 160. The vertical scale is 1,
    // so y and height stay.
    expectRect(VectorNodeUtil::arrowShaftRect(ConstNodePtr(scaled), t), -100, -8, 160, 16);
}

TEST_F(VectorNodeGeometryTest, TextRectInsideAnEllipseStaysInItsOwnCoordinates) {
    NodePtr scale = top("scale", {{"scale-x", 2}, {"scale-y", 3}});
    VectorNode* ellipse = shape(
        "ellipse", scale.get(),
        {{"center-x", 0}, {"center-y", 0}, {"radius-x", 100}, {"radius-y", 50}, {"textrect-ratio", 0.7}});
    VectorNode* box = VectorNode::create(lock, "rtf-textbox", ellipse);
    // 0.7 of the radii gives 70 and 35, so the rectangle is 140 by 70. The scales 2 and 3 above
    // the ellipse are not applied, unlike for the arrow shaft.
    expectRect(VectorNodeUtil::calcTextRect(scale, t), -70, -35, 140, 70);
    // Asked on the box itself, the box's parent is the shape.
    expectRect(VectorNodeUtil::calcTextRect(ConstNodePtr(box), t), -70, -35, 140, 70);
}

TEST_F(VectorNodeGeometryTest, TextRectOnAnArrowIsItsShaft) {
    NodePtr arrow = top("arrow", {{"rect-rx", 50}, {"fleche-x", 30}, {"fleche-ry", 8}});
    // The text rectangle is sought by way of a text box, so the arrow needs one as a child. The
    // expected numbers are those of the shaft in the unscaled arrow test.
    VectorNode::create(lock, "rtf-textbox", arrow.get());
    expectRect(VectorNodeUtil::calcTextRect(arrow, t), -50, -8, 80, 16);
}

TEST_F(VectorNodeGeometryTest, TextRectInAPolygonAvoidsItsVertices) {
    NodePtr polygon = top("polygon", {});
    for (auto const& [x, y] : {std::pair{-10.0, -10.0}, {10.0, -10.0}, {10.0, 10.0}, {-10.0, 10.0}})
        shape("point", polygon.get(), {{"point-x", x}, {"point-y", y}});
    // A child that is no point and has no coordinates must be passed over, not reported as a
    // missing value.
    shape("rect", polygon.get(), {});
    VectorNode::create(lock, "rtf-textbox", polygon.get());
    // The rectangle is centred on the origin and twice as wide as high. Its half height of 9.75
    // stays just inside the vertices at y 10, so it may reach past them sideways, to 19.5, without
    // containing one.
    expectRect(VectorNodeUtil::calcTextRect(polygon, t), -19.5, -9.75, 39, 19.5);

    NodePtr scale = top("scale", {{"scale-x", 2}, {"scale-y", 2}});
    VectorNode* scaledPolygon = shape("polygon", scale.get(), {});
    for (auto const& [x, y] : {std::pair{-10.0, -10.0}, {10.0, -10.0}, {10.0, 10.0}, {-10.0, 10.0}})
        shape("point", scaledPolygon, {{"point-x", x}, {"point-y", y}});
    VectorNode::create(lock, "rtf-textbox", scaledPolygon);
    // Here the scale does count: the vertices lie at 20 and the result is exactly double the
    // unscaled one.
    expectRect(VectorNodeUtil::calcTextRect(scale, t), -39, -19.5, 78, 39);

    NodePtr pinned = top("polygon", {});
    shape("point", pinned.get(), {{"point-x", 0}, {"point-y", 0}});
    shape("point", pinned.get(), {{"point-x", 50}, {"point-y", 50}});
    VectorNode::create(lock, "rtf-textbox", pinned.get());
    // A vertex on the centre leaves no room to grow, which shows the smallest rectangle a polygon
    // with points gives: 2 by 1.
    expectRect(VectorNodeUtil::calcTextRect(pinned, t), -1, -0.5, 2, 1);
}

TEST_F(VectorNodeGeometryTest, TextRectWithoutAShapeThatHoldsTextIsEmpty) {
    NodePtr rect = top("rect", {});
    VectorNode::create(lock, "rtf-textbox", rect.get());
    // Sets the log threshold so that the warning is written. It has to be in place before the call
    // whose output is captured.
    VtLog::ScopedThreshold const logged(VtLog::Level::warn);
    testing::internal::CaptureStderr();
    Rect<double> const result = VectorNodeUtil::calcTextRect(rect, t);
    std::string const captured = testing::internal::GetCapturedStderr();
    // Width and height of -1 mark the absence of a text rectangle, which sets it apart from a real
    // one of size zero.
    expectRect(result, 0, 0, -1, -1);
    EXPECT_EQ(captured, "Veltrano [warn] PreviewUtil::calcCalloutTextRect unknown rtf-textbox parent:rect\n");

    // The further ways to end up empty: no text box at all, a box without a parent, and a polygon
    // without points.
    expectRect(VectorNodeUtil::calcTextRect(top("g", {}), t), 0, 0, -1, -1);
    NodePtr lonelyBox = top("rtf-textbox", {});
    expectRect(VectorNodeUtil::calcTextRect(lonelyBox, t), 0, 0, -1, -1);
    NodePtr emptyPolygon = top("polygon", {});
    VectorNode::create(lock, "rtf-textbox", emptyPolygon.get());
    expectRect(VectorNodeUtil::calcTextRect(emptyPolygon, t), 0, 0, -1, -1);
}

} // namespace

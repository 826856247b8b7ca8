/*
 * Small vector trees are drawn through a CGVectorNodeDrawTool into a bitmap, and single pixels are
 * checked for what was painted where. Most tests build a tree with node() and paint(), pass it to
 * draw(), and call finish() on the canvas before reading it. The trees cover polygons, arrows,
 * bubbles with text and gradients, and a node that lacks a colour. One test draws nothing and only
 * looks up a parameter by its qualified name.
 */
#include "rendering/callouts/VectorNodeRenderer.h"

#include "CalloutTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/CGVectorNodeDrawTool.h"

#include <cairo.h>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using VtMediaLib::RationalTime;
using VtMediaLib::Rect;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;
using VtRenderLib::CGVectorNodeDrawTool;
using VtRenderLib::VectorNodeRenderer;
using VtRenderLibTest::Canvas;
using ConstNodePtr = refcount_ptr<VectorNode const>;

class VectorNodeRendererTest : public ::testing::Test {
protected:
    // With a null parent the result is a root, which the tests take into a refcount_ptr. With a
    // parent, the plain pointer is used only while the tree is held.
    VectorNode* node(std::string const& kind, VectorNode* parent, VtRenderLibTest::NumberValues numbers = {},
                     VtRenderLibTest::TextValues texts = {}) const {
        return build.node(kind, parent, numbers, texts);
    }
    // Fill and stroke colours of a node that reads them, and its stroke width.
    void paint(VectorNode* n, double const* fill, double const* stroke, double width) const {
        // The names stand in the order of the values, so fill and stroke must each point to four
        // numbers: red, green, blue, opacity.
        char const* fillNames[] = {"fill-red", "fill-green", "fill-blue", "fill-opacity"};
        char const* strokeNames[] = {"stroke-red", "stroke-green", "stroke-blue", "stroke-opacity"};
        for (int i = 0; i < 4; ++i) {
            n->addValue<double>(build.lock(), fillNames[i], fill[i]);
            n->addValue<double>(build.lock(), strokeNames[i], stroke[i]);
        }
        n->addValue<double>(build.lock(), "stroke-width", width);
    }
    // Draws the tree with its origin at (ox, oy) of the bitmap.
    void draw(Canvas& canvas, ConstNodePtr const& tree, double ox, double oy,
              VectorNodeRenderer::TextTransform transform = nullptr) const {
        CGVectorNodeDrawTool tool(canvas.context());
        tool.translate(static_cast<float>(ox), static_cast<float>(oy));
        std::unique_ptr<VectorNodeRenderer> renderer = VectorNodeRenderer::create(tool);
        // Without a transform given, the renderer keeps the one it was created with.
        if (transform)
            renderer->setTextTransform(transform);
        renderer->renderVectorNodeNoTranslate(tree, RationalTime(0));
        // What the drawing left in force is gone once it returns.
        tool.setFill(0, 1, 0, 1);
        // The first test draws with its origin at (0, 0) and reads this square back at pixel (1,
        // 1). A fill colour, clip or transform left behind by the drawing could spoil it.
        tool.fillRect(0, 0, 2, 2);
    }

    VtRenderLibTest::DrawingBuilder build;
    double const white[4] = {1, 1, 1, 1};
    // An opacity of 0 paints nothing, yet the values are still present on the node. Leaving them
    // out would not do, since a node lacking a colour it reads is refused.
    double const none[4] = {0, 0, 0, 0};
};

TEST_F(VectorNodeRendererTest, AnUnknownKindDrawsNothingButItsPolygonChildIsDrawn) {
    refcount_ptr<VectorNode> root(node("group-of-unknown-kind", nullptr));
    VectorNode* polygon = node("polygon", root.get());
    paint(polygon, white, none, 0);
    node("point", polygon, {{"point-x", 10}, {"point-y", 10}});
    node("point", polygon, {{"point-x", 90}, {"point-y", 10}});
    node("point", polygon, {{"point-x", 50}, {"point-y", 80}});
    Canvas canvas(100, 100);
    draw(canvas, ConstNodePtr(root), 0, 0);
    canvas.finish();
    EXPECT_EQ(canvas.at(50, 30), (VtRenderLibTest::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(canvas.at(50, 12), (VtRenderLibTest::Pixel{255, 255, 255, 255}));
    // At y 70 the triangle has narrowed to about x 44 to 56, so both points lie well outside it.
    EXPECT_FALSE(canvas.painted(15, 70));
    EXPECT_FALSE(canvas.painted(85, 70));
    EXPECT_EQ(canvas.at(1, 1), (VtRenderLibTest::Pixel{0, 255, 0, 255}));
}

// The "arrow" tail is two open barbs, the "triangle" tail a filled head with the same edges.
struct EndShapeCase {
    char const* tail;
    bool headFilled;
};

TEST_F(VectorNodeRendererTest, ALineArrowHasACircleAnchorAndBarbsAtItsPoint) {
    EndShapeCase const cases[] = {{"arrow", false}, {"triangle", true}};
    for (EndShapeCase const& c : cases) {
        refcount_ptr<VectorNode> arrow(node("1d-arrow-object", nullptr, {{"point-x", 100}, {"point-y", 0}},
                                            {{"shape-anchor", "circle"}, {"shape-tail", c.tail}}));
        paint(arrow.get(), none, white, 2);
        Canvas canvas(300, 300);
        draw(canvas, ConstNodePtr(arrow), 100, 150);
        canvas.finish();
        // Takes coordinates relative to the arrow's origin, which draw() puts at (100, 150). The
        // arrow runs level and its ends are symmetric, so a flip of y does not affect these
        // checks.
        auto const at = [&](double x, double y) {
            return canvas.painted(static_cast<int>(100 + x), static_cast<int>(150 + y));
        };
        EXPECT_TRUE(at(50, 0)) << c.tail;
        // The anchor circle of diameter 20, filled with the stroke colour.
        EXPECT_TRUE(at(0, 7)) << c.tail;
        EXPECT_TRUE(at(-7, 0)) << c.tail;
        // The circle's radius is 10: the points at 7 are inside it, and 13 is clear of its edge
        // even with the stroke width of 2.
        EXPECT_FALSE(at(0, 13)) << c.tail;
        // Barbs of 40 pointing back at 25 degrees from the line.
        double const bx = 100 + 20 * std::cos(2.705260340591211);
        // The angle is 155 degrees in radians, that is 180 - 25. Halfway along a barb, 20 from the
        // point, this gives about (81.9, 8.5).
        double const by = 20 * std::sin(2.705260340591211);
        EXPECT_TRUE(at(bx, by)) << c.tail;
        EXPECT_TRUE(at(bx, -by)) << c.tail;
        // At 45 from the point the barb of 40 has ended, so nothing may be painted.
        EXPECT_FALSE(at(100 + 45 * std::cos(2.705260340591211), 45 * std::sin(2.705260340591211))) << c.tail;
        // At 28 behind the point the barb is about 28 * tan(25 degrees) = 13 away from the line. A
        // point 8 away lies between the two and is painted only when the head is filled.
        EXPECT_EQ(at(72, 8), c.headFilled) << c.tail;
        EXPECT_EQ(at(72, -8), c.headFilled) << c.tail;
    }
}

TEST_F(VectorNodeRendererTest, ALineArrowFlipsYForItselfAndTheSiblingsDrawnAfterIt) {
    refcount_ptr<VectorNode> root(node("group-of-unknown-kind", nullptr));
    VectorNode* arrow = node("1d-arrow-object", root.get(), {{"point-x", 100}, {"point-y", 50}});
    paint(arrow, none, white, 2);
    // Added after the arrow, because the test is about what the arrow leaves in force for later
    // siblings. The rectangle's centre (15, 25) must appear at bitmap row 100 - 25 = 75, not at
    // 125.
    VectorNode* rect = node("rect", root.get(), {{"x", 10}, {"y", 20}, {"width", 10}, {"height", 10}});
    paint(rect, white, none, 0);
    Canvas canvas(200, 200);
    draw(canvas, ConstNodePtr(root), 50, 100);
    canvas.finish();
    EXPECT_TRUE(canvas.painted(50 + 50, 100 - 25));
    EXPECT_FALSE(canvas.painted(50 + 50, 100 + 25));
    EXPECT_TRUE(canvas.painted(50 + 15, 100 - 25));
    EXPECT_FALSE(canvas.painted(50 + 15, 100 + 25));
}

TEST_F(VectorNodeRendererTest, ABubblesTextIsSetInItsTextRectangleMovedAndShrunkByFive) {
    for (char const* text : {"", "{\\rtf1\\ansi\\fs40 Hello}"}) {
        refcount_ptr<VectorNode> bubble(
            node("speech-bubble-object", nullptr, {{"point-x", 0}, {"point-y", 0}}, {{"text", text}}));
        paint(bubble.get(), white, none, 0);
        VectorNode* ellipse = node(
            "ellipse", bubble.get(),
            {{"center-x", 0}, {"center-y", 0}, {"radius-x", 120}, {"radius-y", 80}, {"textrect-ratio", 0.7}});
        node("rtf-textbox", ellipse);
        Rect<double> const expected =
            VtMediaLib::VectorNodeUtil::calcTextRect(ConstNodePtr(bubble), RationalTime(0));
        // Guards the comparisons below from passing on an empty rectangle.
        ASSERT_GT(expected.width(), 0);
        std::vector<Rect<double>> seen;
        Canvas canvas(300, 200);
        draw(canvas, ConstNodePtr(bubble), 150, 100,
             [&seen](VtRenderLib::VectorNodeDrawTool& tool, Rect<double> const& r) {
                 // The rectangle is recorded and then handed to the default transform, so the text
                 // is still set as it would be without the test's hook.
                 seen.push_back(r);
                 VectorNodeRenderer::defaultTextTransform(tool, r);
             });
        canvas.finish();
        if (*text == '\0') {
            // An empty text must not reach the transform at all.
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_DOUBLE_EQ(seen[0].x(), expected.x() + 5);
        EXPECT_DOUBLE_EQ(seen[0].y(), expected.y() + 5);
        // Moving by 5 and shrinking by 5 leaves the far edge in place: a rectangle from -50 to 50
        // becomes one from -45 to 50.
        EXPECT_DOUBLE_EQ(seen[0].width(), expected.width() - 5);
        EXPECT_DOUBLE_EQ(seen[0].height(), expected.height() - 5);
    }
}

TEST_F(VectorNodeRendererTest, AGradientTurnsWithTheCalloutThatShowsIt) {
    for (double angle : {0.0, M_PI / 2}) {
        std::shared_ptr<VtMediaLib::Callout> callout(
            VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 90), build.lock()));
        refcount_ptr<VectorNode> bubble(node("speech-bubble-object", nullptr,
                                             {{"point-x", 0}, {"point-y", 0}}, {{"fill-style", "gradient"}}));
        double const red[4] = {1, 0, 0, 1};
        paint(bubble.get(), red, none, 0);
        node("ellipse", bubble.get(), {{"center-x", 0}, {"center-y", 0}, {"radius-x", 80}, {"radius-y", 50}});
        // draw() below receives the bubble and not the callout, so the renderer can learn of the
        // rotation only through this link. The callout therefore has to live until the drawing is
        // done.
        callout->vectorNode()->setValue(ConstNodePtr(bubble));
        auto const zRotation = std::const_pointer_cast<VtMediaLib::VectorParam>(callout->rotation())->at(2);
        zRotation->removeKeyFrame(RationalTime(0));
        zRotation->addKeyFrame(RationalTime(0), angle, RationalTime(0));
        Canvas canvas(200, 200);
        draw(canvas, ConstNodePtr(bubble), 100, 100);
        canvas.finish();
        // Light at the axis's start (the ellipse's lowest y), dark at its end.
        int const up = canvas.at(100, 140)[1];
        // The fill is pure red, whose green channel is 0, so the green read here measures how far
        // the gradient has lightened it. The four points are 40 from the centre, inside the radii
        // of 80 and 50.
        int const down = canvas.at(100, 60)[1];
        int const right = canvas.at(140, 100)[1];
        int const left = canvas.at(60, 100)[1];
        if (angle == 0.0) {
            EXPECT_GT(down, up + 40);
            EXPECT_NEAR(left, right, 2);
        } else {
            // A quarter turn moves the light end from the lowest y to the right, and the two
            // points above and below the centre become equal.
            EXPECT_GT(right, left + 40);
            EXPECT_NEAR(up, down, 2);
        }
    }
}

TEST_F(VectorNodeRendererTest, AQualifiedNameFindsTheTextOfTheNamedChild) {
    refcount_ptr<VectorNode> root(node("group-of-unknown-kind", nullptr, {}, {{"text", "root"}}));
    // Both nodes have a "text", so getting "label's" rather than "root" shows that the part before
    // the dot chose the child.
    refcount_ptr<VectorNode> label(build.node("rtf-textbox", nullptr, {}, {{"text", "label's"}}, "label"));
    root->addChild(label);
    auto const found =
        VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(ConstNodePtr(root), "label.text");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->valueAtTime(RationalTime(0)), "label's");
}

TEST_F(VectorNodeRendererTest, RenderVectorNodeCentresTheDrawingInItsBox) {
    refcount_ptr<VectorNode> bubble(node("speech-bubble-notail", nullptr));
    paint(bubble.get(), white, none, 0);
    node("ellipse", bubble.get(), {{"center-x", 0}, {"center-y", 0}, {"radius-x", 40}, {"radius-y", 20}});
    // The canvas is exactly the size of the ellipse's box, which runs from -40 to 40 and -20 to 20
    // around its own origin. Unless it is moved by (40, 20), most of it falls outside the bitmap.
    Canvas canvas(80, 40);
    {
        CGVectorNodeDrawTool tool(canvas.context());
        VectorNodeRenderer::create(tool)->renderVectorNode(ConstNodePtr(bubble), RationalTime(0));
    }
    canvas.finish();
    EXPECT_TRUE(canvas.painted(40, 20));
    EXPECT_TRUE(canvas.painted(2, 20));
    EXPECT_TRUE(canvas.painted(77, 20));
    // The corners of the box lie outside the ellipse and stay clear.
    EXPECT_FALSE(canvas.painted(2, 2));
    EXPECT_FALSE(canvas.painted(77, 37));
}

TEST_F(VectorNodeRendererTest, ANodeLackingAColourItReadsIsRefusedByNameAndTheToolStaysUsable) {
    // The stroke colours are left out as well, so an error naming "fill-red" also shows that no
    // stroke colour was refused before it.
    refcount_ptr<VectorNode> polygon(
        node("polygon", nullptr, {{"fill-green", 1}, {"fill-blue", 1}, {"fill-opacity", 1}}));
    node("point", polygon.get(), {{"point-x", 10}, {"point-y", 10}});
    Canvas canvas(40, 40);
    {
        CGVectorNodeDrawTool tool(canvas.context());
        auto renderer = VectorNodeRenderer::create(tool);
        try {
            renderer->renderVectorNode(ConstNodePtr(polygon), RationalTime(0));
            // Records the failure without leaving the test, so the checks on the tool still run.
            ADD_FAILURE() << "no error";
        } catch (VtRenderLib::VtRenderLibException const& e) {
            EXPECT_NE(std::string(e.what()).find("\"fill-red\""), std::string::npos) << e.what();
        }
        // A cairo context that has gone into an error state stays in it and ignores later drawing,
        // so the status is checked before the tool is used again.
        EXPECT_EQ(cairo_status(canvas.cairo()), CAIRO_STATUS_SUCCESS);
        tool.setFill(1, 1, 1, 1);
        tool.fillRect(0, 0, 5, 5);
    }
    canvas.finish();
    EXPECT_TRUE(canvas.painted(2, 2));
}

} // namespace

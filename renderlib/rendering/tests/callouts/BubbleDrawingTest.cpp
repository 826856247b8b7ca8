/*
 * Draws bubble shapes into an off-screen bitmap and checks, by probing pixels, that the outline
 * passes through points worked out from the geometry and stays away from others. BubbleOutline
 * draws once in its constructor; after that near and clear just read the bitmap. The two are not
 * opposites: near accepts a hit one pixel off, while clear wants a wider empty square, so a stroke
 * two pixels away fails both. The last test draws on a Canvas directly, because it needs the cairo
 * status and a second shape on the same context.
 */
#include "rendering/callouts/BubbleDrawing.h"

#include "CalloutTestSupport.h"
#include "rendering/callouts/ThoughtBubbleRenderer.h"
#include "rendering/platform/CGVectorNodeDrawTool.h"

#include <cairo.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using VtRenderLib::BubbleDrawingFunction;
using VtRenderLib::CGVectorNodeDrawTool;
using VtRenderLibTest::Canvas;

struct Probe {
    double x;
    double y;
};

// Draws one outline, stroked 2 wide and not filled, with the drawing's origin in the middle of a
// 600 x 600 bitmap.
class BubbleOutline {
public:
    // The radii are half the width and half the height. The tool lives in its own block so that it
    // is gone before finish() is called and pixels are read.
    BubbleOutline(BubbleDrawingFunction function, double cx, double cy, double rx, double ry, double px,
                  double py, bool filled = false)
        : m_canvas(600, 600) {
        {
            CGVectorNodeDrawTool tool(m_canvas.context());
            tool.translate(300, 300);
            tool.setFill(1, 1, 1, filled ? 1 : 0);
            tool.setStroke(1, 1, 1, 1);
            tool.setStrokeWidth(filled ? 0 : 2);
            function(tool, cx, cy, rx, ry, px, py);
        }
        m_canvas.finish();
    }
    // Something drawn within a pixel of the point.
    bool near(Probe p) const {
        // The 3 x 3 square absorbs the rounding in pixel() and the soft edge of the stroke.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (m_canvas.painted(pixel(p.x) + dx, pixel(p.y) + dy))
                    return true;
        return false;
    }
    // Nothing drawn within 3 pixels of the point.
    bool clear(Probe p) const {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (m_canvas.painted(pixel(p.x) + dx, pixel(p.y) + dy))
                    return false;
        return true;
    }

private:
    // Both axes get the same shift and no flip, so -23.895 becomes 276. A coordinate of 300
    // becomes 600, one past the last column, which is why tails that far out are probed half way
    // along.
    static int pixel(double v) { return static_cast<int>(std::floor(300 + v)); }
    Canvas m_canvas;
};

TEST(SpeechBubbleTest, TheGapFacesTheTailAndBothSidesOfTheTailReachItsPoint) {
    BubbleOutline const bubble(VtRenderLib::drawSpeechBubble, 0, 0, 100, 50, 0, 120);
    // The tail points along positive y, at angle pi/2, and the arc stops 0.15 radians to either
    // side of it. That puts the gap's ends at about (-14.9, 49.4) and (14.9, 49.4).
    double const side = 100 * std::cos(M_PI / 2 + 0.15);
    double const top = 50 * std::sin(M_PI / 2 + 0.15);
    EXPECT_TRUE(bubble.clear({0, 50})) << "the ellipse goes on where the tail starts";
    EXPECT_TRUE(bubble.near({0, -50}));
    EXPECT_TRUE(bubble.near({100, 0}));
    EXPECT_TRUE(bubble.near({-100, 0}));
    EXPECT_TRUE(bubble.near({side, top}));
    EXPECT_TRUE(bubble.near({-side, top}));
    // The line to the tail point and the closing line back to the arc's start.
    EXPECT_TRUE(bubble.near({side / 2, (top + 120) / 2}));
    EXPECT_TRUE(bubble.near({-side / 2, (top + 120) / 2}));
    EXPECT_TRUE(bubble.near({0, 119}));
    // A mitred join of the 2-wide stroke would run about 5 past such a sharp point, so this probe
    // stands 10 away.
    EXPECT_TRUE(bubble.clear({0, 130}));
}

TEST(SpeechBubbleTest, ATailPointInsideGivesTheWholeEllipse) {
    // (10, 10) is inside because 0.1² + 0.2² = 0.05 is below 1. The place of the gap in the
    // previous test must now be drawn, and no line may lead to the tail point.
    BubbleOutline const bubble(VtRenderLib::drawSpeechBubble, 0, 0, 100, 50, 10, 10);
    EXPECT_TRUE(bubble.near({0, 50}));
    EXPECT_TRUE(bubble.near({0, -50}));
    EXPECT_TRUE(bubble.clear({10, 10}));
}

TEST(SpeechBubbleTest, TheEllipseAndTheRectangleSitOnTheirCentre) {
    // The clear probes sit where a shape wrongly centred on the origin would have its left end or
    // its corner.
    BubbleOutline const ellipse(VtRenderLib::drawSpeechBubbleNoTail, 50, -20, 100, 50, 0, 0);
    EXPECT_TRUE(ellipse.near({150, -20}));
    EXPECT_TRUE(ellipse.near({50, 30}));
    EXPECT_TRUE(ellipse.clear({-100, 0}));
    BubbleOutline const rectangle(VtRenderLib::drawRectangle, 50, -20, 100, 50, 0, 0);
    EXPECT_TRUE(rectangle.near({150, 30}));
    EXPECT_TRUE(rectangle.near({-50, -70}));
    EXPECT_TRUE(rectangle.clear({-100, -50}));
}

// A rectangular bubble 200 x 120 around the origin: where the 40-wide base of the tail sits.
struct SquareTailCase {
    char const* name;
    Probe tail;
    Probe baseCentre;  // the gap in the edge
    Probe baseEnds[2]; // the two base points of the tail
};

TEST(SquareBubbleTest, TheTailSitsOnTheSideTheTablePicks) {
    // The base of the tail slides along the edge with the tail's angle between the two corners.
    // Here the fraction is (0.322 + 0.540) / 1.081 = 0.798, so the centre is at 20 * 0.595 = 11.9.
    // The centre stays within -20 to 20, which keeps the base within 40 of the middle, where the
    // rounded corners begin.
    double const diagonalY =
        20 *
        (2 * ((std::atan2(100, 300) - std::atan2(-60, 100)) / (std::atan2(60, 100) - std::atan2(-60, 100))) -
         1);
    SquareTailCase const cases[] = {
        {"above", {0, 200}, {0, 60}, {{-20, 60}, {20, 60}}},
        {"left", {-300, 0}, {-100, 0}, {{-100, -20}, {-100, 20}}},
        {"right", {300, 0}, {100, 0}, {{100, 20}, {100, -20}}},
        {"below", {0, -200}, {0, -60}, {{20, -60}, {-20, -60}}},
        {"right and up", {300, 100}, {100, diagonalY}, {{100, diagonalY + 20}, {100, diagonalY - 20}}},
    };
    for (SquareTailCase const& c : cases) {
        BubbleOutline const bubble(VtRenderLib::drawSquareBubble, 0, 0, 100, 60, c.tail.x, c.tail.y);
        EXPECT_TRUE(bubble.clear(c.baseCentre)) << c.name;
        // Both ends are checked in the same way, so their order in the table does not matter here.
        for (Probe const& end : c.baseEnds) {
            EXPECT_TRUE(bubble.near(end)) << c.name;
            Probe const middle{(end.x + c.tail.x) / 2, (end.y + c.tail.y) / 2};
            EXPECT_TRUE(bubble.near(middle)) << c.name << " line to the tail";
        }
    }
}

TEST(SquareBubbleTest, CornersAreRoundedWithRadiusTwenty) {
    // The middle of a corner arc lies d = 5.86 in from both edges, at (94.14, 54.14). The sharp
    // corner is 8.3 away from it, enough for clear to hold there.
    double const d = 20 - 20 * std::sqrt(0.5);
    for (auto function : {VtRenderLib::drawRoundedRectangle, VtRenderLib::drawSquareBubble}) {
        // The centre is ignored; the tail point lies inside, so there is no tail.
        BubbleOutline const bubble(function, 70, 70, 100, 60, 30, 20);
        EXPECT_TRUE(bubble.clear({100, 60}));
        EXPECT_TRUE(bubble.clear({-100, -60}));
        EXPECT_TRUE(bubble.near({100 - d, 60 - d}));
        EXPECT_TRUE(bubble.near({-100 + d, -60 + d}));
        EXPECT_TRUE(bubble.near({0, 60}));
        EXPECT_TRUE(bubble.near({100, 0}));
        EXPECT_TRUE(bubble.near({0, -60}));
        EXPECT_TRUE(bubble.near({-100, 0}));
        EXPECT_TRUE(bubble.clear({70, 70}));
    }
}

TEST(ThoughtBubbleTest, TheThreeCloudsLieWhereTheyAreDrawn) {
    double const px = 150;
    double const py = -200;
    // The cloud at its designed size, the small puff on the tail point, the middle one half way.
    BubbleOutline const bubble(VtRenderLib::drawThoughtBubble, 0, 0, 200, 150, px, py);
    // With this tail the cosine is 0.6 and the sine -0.8. The point on the ellipse of 0.6 times
    // the radii is (72, -72), and half way from there to the tail point is (111, -136).
    double const a = std::atan2(py, px);
    Probe const middle{(0.6 * 200 * std::cos(a) + px) * 0.5, (0.6 * 150 * std::sin(a) + py) * 0.5};
    auto const& bottom = VtRenderLib::ThoughtBubbleRenderer::bottomPuff();
    auto const& mid = VtRenderLib::ThoughtBubbleRenderer::middlePuff();
    auto const& cloud = VtRenderLib::ThoughtBubbleRenderer::mainCloud();
    EXPECT_TRUE(bubble.near({px + bottom.start[0], py + bottom.start[1]}));
    // A second point of the same puff, offset from the tail point like its start, shows that the
    // curves are drawn in place and not just their first point.
    EXPECT_TRUE(bubble.near({px - 23.895, py + 3.713}));
    EXPECT_TRUE(bubble.near({middle.x + mid.start[0], middle.y + mid.start[1]}));
    EXPECT_TRUE(bubble.near({middle.x - 48.212, middle.y - 3.003}));
    EXPECT_TRUE(bubble.near({cloud.start[0], cloud.start[1]}));
    EXPECT_TRUE(bubble.near({-188.444, -33.457}));
    EXPECT_TRUE(bubble.near({188.068, -1.589}));
    EXPECT_TRUE(bubble.clear({0, 0}));
    EXPECT_TRUE(bubble.clear({px, py}));

    // Half the designed radii must halve the cloud's coordinates: -188.444 becomes -94.222. The
    // full-size position has to be empty, or the cloud was not scaled.
    BubbleOutline const half(VtRenderLib::drawThoughtBubble, 0, 0, 100, 75, px, py);
    EXPECT_TRUE(half.near({-94.222, -16.7285}));
    EXPECT_TRUE(half.clear({-188.444, -33.457}));
}

TEST(BubbleDrawingTest, ZeroSizedBubblesDrawNothingAndLeaveTheContextUsable) {
    BubbleDrawingFunction const functions[] = {
        VtRenderLib::drawSpeechBubble, VtRenderLib::drawSpeechBubbleNoTail,
        VtRenderLib::drawSquareBubble, VtRenderLib::drawThoughtBubble,
        VtRenderLib::drawRectangle,    VtRenderLib::drawRoundedRectangle};
    for (BubbleDrawingFunction function : functions) {
        Canvas canvas(60, 60);
        {
            CGVectorNodeDrawTool tool(canvas.context());
            tool.setFill(1, 1, 1, 1);
            tool.setStrokeWidth(0);
            function(tool, 0, 0, 0, 0, 0, 0);
            // A cairo error sticks to its context and silences later drawing; scaling by a zero
            // radius would cause one. The status is read first, then a square drawn away from the
            // bubble's origin shows that the context still paints.
            EXPECT_EQ(cairo_status(canvas.cairo()), CAIRO_STATUS_SUCCESS);
            tool.fillRect(50, 50, 5, 5);
        }
        canvas.finish();
        EXPECT_TRUE(canvas.painted(52, 52));
    }
}

} // namespace

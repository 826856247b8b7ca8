/*
 * Draws lines, shapes, gradients and text through the draw tool onto small in-memory canvases,
 * then checks single pixels, pixel counts or cairo's own state. The drawing tests keep one order:
 * a tool lives in an inner block on the canvas's context, the block ends, finish() is called, and
 * then pixels are read. Sample points are picked by geometry, so moving a shape means working out
 * its samples again. The last test leaves drawing aside and checks the caret's blinking against
 * the steady clock.
 */
#include "rendering/platform/CGVectorNodeDrawTool.h"

#include "CalloutTestSupport.h"
#include "rendering/callouts/CaretBlinkState.h"
#include "rendering/callouts/GradientUtil.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using VtRenderLib::CGVectorNodeDrawTool;
using VtRenderLibTest::Canvas;
using VtRenderLibTest::Pixel;

// Along a 4-wide horizontal line from x = 0 at y = 10: the pixels that the dash leaves on or off.
struct DashCase {
    char const* style;
    std::vector<int> on;
    std::vector<int> off;
};

// Sets colour and width but no dash style, so whatever dash the caller left on the tool shapes the
// line. Four wide around y = 10, it covers rows 8 to 11, which puts the sampled row 10 well
// inside.
void strokeProbeLine(CGVectorNodeDrawTool& tool) {
    tool.setStroke(1, 1, 1, 1);
    tool.setStrokeWidth(4);
    tool.beginPath();
    tool.moveToPoint(0, 10);
    tool.addLineToPoint(120, 10);
    tool.strokePath();
}

TEST(CGVectorNodeDrawToolTest, DashStylesScaleWithTheWidth) {
    // The samples fit lengths counted in stroke widths. At width 4, "dash" fits 12 on and 4 off: 2
    // and 10 are on, 14 is in the gap, 18 and 26 are on, 30 is off. "dashdot" adds a 4-long dot
    // from 16 to 20, so 18 is on and 22 off.
    DashCase const cases[] = {
        {"solid", {2, 14, 18, 22, 30}, {}},
        {"dash", {2, 10, 18, 26}, {14, 30}},
        {"dot", {2, 10, 18}, {6, 14}},
        {"dashdot", {2, 10, 18, 26, 34}, {14, 22, 38}},
        {"dashdotdot", {2, 10, 18, 26, 34, 42}, {14, 22, 30, 46}},
    };
    for (DashCase const& c : cases) {
        Canvas canvas(128, 20);
        {
            CGVectorNodeDrawTool tool(canvas.context());
            // Square or round caps would reach 2 pixels past both ends of a dash and close the
            // 4-pixel gaps that the off samples look for.
            cairo_set_line_cap(canvas.cairo(), CAIRO_LINE_CAP_BUTT);
            tool.setStrokeStyle(c.style, 4);
            strokeProbeLine(tool);
        }
        canvas.finish();
        for (int x : c.on)
            EXPECT_TRUE(canvas.painted(x, 10)) << c.style << " x " << x;
        for (int x : c.off)
            EXPECT_FALSE(canvas.painted(x, 10)) << c.style << " x " << x;
    }
}

// A second style call made after "dot" at width 4; dashed tells whether the dots are still there
// afterwards.
struct KeptDashCase {
    char const* second;
    float width;
    bool dashed;
};

TEST(CGVectorNodeDrawToolTest, ZeroWidthsAndUnknownNamesKeepTheDashAndSolidClearsIt) {
    // cairo puts a context into an error state when dash lengths are negative or all zero, so a
    // dash scaled by 0 or -2 must not reach it.
    KeptDashCase const cases[] = {
        {"dash", 0, true}, {"zigzag", 5, true}, {"solid", 5, false}, {"dash", -2, true}};
    for (KeptDashCase const& c : cases) {
        Canvas canvas(128, 20);
        {
            CGVectorNodeDrawTool tool(canvas.context());
            tool.setStrokeStyle("dot", 4);
            tool.setStrokeStyle(c.second, c.width);
            // The dot pattern has two lengths, one on and one off, while a solid line has none.
            // The count alone could not tell the dots from another two-length dash; the pixel at x
            // = 6 does, as it lies in the first dot gap, from 4 to 8.
            EXPECT_EQ(cairo_get_dash_count(canvas.cairo()), c.dashed ? 2 : 0) << c.second;
            strokeProbeLine(tool);
        }
        canvas.finish();
        EXPECT_EQ(canvas.painted(6, 10), !c.dashed) << c.second << " " << c.width;
    }
}

TEST(CGVectorNodeDrawToolTest, ANegativeStrokeWidthStrokesNothing) {
    Canvas canvas(64, 20);
    {
        CGVectorNodeDrawTool tool(canvas.context());
        tool.setStrokeWidth(-3);
        // The width is read back from cairo to show that -3 became 0 there, a width at which cairo
        // strokes nothing.
        EXPECT_EQ(cairo_get_line_width(canvas.cairo()), 0.0);
        tool.setStroke(1, 0, 0, 1);
        tool.beginPath();
        tool.moveToPoint(0, 10);
        tool.addLineToPoint(60, 10);
        tool.strokePath();
    }
    canvas.finish();
    for (int x = 0; x < 64; x += 7)
        EXPECT_FALSE(canvas.painted(x, 10)) << x;
}

// Turns three channels from 0 to 1 into an opaque 8-bit pixel, rounding halves up: 0.5 * 255 =
// 127.5 becomes 128.
Pixel rgb(double const* c) {
    return {static_cast<int>(std::lround(c[0] * 255)), static_cast<int>(std::lround(c[1] * 255)),
            static_cast<int>(std::lround(c[2] * 255)), 255};
}

class GradientFillTest : public ::testing::Test {
protected:
    // The fill colour (1, 0, 0.5) and its light and dark sides, along the axis (100, 30) -> (100, 70).
    void SetUp() override {
        VtRenderLib::GradientUtil::calcGradientColors(1, 0, 0.5, light, dark);
        // Copies the three colour channels alone; the fourth element of both float arrays keeps
        // the alpha of 1 from its initialiser.
        for (int i = 0; i < 3; ++i) {
            lightRgba[i] = static_cast<float>(light[i]);
            darkRgba[i] = static_cast<float>(dark[i]);
        }
    }
    void setGradient(CGVectorNodeDrawTool& tool) const {
        // The axis is vertical, so the colour depends on y alone, and boxes at other x positions
        // show the same gradient.
        tool.setGradientFill(lightRgba, fillRgba, darkRgba, 100, 30, 100, 70);
    }
    // Fills a box 40 wide over the canvas's whole height. Boxes at 20, 80 and 140 do not overlap,
    // and x = 40, 100 and 160 are their middles.
    static void fillBox(CGVectorNodeDrawTool& tool, float x) {
        tool.beginPath();
        tool.addRect(x, 0, 40, 100);
        tool.closePath();
        tool.fillStrokePath();
    }

    double light[3] = {};
    double dark[3] = {};
    // The same colour is written three times: here, in fillRgba and in the call in SetUp. They
    // must change together, or the expected pixels no longer match what is drawn.
    double const fill[3] = {1, 0, 0.5};
    float lightRgba[4] = {0, 0, 0, 1};
    float fillRgba[4] = {1, 0, 0.5F, 1};
    float darkRgba[4] = {0, 0, 0, 1};
};

TEST_F(GradientFillTest, TheFirstFillUsesTheGradientAlongItsAxisAndTheNextThePlainColour) {
    Canvas canvas(200, 100);
    {
        CGVectorNodeDrawTool tool(canvas.context());
        // fillBox strokes as well as fills; with no width the stroke cannot colour the sampled
        // pixels.
        tool.setStrokeWidth(0);
        // Blue is neither end of the gradient nor its middle, so a box filled with the plain
        // colour cannot be taken for a gradient one.
        tool.setFill(0, 0, 1, 1);
        setGradient(tool);
        fillBox(tool, 80);
        fillBox(tool, 140);
    }
    canvas.finish();
    // Before the start and after the end the end colours go on.
    EXPECT_TRUE(VtRenderLibTest::near(canvas.at(100, 5), rgb(light)))
        << VtRenderLibTest::show(canvas.at(100, 5));
    EXPECT_TRUE(VtRenderLibTest::near(canvas.at(100, 30), rgb(light)))
        << VtRenderLibTest::show(canvas.at(100, 30));
    // y = 50 is halfway between 30 and 70, where the middle colour stands.
    EXPECT_TRUE(VtRenderLibTest::near(canvas.at(100, 50), rgb(fill)))
        << VtRenderLibTest::show(canvas.at(100, 50));
    // The pixel's centre, 69.5, is 19.5 of the 20 units from the middle colour to the dark one, so
    // 2.5% of their difference remains. That is at most about 6 levels, hence the wider tolerance
    // of 8.
    EXPECT_TRUE(VtRenderLibTest::near(canvas.at(100, 69), rgb(dark), 8))
        << VtRenderLibTest::show(canvas.at(100, 69));
    EXPECT_TRUE(VtRenderLibTest::near(canvas.at(100, 95), rgb(dark)))
        << VtRenderLibTest::show(canvas.at(100, 95));
    EXPECT_EQ(canvas.at(160, 50), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(canvas.at(160, 5), (Pixel{0, 0, 255, 255}));
}

TEST_F(GradientFillTest, AGradientSetBeforeAPushSurvivesItsUseInsideThePush) {
    Canvas canvas(200, 100);
    {
        CGVectorNodeDrawTool tool(canvas.context());
        tool.setStrokeWidth(0);
        tool.setFill(0, 0, 1, 1);
        setGradient(tool);
        // The waiting gradient belongs to the saved state. The first box inside the push uses it
        // up, the second is plain blue, and popState brings it back unused for the third.
        tool.pushState();
        fillBox(tool, 20);
        fillBox(tool, 80);
        tool.popState();
        fillBox(tool, 140);
    }
    canvas.finish();
    EXPECT_TRUE(VtRenderLibTest::near(canvas.at(40, 5), rgb(light)))
        << VtRenderLibTest::show(canvas.at(40, 5));
    EXPECT_EQ(canvas.at(100, 5), (Pixel{0, 0, 255, 255}));
    EXPECT_TRUE(VtRenderLibTest::near(canvas.at(160, 5), rgb(light)))
        << VtRenderLibTest::show(canvas.at(160, 5));
}

TEST(CGVectorNodeDrawToolTest, ATransformReadFromOneContextTurnsAnotherTheSameWay) {
    Canvas rotated(120, 120);
    Canvas copied(120, 120);
    VtMediaLib::TransformMatrix m;
    {
        CGVectorNodeDrawTool tool(rotated.context());
        tool.rotate(static_cast<float>(M_PI / 6));
        m = tool.getTransform();
        tool.setFill(1, 1, 1, 1);
        // The square is centred on (84, 0), away from the origin, so that the rotation visibly
        // moves it.
        tool.fillRect(80, -4, 8, 8);
    }
    EXPECT_NEAR(m.at(0, 0), std::cos(M_PI / 6), 1e-6);
    // Indices are row, then column: the minus sign at (0, 1) means x' = x cos - y sin, which turns
    // +x towards +y.
    EXPECT_NEAR(m.at(0, 1), -std::sin(M_PI / 6), 1e-6);
    EXPECT_NEAR(m.at(1, 0), std::sin(M_PI / 6), 1e-6);
    {
        CGVectorNodeDrawTool tool(copied.context());
        tool.concatTransform(m);
        EXPECT_NEAR(tool.getTransform().at(1, 0), std::sin(M_PI / 6), 1e-6);
        tool.setFill(1, 1, 1, 1);
        tool.fillRect(80, -4, 8, 8);
    }
    rotated.finish();
    copied.finish();
    // (84, 0) turned by 30 degrees towards +y lands near (72.7, 42).
    EXPECT_TRUE(rotated.painted(73, 42));
    EXPECT_TRUE(copied.painted(73, 42));
    // Row 77 is row 42 mirrored top to bottom, so a picture drawn upside down would be caught
    // here.
    EXPECT_FALSE(copied.painted(73, 120 - 42 - 1));
    EXPECT_EQ(rotated.bytes(), copied.bytes());
}

TEST(CGVectorNodeDrawToolTest, ArcFlagZeroRunsTowardsIncreasingAnglesAndOneTheOtherWay) {
    for (int clockwise : {0, 1}) {
        Canvas canvas(100, 100);
        {
            CGVectorNodeDrawTool tool(canvas.context());
            tool.setFill(1, 1, 1, 1);
            tool.beginPath();
            // Starting at the centre makes the closed path a wedge. Without this point the quarter
            // would be closed by the chord from (90, 50) to (50, 90), which runs right by the
            // sample at (70, 70).
            tool.moveToPoint(50, 50);
            tool.addArc(50, 50, 40, 0, static_cast<float>(M_PI / 2), clockwise);
            tool.closePath();
            tool.fillPath();
        }
        canvas.finish();
        // Up and to the right of the centre is the quarter between the two angles.
        EXPECT_EQ(canvas.painted(70, 70), clockwise == 0) << clockwise;
        // With flag 1 the arc covers the other 270 degrees, so this sample is filled and the one
        // at (70, 70) is not.
        EXPECT_EQ(canvas.painted(30, 30), clockwise == 1) << clockwise;
    }
}

TEST(CGVectorNodeDrawToolTest, ATangentArcRoundsTheCornerAndEndsOnTheSecondLine) {
    Canvas canvas(60, 60);
    float x = 0;
    float y = 0;
    {
        CGVectorNodeDrawTool tool(canvas.context());
        tool.setFill(1, 1, 1, 1);
        tool.beginPath();
        tool.moveToPoint(0, 0);
        tool.addLineToPoint(0, 50);
        // The corner is (50, 50) and the radius 20, so the arc touches the lines at (30, 50) and
        // (50, 30) around the centre (30, 30).
        tool.addArcToPoint(50, 50, 50, 0, 20);
        // Must be read before the next line is added, since that moves the current point on to
        // (50, 0).
        tool.getPathCurrentPoint(&x, &y);
        tool.addLineToPoint(50, 0);
        tool.closePath();
        tool.fillPath();
    }
    canvas.finish();
    EXPECT_NEAR(x, 50, 1e-4);
    EXPECT_NEAR(y, 30, 1e-4);
    // About 26 from the arc's centre, beyond the radius of 20, so the rounding cuts it off; (40,
    // 40) is about 15 away and stays.
    EXPECT_FALSE(canvas.painted(48, 48));
    EXPECT_TRUE(canvas.painted(40, 40));
    EXPECT_TRUE(canvas.painted(25, 48));
    EXPECT_TRUE(canvas.painted(48, 25));
}

TEST(CGVectorNodeDrawToolTest, PopStateRestoresTransformAndColoursButKeepsThePath) {
    Canvas canvas(100, 100);
    {
        CGVectorNodeDrawTool tool(canvas.context());
        tool.setFill(1, 0, 0, 1);
        tool.pushState();
        tool.translate(50, 50);
        tool.setFill(0, 1, 0, 1);
        tool.beginPath();
        // Added under the translation, so it lies at 50 to 60 on the canvas and stays there after
        // the pop.
        tool.addRect(0, 0, 10, 10);
        EXPECT_TRUE(tool.hasPath());
        tool.popState();
        // hasPath() goes back to its answer from before the push, yet the rectangle is still in
        // the context: cairo's save and restore leave the path alone. The red pixel at (55, 55)
        // shows it.
        EXPECT_FALSE(tool.hasPath());
        // No beginPath comes first, so one fillPath fills this rectangle and the earlier one, both
        // in the restored red.
        tool.addRect(0, 0, 10, 10);
        tool.fillPath();
        // An unbalanced pop is ignored rather than breaking the context.
        tool.popState();
        tool.fillRect(90, 90, 5, 5);
    }
    canvas.finish();
    EXPECT_EQ(canvas.at(55, 55), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(canvas.at(5, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(canvas.at(92, 92), (Pixel{255, 0, 0, 255}));
}

TEST(CGVectorNodeDrawToolTest, PlainTextRunsFromTheOriginTowardsPlusYAndEmptyTextDrawsNothing) {
    for (char const* text : {"", "Hello"}) {
        Canvas canvas(100, 60);
        {
            CGVectorNodeDrawTool tool(canvas.context());
            tool.setFill(1, 1, 1, 1);
            tool.translate(5, 5);
            tool.setFontSize(20);
            tool.drawText(text);
        }
        canvas.finish();
        int painted = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                painted += canvas.painted(x, y) ? 1 : 0;
        // Row 3 lies two rows above the text's origin at y = 5, so ink there would mean the text
        // runs the wrong way.
        int before = 0;
        for (int x = 0; x < 100; ++x)
            before += canvas.painted(x, 3) ? 1 : 0;
        EXPECT_EQ(painted > 0, *text != '\0') << text;
        EXPECT_EQ(before, 0);
    }
}

// The columns and rows of the pixels in the selection colour, after drawing white text from (5, 5)
// with the given selection.
struct SelectedPixels {
    int count = 0;
    // The minimums start above and the maximums below any pixel position. If nothing is found, the
    // box stays inverted and the loops over it do not run, so no pixel outside the canvas is read.
    int minX = 1 << 20;
    int maxX = -1;
    int minY = 1 << 20;
    int maxY = -1;
    bool whiteAmongThem = false;
};

// Counts pixels close to the selection colour; those covered by glyphs or blended at their edges
// fall outside the tolerance. A null selection draws the text alone.
SelectedPixels drawSelected(char const* text, VtRenderLib::TextSelRange const* selection) {
    Canvas canvas(240, 100);
    {
        CGVectorNodeDrawTool tool(canvas.context(), selection);
        tool.setFill(1, 1, 1, 1);
        tool.translate(5, 5);
        tool.setFontFamily("DejaVu Sans");
        tool.setFontSize(24);
        tool.drawText(text);
    }
    canvas.finish();
    SelectedPixels found;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!VtRenderLibTest::near(canvas.at(x, y), Pixel{179, 214, 255, 255}, 2))
                continue;
            ++found.count;
            found.minX = std::min(found.minX, x);
            found.maxX = std::max(found.maxX, x);
            found.minY = std::min(found.minY, y);
            found.maxY = std::max(found.maxY, y);
        }
    }
    // A second pass, as the box is known only once the first has ended. White inside it means that
    // glyphs were drawn over the selection.
    for (int y = found.minY; y <= found.maxY; ++y)
        for (int x = found.minX; x <= found.maxX; ++x)
            found.whiteAmongThem = found.whiteAmongThem || canvas.at(x, y) == Pixel{255, 255, 255, 255};
    return found;
}

TEST(CGVectorNodeDrawToolTest, PlainTextFillsItsSelectionBehindTheGlyphs) {
    VtRenderLib::TextSelRange const first{0, 5};
    // A range is a start and a length: in "Hello World" the W has index 6, so {6, 5} is "World". A
    // length of 0 is a bare caret and fills nothing.
    VtRenderLib::TextSelRange const second{6, 5};
    VtRenderLib::TextSelRange const caret{3, 0};
    SelectedPixels const hello = drawSelected("Hello World", &first);
    SelectedPixels const world = drawSelected("Hello World", &second);
    EXPECT_GT(hello.count, 100);
    EXPECT_GT(world.count, 100);
    EXPECT_TRUE(hello.whiteAmongThem);
    EXPECT_TRUE(world.whiteAmongThem);
    // "Hello" from the origin, "World" after the space; both over the one line's height.
    EXPECT_LE(hello.minX, 6);
    EXPECT_LT(hello.maxX, world.minX);
    EXPECT_EQ(hello.minY, world.minY);
    EXPECT_EQ(hello.maxY, world.maxY);
    EXPECT_EQ(drawSelected("Hello World", nullptr).count, 0);
    EXPECT_EQ(drawSelected("Hello World", &caret).count, 0);
}

TEST(CGVectorNodeDrawToolTest, ASelectionOverALineBreakFillsThePartOfEachLine) {
    // The line break takes up one index: a 0, b 1, break 2, c 3, d 4. So {1, 3} is "b", the break
    // and "c", and {3, 2} is "cd".
    VtRenderLib::TextSelRange const both{1, 3};
    VtRenderLib::TextSelRange const firstLine{0, 2};
    VtRenderLib::TextSelRange const secondLine{3, 2};
    SelectedPixels const across = drawSelected("ab\ncd", &both);
    SelectedPixels const top = drawSelected("ab\ncd", &firstLine);
    SelectedPixels const bottom = drawSelected("ab\ncd", &secondLine);
    EXPECT_GT(top.count, 100);
    EXPECT_GT(bottom.count, 100);
    // The lines follow each other towards +y.
    EXPECT_LT(top.maxY, bottom.minY);
    // "b" on the first line and "c" on the second: from the top line's row down to the bottom
    // line's, starting after "a" and ending before the end of "d".
    EXPECT_EQ(across.minY, top.minY);
    EXPECT_EQ(across.maxY, bottom.maxY);
    EXPECT_LE(across.minX, bottom.minX + 1);
    EXPECT_GT(across.count, top.count / 2);
    // The box alone cannot show that "a" and "d" were left out, since it spans both lines; a count
    // below that of the two full lines does.
    EXPECT_LT(across.count, top.count + bottom.count);
}

TEST(CGVectorNodeDrawToolTest, RichTextIsDrawnInItsBoxAtTheOrigin) {
    Canvas canvas(200, 100);
    {
        CGVectorNodeDrawTool tool(canvas.context());
        tool.translate(50, 20);
        // RTF gives font sizes in half points, so \fs40 is 20 points.
        tool.drawRTFText("{\\rtf1\\ansi {\\fonttbl\\f0 DejaVu Sans;}\\f0\\fs40 Hello}", 120, 60, "top");
    }
    canvas.finish();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The 120 by 60 box, moved to (50, 20), covers columns 50 to 169 and rows 20 to 79.
            bool const inBox = x >= 50 && x < 170 && y >= 20 && y < 80;
            (inBox ? inside : outside) += canvas.painted(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

// The state for the time since the reset, when the times read before and after asking agree on
// it (a slow machine may be caught at a switch or sleep past the half second meant).
void expectBlinkState(VtRenderLib::CaretBlinkState const& state, std::chrono::steady_clock::time_point start,
                      bool expected) {
    auto const phase = [start] {
        double const seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Odd half-second steps, counted from 1, are the first colour: 0.1 s gives floor(1.2) = 1,
        // true; 0.6 s gives 2, false; 1.1 s gives 3, true.
        return static_cast<long long>(std::floor(seconds * 2 + 1)) % 2 == 1;
    };
    bool const before = phase();
    bool const answer = state.state();
    bool const after = phase();
    // The clock decides what is right; expected appears only in the message, so a late wake-up
    // does not fail the test.
    if (before == after)
        EXPECT_EQ(answer, before) << "meant to be " << expected << " when the sleep keeps time";
}

TEST(CaretBlinkStateTest, FirstColourForHalfASecondAfterAReset) {
    VtRenderLib::CaretBlinkState* state = VtRenderLib::CaretBlinkState::instance();
    EXPECT_EQ(state, VtRenderLib::CaretBlinkState::instance());
    // Taken before the reset, so start is never later than the moment the blinking restarts.
    auto const start = std::chrono::steady_clock::now();
    state->reset();
    expectBlinkState(*state, start, true);
    // Waiting until a point counted from start keeps delays from adding up, and 600 ms is 100 ms
    // clear of the switch.
    std::this_thread::sleep_until(start + std::chrono::milliseconds(600));
    expectBlinkState(*state, start, false);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1100));
    expectBlinkState(*state, start, true);
}

} // namespace

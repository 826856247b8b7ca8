// The canvas geometry the callout handles and the text-size measure stand on: handle placements,
// the scale factor and translation of a handle drag, and a real callout's text rectangle.
#include "editor/core/preview/PreviewUtil.h"

#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "medialib/timeline/Callout.h"
#include "support/CalloutShapes.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtMediaLib;
using VtEditor::PreviewUtil;

namespace {

TEST(PreviewUtil, OppositePlacements) {
    // Handles run from 4 to 11 round the quad, so the opposite one is four further on or back. 0
    // and 12 lie outside that range and come back unchanged.
    for (auto [from, to] : {std::pair{4, 8}, std::pair{5, 9}, std::pair{6, 10}, std::pair{7, 11},
                            std::pair{0, 0}, std::pair{12, 12}}) {
        EXPECT_EQ(to, PreviewUtil::oppositePlacement(from)) << from;
        // Checks the way back, 8 to 4 for instance. A placement that maps to itself would only
        // repeat the line above.
        if (from != to)
            EXPECT_EQ(from, PreviewUtil::oppositePlacement(to)) << to;
    }
}

TEST(PreviewUtil, QuadPointsOfPlacements) {
    // With sides of 10 and 4 no two handles share a point: 5 is the middle of the left side at y =
    // 4 / 2, and 11 the middle of the y = 0 side at x = 10 / 2.
    Quad const quad(Rect<double>(0, 0, 10, 4));
    EXPECT_EQ(Point(0, 0, 0), PreviewUtil::quadPointFromPlacement(quad, 4));
    EXPECT_EQ(Point(0, 2, 0), PreviewUtil::quadPointFromPlacement(quad, 5));
    EXPECT_EQ(Point(10, 4, 0), PreviewUtil::quadPointFromPlacement(quad, 8));
    EXPECT_EQ(Point(5, 0, 0), PreviewUtil::quadPointFromPlacement(quad, 11));
    try {
        // 3 is just below the first handle, so it must throw and not give some corner.
        PreviewUtil::quadPointFromPlacement(quad, 3);
        ADD_FAILURE() << "no error";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ("there is no quad point for given placement", error.what());
    }
}

TEST(PreviewUtil, ScaleFactorOfAHandleDrag) {
    Point const fixed(0, 0, 0);
    // Side handle 9 looks at x alone: 150 / 100 = 1.5. The ratio in y, 30 / 10 = 3, is ignored,
    // and modifier 0 gives both axes the 1.5.
    EXPECT_EQ(Point(1.5, 1.5, 0), PreviewUtil::calcScaleAndTranslateScaleFactor(
                                      Point(100, 10, 0), Point(150, 30, 0), fixed, 9, 0));
    // With modifier 1 the axis that is not dragged keeps the factor 1.
    EXPECT_EQ(Point(1.5, 1.0, 0), PreviewUtil::calcScaleAndTranslateScaleFactor(
                                      Point(100, 10, 0), Point(150, 30, 0), fixed, 9, 1));
    // A corner has two ratios, 12 / 10 = 1.2 and 15 / 10 = 1.5. The larger one goes to both axes;
    // with modifier 1, below, each axis keeps its own.
    EXPECT_EQ(Point(1.5, 1.5, 0),
              PreviewUtil::calcScaleAndTranslateScaleFactor(Point(10, 10, 0), Point(12, 15, 0), fixed, 8, 0));
    EXPECT_EQ(Point(1.2, 1.5, 0),
              PreviewUtil::calcScaleAndTranslateScaleFactor(Point(10, 10, 0), Point(12, 15, 0), fixed, 8, 1));
    // About the origin: the distance from it, new over old.
    EXPECT_EQ(Point(2, 2, 0), PreviewUtil::calcScaleAndTranslateScaleFactor(
                                  Point(10, 10, 0), Point(20, 20, 0), Point(-10, -10, 0), 8, 2));
}

TEST(PreviewUtil, StretchTranslationKeepsTheFixedPoint) {
    TransformMatrix const identity;
    // Scaled by 2 about (-100, -50) the origin goes to (100, 50).
    EXPECT_EQ(Point(100, 50, 0), PreviewUtil::calcStretchTranslation(8, identity, Point(-100, -50, 0),
                                                                     Point(100, 50, 0), Point(2, 2, 0), 0));
    // A side handle moves along its own axis only.
    EXPECT_EQ(Point(100, 0, 0), PreviewUtil::calcStretchTranslation(5, identity, Point(-100, -50, 0),
                                                                    Point(100, -50, 0), Point(2, 2, 0), 0));
    // With modifier 2 the clip grows about its own origin, so the matrix's translation (7, 8)
    // comes back unchanged.
    EXPECT_EQ(Point(7, 8, 0),
              PreviewUtil::calcStretchTranslation(8, TransformMatrix::translate(7, 8, 0), Point(-100, -50, 0),
                                                  Point(100, 50, 0), Point(2, 2, 0), 2));
}

TEST(PreviewUtil, TextRectangleOfACallout) {
    VtTest::RealKindsProject kinds;
    auto const callout = std::dynamic_pointer_cast<Callout>(kinds.place(VtTest::ClipKind::Callout, 0, 0, 60));
    // The position given is the box's centre, so the rectangle starts at 50 - 100 / 2 = 0 and 25 -
    // 40 / 2 = 5.
    auto const drawing = VtEditorTest::textCalloutDrawing(VtEditorTest::Lock(kinds.project),
                                                          "callout-rounded-rectangle", 50, 25, 100, 40);
    kinds.edit([&](CommandHandler&) { VtEditorTest::showDrawing(*callout, drawing); });

    Rect<double> const rect = PreviewUtil::calcCalloutTextRectAtParametricTime(callout, SafeRational(10));
    EXPECT_DOUBLE_EQ(0.0, rect.x());
    EXPECT_DOUBLE_EQ(5.0, rect.y());
    EXPECT_DOUBLE_EQ(100.0, rect.width());
    EXPECT_DOUBLE_EQ(40.0, rect.height());
    VtEditor::MediaTextSizeDispatcher measure(SafeRational(10), nullptr);
    // The callout hands itself to the dispatcher, which keeps the size it measured. That size is 5
    // less each way than the rectangle above: 95 x 35 against 100 x 40.
    callout->receiveDispatcher(&measure);
    EXPECT_DOUBLE_EQ(95.0, measure.size().width());
    EXPECT_DOUBLE_EQ(35.0, measure.size().height());
}

} // namespace

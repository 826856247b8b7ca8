// The display pass and the size guides: a preset video size within 20 % is offered at the anchor
// corner while a new rectangle is drawn, the selection snaps to it within 3 points and stays snapped
// until the mouse leaves the 20-point square around the guide's far corner.
#include "support/CoreOnScreens.h"
#include "zonecommon/video/VideoHelpers.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

using ZonepickerTest::CoreOnScreens;
using ZonepickerTest::oneScreen;

class DisplayAndGuidesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZP_REQUIRE_DISPLAY();
        options = CaptureOptions::create();
        options->setVideoMode(true);
        picker.emplace(oneScreen(), options);
    }
    // A drag from the anchor toward the upper right until the region is w x h.
    void drawRegion(double w, double h) {
        picker->pollAt(anchor);
        picker->press(anchor);
        picker->dragTo(anchor + QPointF(w / 2, h / 2));
        picker->dragTo(anchor + QPointF(w, h));
    }
    CGZonepickerView& view() { return *picker->core().view(0); }

    QPointF const anchor{100, 100};
    std::shared_ptr<CaptureOptions> options;
    std::optional<CoreOnScreens> picker;
};

TEST_F(DisplayAndGuidesTest, ASizeCloseToAPresetOffersItsGuideAtTheAnchorCorner) {
    struct Case {
        QSizeF region;
        QSizeF guide;
    };
    for (auto const& c : std::vector<Case>{{{330, 230}, {320, 240}},
                                           {{700, 500}, {640, 480}},
                                           {{800, 500}, {0, 0}},
                                           {{1300, 700}, {1280, 720}}}) {
        picker.emplace(oneScreen(), options);
        drawRegion(c.region.width(), c.region.height());
        EXPECT_EQ(picker->core().aspectMode(), c.guide.isNull() ? 0 : 1) << c.region.width();
        if (!c.guide.isNull()) {
            EXPECT_EQ(view().rawSnapGridRect(), QRectF(anchor, c.guide)) << c.region.width();
            EXPECT_FALSE(view().aspectLayer()->isHidden());
            EXPECT_EQ(view().aspectLayer()->labelText()->string(),
                      Zonecommon::VideoHelpers::dimensionLabelForSize(c.guide));
        }
        picker->release(anchor + QPointF(c.region.width(), c.region.height()));
    }
}

TEST_F(DisplayAndGuidesTest, AGuideBeyondTheScreenIsNotOfferedAndTheNextPresetIsTried) {
    picker.emplace(oneScreen(900, 700), options);
    // 330 x 230 toward the lower left from near the bottom: 320 x 240 would reach below the screen.
    QPointF const high(500, 220);
    picker->pollAt(high);
    picker->press(high);
    picker->dragTo(high - QPointF(165, 115));
    picker->dragTo(high - QPointF(330, 230));
    EXPECT_EQ(picker->core().aspectMode(), 0);
}

TEST_F(DisplayAndGuidesTest, WithinThreePointsTheRegionSnapsToThePresetAndHoldsUntilTwentyPointsAway) {
    // Begun on the bare desktop: the drag's first poll, still in window mode, selects the whole
    // screen, whose size is a preset; that must not snap the rectangle being drawn.
    drawRegion(330, 230);
    EXPECT_FALSE(view().snapGridSnapped());
    EXPECT_EQ(view().selectionRect(), QRectF(100, 101, 330, 230));
    picker->dragTo(anchor + QPointF(322, 239));
    EXPECT_TRUE(view().snapGridSnapped());
    EXPECT_EQ(view().selectionRect(), QRectF(100, 101, 320, 240));
    // While snapped the crosshair sits on the guide's far corner, not on the mouse.
    EXPECT_EQ(view().crosshairLayer()->verticalLine()->position().x(), 420.5);
    // 19 points beyond the corner: still held; 20: released, the region follows the mouse again.
    picker->dragTo(anchor + QPointF(320 + 19, 240));
    EXPECT_TRUE(view().snapGridSnapped());
    EXPECT_EQ(view().selectionRect(), QRectF(100, 101, 320, 240));
    picker->dragTo(anchor + QPointF(320 + 20, 240));
    EXPECT_FALSE(view().snapGridSnapped());
    EXPECT_EQ(view().selectionRect(), QRectF(100, 101, 340, 240));
    EXPECT_TRUE(Zonepicker::shouldUnsnapAtAnchorPt(anchor, {440, 339}, {100, 100, 320, 240}));
    EXPECT_FALSE(Zonepicker::shouldUnsnapAtAnchorPt(anchor, {439, 359}, {100, 100, 320, 240}));
}

TEST_F(DisplayAndGuidesTest, SwitchedOffOrOutsideVideoModeNoGuideIsOffered) {
    picker->core().setAspectGridsShow(false);
    EXPECT_FALSE(SelectionDefaults::boolForKey(SelectionDefaults::showSizeGuide));
    drawRegion(330, 230);
    EXPECT_EQ(picker->core().aspectMode(), 0);
    EXPECT_TRUE(view().aspectLayer()->isHidden());
    picker->release(anchor + QPointF(330, 230));
    picker->core().setAspectGridsShow(true);

    options->setVideoMode(false);
    picker.emplace(oneScreen(), options);
    drawRegion(330, 230);
    EXPECT_EQ(picker->core().aspectMode(), 0);
}

TEST_F(DisplayAndGuidesTest, GuideCornersForEachQuadrant) {
    drawRegion(330, 230);
    struct Case {
        int32_t quadrant;
        QRectF guide;
    };
    // The selection is (100, 100, 331, 231).
    for (auto const& c : std::vector<Case>{{8, {100, 100, 320, 240}},
                                           {2, {100, 91, 320, 240}},
                                           {6, {111, 100, 320, 240}},
                                           {0, {111, 91, 320, 240}},
                                           {-1, {0, 0, 320, 240}}})
        EXPECT_EQ(picker->core().calculateAspectGridForDimension({320, 240}, c.quadrant), c.guide)
            << c.quadrant;
    EXPECT_EQ(Zonepicker::snapPointForAnchorPt(anchor, {90, 120}, {320, 240}), QPointF(-220, 340));
}

} // namespace
} // namespace Zonepicker

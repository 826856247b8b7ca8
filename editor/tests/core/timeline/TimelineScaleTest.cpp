// The timeline's scale at the window's zoom value: conversions both ways, the zoom steps and the
// scrolling that keeps the playhead in place after a zoom.
#include "editor/core/timeline/TimelineScale.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace VtEditor;

namespace {

struct ScaleAt {
    explicit ScaleAt(double z) {
        zoom->maximum = 50.0;
        zoom->hasMaximum = true;
        zoom->value = z;
    }
    std::shared_ptr<LimitedSharedValue<double>> zoom = std::make_shared<LimitedSharedValue<double>>();
    TimelineScale scale{zoom};
};

// The zoom value at which one tick is one pixel.
double const kOnePixelPerTick = TimelineScale::zoomForPixelsPerTick(1.0);
// What one zoom step in or out moves the zoom value by: log2(4/3) in zoom units.
constexpr double kZoomStep = 1.8359823;

TEST(TimelineScaleTest, AtTheStartingZoomAThousandTicksAreAbout477Pixels) {
    ScaleAt at(25);
    EXPECT_NEAR(at.scale.lengthForTime(1000), 477.4845546, 1e-6);
    EXPECT_EQ(at.scale.durationForLength(at.scale.lengthForTime(1000)), 1000);
    // The snapping distance of 8 pixels.
    EXPECT_EQ(at.scale.durationForLength(8.0), 17);
}

TEST(TimelineScaleTest, TheScaleRunsFromAbout105TicksAPixelTo24PixelsATick) {
    EXPECT_NEAR(TimelineScale::pixelsPerTickForZoom(0), 1 / 105.26708236843938, 1e-15);
    EXPECT_NEAR(TimelineScale::pixelsPerTickForZoom(50), 24.0, 1e-9);
    EXPECT_NEAR(TimelineScale::zoomForPixelsPerTick(TimelineScale::pixelsPerTickForZoom(37.5)), 37.5, 1e-9);
}

// The zoom value is shared: set by anyone, by assignment or through setValue, it holds at the next
// conversion, also when it goes back to a value it had before.
TEST(TimelineScaleTest, EveryConversionFollowsTheSharedZoomValueWhoeverSetsIt) {
    ScaleAt at(25);
    for (double const z : {25.0, 25.0, 30.0, 25.0, 0.0, 50.0, 12.5, 12.5, 25.0}) {
        SCOPED_TRACE(z);
        if (z == 0.0)
            at.zoom->setValue(z);
        else
            at.zoom->value = z;
        double const scale = TimelineScale::pixelsPerTickForZoom(z);
        EXPECT_EQ(at.scale.pixelsPerTick(), scale);
        EXPECT_EQ(at.scale.lengthForTime(3000), scale * 3000.0);
        EXPECT_EQ(at.scale.durationForLength(700.0), std::llround(700.0 / scale));
    }
    at.zoom->setValue(at.scale.zoom() + 1.0);
    EXPECT_EQ(at.scale.pixelsPerTick(), TimelineScale::pixelsPerTickForZoom(26.0));
}

TEST(TimelineScaleTest, AMinimumLengthHoldsOnlyWhenGiven) {
    ScaleAt at(0);
    EXPECT_EQ(at.scale.lengthForDuration(1, 5), 5.0);
    EXPECT_NEAR(at.scale.lengthForDuration(1, 0), 0.0095, 1e-4);
    EXPECT_NEAR(at.scale.lengthForDuration(10000, 5), 94.997, 1e-3);
}

TEST(TimelineScaleTest, PositionsTruncateTheNearestTickRoundsHalvesAwayFromZero) {
    ScaleAt at(kOnePixelPerTick);
    EXPECT_EQ(at.scale.timeForPosition(9.7, 0), 9);
    EXPECT_EQ(at.scale.timeForTimelineX(9.7, 0, 0), 10);
    EXPECT_EQ(at.scale.timeForPosition(9.7, 20), 29);
    EXPECT_EQ(at.scale.timeForTimelineX(109.7, 20, 100), 30);
    EXPECT_NEAR(at.scale.positionForTime(30, 20), 10.0, 1e-9);
}

// A drag to the left moves as many ticks as the same drag to the right.
TEST(TimelineScaleTest, NegativeLengthsRoundLikePositiveOnes) {
    ScaleAt at(kOnePixelPerTick);
    struct Case {
        double pixels;
        long long ticks;
    };
    for (Case const c : {Case{10, 10}, Case{-10, -10}, Case{2.7, 3}, Case{-2.7, -3}, Case{0.4, 0},
                         Case{-0.4, 0}, Case{-0.6, -1}}) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(at.scale.durationForLength(c.pixels), c.ticks);
        EXPECT_EQ(at.scale.timeForTimelineX(c.pixels, 0, 0), c.ticks);
    }
}

TEST(TimelineScaleTest, ZoomingInFromFarOutLandsOnAHundredthOfAPixelPerTick) {
    ScaleAt at(0);
    at.scale.setScale(0.007);
    EXPECT_DOUBLE_EQ(at.scale.zoomInScale(), 0.01);
    at.scale.setScale(at.scale.zoomInScale());
    EXPECT_NEAR(at.zoom->value, 0.3276, 1e-4);

    double const before = at.zoom->value;
    at.scale.setScale(at.scale.zoomInScale());
    EXPECT_NEAR(at.zoom->value - before, kZoomStep, 1e-6);
    at.scale.setScale(at.scale.zoomOutScale());
    EXPECT_NEAR(at.zoom->value, before, 1e-9);
    at.scale.setScale(at.scale.zoomOutScale());
    EXPECT_NEAR(before - at.zoom->value, kZoomStep, 1e-6);
}

TEST(TimelineScaleTest, ZoomingInAtTheTopStaysThere) {
    ScaleAt at(50);
    at.scale.setScale(at.scale.zoomInScale());
    EXPECT_EQ(at.zoom->value, 50.0);
}

TEST(TimelineScaleTest, ZoomByAddsHalfTheDeltaAndStopsAtZero) {
    ScaleAt down(25);
    down.scale.zoomBy(-200);
    EXPECT_EQ(down.zoom->value, 0.0);
    ScaleAt up(25);
    up.scale.zoomBy(10);
    EXPECT_EQ(up.zoom->value, 30.0);
}

TEST(TimelineScaleTest, FittingLeavesAHundredPixelsToSpare) {
    EXPECT_DOUBLE_EQ(*TimelineScale::scaleToFit(3000, 1100, 24), 976.0 / 3000);
    EXPECT_DOUBLE_EQ(*TimelineScale::scaleToFit(3000, 1100, 150), 850.0 / 3000);
    EXPECT_FALSE(TimelineScale::scaleToFit(0, 1100, 24));
    EXPECT_FALSE(TimelineScale::scaleToFit(-5, 1100, 24));
}

// The view after a zoom: the playhead at a tick drawn at a given scale, under a scroll bar of a
// given range.
class ScrolledView : public ZoomScrollTarget {
public:
    ScrolledView(double pixelsPerTick, long long playheadTicks, int maximum)
        : pixelsPerTick(pixelsPerTick), m_playheadTicks(playheadTicks), m_maximum(maximum) {}

    double playheadX() const override {
        return pixelsPerTick * static_cast<double>(m_playheadTicks) - position;
    }
    int scrollMaximum() const override { return m_maximum; }
    int scrollPosition() const override { return position; }
    void scrollBy(int pixels) override {
        position = std::clamp(position + pixels, 0, m_maximum);
        ++scrolls;
    }

    double pixelsPerTick;
    int position = 0;
    int scrolls = 0;

private:
    long long m_playheadTicks;
    int m_maximum;
};

TEST(TimelineScaleTest, AfterAZoomThePlayheadIsBackWhereItWasOnScreen) {
    struct Case {
        double before;
        double after;
        int maximum;
        int position;
        int scrolls;
    };
    // From x = 400 to 900: the view scrolls by 500 and a second pass finds nothing left to do, or it
    // scrolls as far as the range goes. Zooming out at the start cannot scroll left.
    for (Case const c :
         {Case{0.5, 1.125, 5000, 500, 2}, Case{0.5, 1.125, 300, 300, 1}, Case{0.5, 0.25, 5000, 0, 1}}) {
        SCOPED_TRACE(c.maximum);
        ScrolledView view(c.before, 800, c.maximum);
        int const before = static_cast<int>(view.playheadX());
        ASSERT_EQ(before, 400);
        view.pixelsPerTick = c.after;
        scrollToKeepPlayheadAt(before, view);
        EXPECT_EQ(view.position, c.position);
        EXPECT_EQ(view.scrolls, c.scrolls);
    }
}

} // namespace

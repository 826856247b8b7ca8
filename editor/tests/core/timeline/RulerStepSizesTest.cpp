// The ruler's tick-mark and time-stamp steps at the zooms a user meets, at 30 and 600 ticks a second.
#include "editor/core/timeline/RulerStepSizes.h"

#include "editor/core/timeline/TimelineScale.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using EditRate = RulerStepSizes::EditRate;

namespace {

TEST(RulerStepSizesTest, StepsAtThirtyTicksASecond) {
    struct Case {
        double zoom;
        long long tickMarks;
        long long timeStamps;
    };
    // 24 pixels a tick: single ticks, and a quarter second (1/5 s is 144 pixels, too narrow).
    // The starting zoom: one second (every sub-second step is under 8 pixels), fifteen seconds.
    // Furthest out: thirty seconds and ten minutes.
    for (Case const c : {Case{50, 1, 7}, Case{25, 30, 450}, Case{0, 900, 18000}}) {
        SCOPED_TRACE(c.zoom);
        double const scale = TimelineScale::pixelsPerTickForZoom(c.zoom);
        EXPECT_EQ(RulerStepSizes::findTickMarkStepSize(scale, EditRate(30, 1)), c.tickMarks);
        EXPECT_EQ(RulerStepSizes::findTimeStampStepSize(scale, EditRate(30, 1)), c.timeStamps);
    }
}

TEST(RulerStepSizesTest, BeyondTwoHoursThereIsNoStep) {
    double const scale = 8.0 / (7200 * 30);
    EXPECT_EQ(RulerStepSizes::findTickMarkStepSize(scale, EditRate(30, 1)), 0);
    EXPECT_EQ(RulerStepSizes::findTickMarkStepSize(scale * 1.01, EditRate(30, 1)), 7200 * 30);
}

TEST(RulerStepSizesTest, ASixtiethOfASecondWiderThanTheMaximumGivesWholeTicks) {
    // 1.6 pixels a tick: a sixtieth (10 ticks) is exactly 16 pixels, not wider, so the sub-second
    // list answers it; at 2 pixels a tick it is, and 5 ticks are the first above 8 pixels.
    EXPECT_EQ(RulerStepSizes::findTickMarkStepSize(1.6, EditRate(600, 1)), 10);
    EXPECT_EQ(RulerStepSizes::findTickMarkStepSize(2.0, EditRate(600, 1)), 5);
}

TEST(RulerStepSizesTest, AnOddRateDividesWholeTicks) {
    // 30000/1001 at 5 pixels a tick: a sixtieth and a thirtieth are 0 ticks and never qualify, a
    // twentieth is 1 tick (5 pixels), a tenth 2 ticks (10 pixels).
    EXPECT_EQ(RulerStepSizes::findStepSize(5.0, EditRate(30000, 1001), 8, 16), 2);
}

} // namespace

// The playhead's time code at the common frame rates and at odd edit rates: drop-frame counting and
// its ";" only at 29.97 and 59.94.
#include "editor/core/timeline/TimeCode.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using EditRate = VtMediaLib::ProjectEditRate::EditRate;

namespace {

// Kept as an exact fraction, about 29.97 ticks a second; the drop-frame rows below and the
// isDropFrame checks rest on this ratio and not on a rounded decimal.
EditRate const ntsc30(30000, 1001);
EditRate const ntsc60(60000, 1001);

// Each row gives a tick count, its rate and the text expected. Without dropping, ticks split by
// the whole rate: 3725 * 30 + 7 at 30 is 3725 seconds and 7 frames, 1:02:05:07. With dropping, ten
// minutes at 29.97 hold 1800 + 9 * 1798 = 17982 ticks, so that tick reads 0:10:00;00, and six
// times as many, 107892, read one hour.
TEST(TimeCodeTest, EachCommonRateCountsItsFramesAndOnlyTheNtscRatesDropFrameNumbers) {
    struct Case {
        long long ticks;
        EditRate rate;
        char const* text;
    };
    for (Case const& c : {
             Case{0, EditRate(30, 1), "0:00:00:00"},
             Case{3 * 30 + 2, EditRate(30, 1), "0:00:03:02"},
             Case{3725 * 30 + 7, EditRate(30, 1), "1:02:05:07"},
             Case{60 * 30, EditRate(30, 1), "0:01:00:00"},
             Case{3 * 24 + 2, EditRate(24, 1), "0:00:03:02"},
             Case{24 * 60 - 1, EditRate(24, 1), "0:00:59:23"},
             Case{26, EditRate(25, 1), "0:00:01:01"},
             Case{3 * 50 + 49, EditRate(50, 1), "0:00:03:49"},
             Case{3 * 60 + 2, EditRate(60, 1), "0:00:03:02"},
             Case{60 * 60, EditRate(60, 1), "0:01:00:00"},
             // 23.976 is numbered at 24 without dropping.
             Case{3 * 24 + 2, EditRate(24000, 1001), "0:00:03:02"},
             // 29.97: frames 00 and 01 are skipped at each minute but every tenth.
             Case{0, ntsc30, "0:00:00;00"},
             Case{3 * 30 + 2, ntsc30, "0:00:03;02"},
             Case{29, ntsc30, "0:00:00;29"},
             Case{1799, ntsc30, "0:00:59;29"},
             Case{1800, ntsc30, "0:01:00;02"},
             Case{3597, ntsc30, "0:01:59;29"},
             Case{3598, ntsc30, "0:02:00;02"},
             Case{17981, ntsc30, "0:09:59;29"},
             Case{17982, ntsc30, "0:10:00;00"},
             Case{17984, ntsc30, "0:10:00;02"},
             Case{107892, ntsc30, "1:00:00;00"},
             // 59.94: four numbers a minute.
             Case{3 * 60 + 2, ntsc60, "0:00:03;02"},
             Case{3599, ntsc60, "0:00:59;59"},
             Case{3600, ntsc60, "0:01:00;04"},
             Case{35964, ntsc60, "0:10:00;00"},
             Case{215784, ntsc60, "1:00:00;00"},
             Case{36000LL * 600 * 3, EditRate(600, 1), "30:00:00:00"},
         }) {
        // Names the row in a failure message, since the loop reports the same source line for each
        // of them.
        SCOPED_TRACE(::testing::Message() << c.ticks << " at " << c.rate << " " << c.text);
        EXPECT_EQ(TimeCode::format(c.ticks, c.rate), c.text);
    }
}

// A whole 30 or 60 is not enough, and neither is a denominator of 1001: 24000/1001 stays without
// dropping.
TEST(TimeCodeTest, DropFrameBelongsToTheNtscRatesAlone) {
    for (EditRate const rate : {EditRate(24, 1), EditRate(25, 1), EditRate(30, 1), EditRate(50, 1),
                                EditRate(60, 1), EditRate(24000, 1001), EditRate(600, 1)})
        EXPECT_FALSE(TimeCode::isDropFrame(rate)) << rate;
    EXPECT_TRUE(TimeCode::isDropFrame(ntsc30));
    EXPECT_TRUE(TimeCode::isDropFrame(ntsc60));
    // The same ratio as 30000/1001 with both parts doubled, so the answer must depend on the value
    // and not on how the fraction was written.
    EXPECT_TRUE(TimeCode::isDropFrame(EditRate(60000, 2002)));
}

// Under one tick a second there are no whole ticks per second to divide by.
TEST(TimeCodeTest, ARateUnderOneTickASecondCountsSecondsExactly) {
    // Half a tick a second makes each tick two seconds: 10 ticks are 20 seconds and 1800 ticks are
    // 3600, one hour. The frame field stays 00.
    EXPECT_EQ(TimeCode::format(10, EditRate(1, 2)), "0:00:20:00");
    EXPECT_EQ(TimeCode::format(1800, EditRate(1, 2)), "1:00:00:00");
}

} // namespace

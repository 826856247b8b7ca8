// The playhead's time code at common and odd edit rates.
#include "editor/core/timeline/TimeCode.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using EditRate = VtMediaLib::ProjectEditRate::EditRate;

namespace {

TEST(TimeCodeTest, HoursMinutesSecondsAndFrames) {
    struct Case {
        long long ticks;
        EditRate rate;
        char const* text;
    };
    for (Case const& c :
         {Case{0, EditRate(30, 1), "0:00:00;00"}, Case{3725 * 30 + 7, EditRate(30, 1), "1:02:05;07"},
          Case{26, EditRate(25, 1), "0:00:01;01"}, Case{29, EditRate(30000, 1001), "0:00:01;00"},
          Case{36000LL * 600 * 3, EditRate(600, 1), "30:00:00;00"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeCode::format(c.ticks, c.rate), c.text);
    }
}

// Under one tick a second there are no whole ticks per second to divide by.
TEST(TimeCodeTest, ARateUnderOneTickASecondCountsSecondsExactly) {
    EXPECT_EQ(TimeCode::format(10, EditRate(1, 2)), "0:00:20;00");
    EXPECT_EQ(TimeCode::format(1800, EditRate(1, 2)), "1:00:00;00");
}

} // namespace

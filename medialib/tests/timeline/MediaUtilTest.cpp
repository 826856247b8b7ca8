/*
 * Runs the move, trim-start and trim-end functions of MediaUtil over a table of offsets, each
 * applied to a track range that starts at 100 and lasts 40.
 */
#include "medialib/timeline/MediaUtil.h"

#include <gtest/gtest.h>

namespace {

using VtMediaLib::Range;
namespace MediaUtil = VtMediaLib::MediaUtil;

// The function pointer lets one test body serve all three functions. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct RangeCase {
    char const* name;
    Range<long long> (*function)(Range<long long> const&, long long);
    long long offset;
    long long start;
    long long duration;
};

class TrackRangeFunctions : public testing::TestWithParam<RangeCase> {};

TEST_P(TrackRangeFunctions, GiveTheEditedRangeOfATrackRangeAt100For40) {
    RangeCase const& c = GetParam();
    Range<long long> const result = c.function(Range<long long>(100, 40), c.offset);
    EXPECT_EQ(result.start(), c.start);
    EXPECT_EQ(result.duration(), c.duration);
}

// A trim at the start by 10 gives 110 for 30, so the end stays at 140.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackRangeFunctions,
    testing::Values(RangeCase{"MoveLater", &MediaUtil::trackRangeWithMove, 5, 105, 40},
                    RangeCase{"MoveEarlier", &MediaUtil::trackRangeWithMove, -5, 95, 40},
                    RangeCase{"TrimStartShortens", &MediaUtil::trackRangeWithTrimStart, 10, 110, 30},
                    RangeCase{"TrimStartLengthens", &MediaUtil::trackRangeWithTrimStart, -10, 90, 50},
                    RangeCase{"TrimEndShortens", &MediaUtil::trackRangeWithTrimEnd, 10, 100, 30},
                    RangeCase{"TrimEndLengthens", &MediaUtil::trackRangeWithTrimEnd, -10, 100, 50}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace

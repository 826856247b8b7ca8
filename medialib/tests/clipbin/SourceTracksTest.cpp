/*
 * Checks the arithmetic and path helpers that work on track statistics, without building a Source.
 * Conversion between edit rates comes first, since calcIntersection expresses its result in the
 * ticks of a target rate. Track lengths follow, then the compatibility check, whose outcome
 * depends on them, and last the renaming of paths. Most tests walk a table of cases and print the
 * failing one.
 */
#include "medialib/clipbin/detail/SourceTracks.h"

#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <gtest/gtest.h>

namespace VtMediaLib {
namespace {

using namespace SourceTracks;
using Rate = MediaFileStats::Rate;

MediaFileStats::TrackStats track(MediaFileStats::TrackType type, Range<long long> range, Rate rate) {
    MediaFileStats::TrackStats t;
    t.type = type;
    t.range = range;
    t.rangeEditRate = rate;
    return t;
}

// Seven units at 30 become 5.6 at 24 and are cut to 5; minus seven becomes -5.6 and is cut towards
// zero to -5. The negative case also shows why the duration is converted by itself: 10 gives 8,
// while truncating the end, 3 to 2, and subtracting the start would give 7.
TEST(SourceTracksTest, ConvertEditRateTruncatesStartAndDurationSeparately) {
    struct Case {
        Range<long long> range;
        Rate from;
        Rate to;
        Range<long long> expected;
    };
    Case const cases[] = {
        {{0, 6000}, Rate(600, 1), Rate(30, 1), {0, 300}},
        {{7, 10}, Rate(30, 1), Rate(24, 1), {5, 8}},
        {{-7, 10}, Rate(30, 1), Rate(24, 1), {-5, 8}},
        {{0, 9500}, Rate(1000, 1), Rate(30, 1), {0, 285}},
        {{1001, 30000}, Rate(30000, 1001), Rate(30, 1), {1002, 30030}},
        // Beyond what a 64-bit product holds, still exact.
        {{0, 4000000000000LL}, Rate(44100, 1), Rate(4294967295u, 1), {0, 389566194557823129LL}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.expected, convertEditRate(c.range, c.from, c.to))
            << c.range << " " << c.from << " -> " << c.to;
}

// A zero rate is refused on either side, as source and as target.
TEST(SourceTracksTest, ConvertEditRateRefusesAZeroRate) {
    EXPECT_THROW(convertEditRate({0, 10}, Rate(0, 1), Rate(30, 1)), VtMediaLibException);
    EXPECT_THROW(convertEditRate({0, 10}, Rate(30, 1), Rate(0, 1)), VtMediaLibException);
}

TEST(SourceTracksTest, IntersectionOfAllTracksInProjectTicks) {
    MediaFileStats stats;
    // Without tracks there is nothing to intersect, and the call throws instead of returning an
    // empty range.
    EXPECT_THROW(calcIntersection(stats, Rate(30, 1)), IndexException);

    stats.addTrackStats(track(MediaFileStats::Video, {0, 6000}, Rate(600, 1)));
    stats.addTrackStats(track(MediaFileStats::Audio, {0, 9500}, Rate(1000, 1)));
    EXPECT_EQ(Range<long long>(0, 285), calcIntersection(stats, Rate(30, 1)));

    // A track of any kind counts; disjoint tracks leave nothing.
    stats.addTrackStats(track(static_cast<MediaFileStats::TrackType>(7), {600, 600}, Rate(60, 1)));
    // The third track runs from 10 to 20 seconds, ticks 300 to 600, past the 285 where the others
    // end. The result is the plain empty range (0,0), not one with a negative duration.
    EXPECT_EQ(Range<long long>(0, 0), calcIntersection(stats, Rate(30, 1)));
}

// The length is a product and not a time: the first two tracks both last ten seconds, yet give
// 6000 * 600 and 10000 * 1000. For the third, 7 * 30000 / 1001 is about 209.8 and is truncated to
// 209.
TEST(SourceTracksTest, TrackLengthIsDurationTimesRate) {
    MediaFileStats stats;
    stats.addTrackStats(track(MediaFileStats::Video, {0, 6000}, Rate(600, 1)));
    stats.addTrackStats(track(MediaFileStats::Video, {0, 10000}, Rate(1000, 1)));
    stats.addTrackStats(track(MediaFileStats::Video, {0, 7}, Rate(30000, 1001)));
    EXPECT_EQ(3600000, calcTrackLength(stats, 0));
    EXPECT_EQ(10000000, calcTrackLength(stats, 1));
    EXPECT_EQ(209, calcTrackLength(stats, 2));
}

TEST(SourceTracksTest, CompatibilityComparesCountTypesAndLengthsOnly) {
    auto const make = [](std::vector<MediaFileStats::TrackStats> const& tracks) {
        MediaFileStats stats;
        for (auto const& t : tracks)
            stats.addTrackStats(t);
        return stats;
    };
    auto const video = track(MediaFileStats::Video, {0, 6000}, Rate(600, 1));
    auto const audio = track(MediaFileStats::Audio, {0, 441000}, Rate(44100, 1));
    MediaFileStats const current = make({video, audio});

    auto movedVideo = video;
    // Only the start moves; the duration stays 6000, so the track length is unchanged.
    movedVideo.range = Range<long long>(600, 6000);
    movedVideo.rect = Rect<int>(0, 0, 1920, 1080);
    auto resampled = audio;
    resampled.sampleRate = Rate(22050, 1);
    resampled.numChannels = 1;
    // Ten seconds like the video track, but its length is 10000000 against 3600000, so the files
    // count as incompatible.
    auto const tenSecondsAt1000 = track(MediaFileStats::Video, {0, 10000}, Rate(1000, 1));

    struct Case {
        char const* what;
        MediaFileStats fresh;
        bool compatible;
    };
    Case const cases[] = {
        {"same", make({video, audio}), true},
        {"other start, size and audio format", make({movedVideo, resampled}), true},
        {"one track more", make({video, audio, audio}), false},
        {"one track fewer", make({video}), false},
        {"types swapped", make({audio, video}), false},
        {"second track of another type",
         make({video, track(MediaFileStats::StillImage, {0, 441000}, Rate(44100, 1))}), false},
        {"same seconds at another rate", make({tenSecondsAt1000, audio}), false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.compatible, filesAreCompatableForChange(current, c.fresh)) << c.what;
    // Two files without tracks are compatible, and no exception is thrown as there is for an
    // intersection.
    EXPECT_TRUE(filesAreCompatableForChange(MediaFileStats(), MediaFileStats()));
}

// The old path is replaced only where the name begins with it, and only once: in the doubled case
// the second occurrence stays. Names without a folder or under another folder come back unchanged.
TEST(SourceTracksTest, ReplacePathTouchesOnlyNamesWithAFolder) {
    struct Case {
        std::string name;
        std::string expected;
    };
    Case const cases[] = {
        {"", ""},
        {"cursor.dat", "cursor.dat"},
        {"/old/rec.mov/cursor.dat", "/new/rec.mov/cursor.dat"},
        {"/elsewhere/cursor.dat", "/elsewhere/cursor.dat"},
        {"/old/rec.mov/old/rec.mov/x.dat", "/new/rec.mov/old/rec.mov/x.dat"},
    };
    for (Case const& c : cases) {
        // replacePath edits the string in place, so it works on a copy and the table keeps the
        // input for the failure message.
        std::string name = c.name;
        replacePath("/old/rec.mov", "/new/rec.mov", &name);
        EXPECT_EQ(c.expected, name) << c.name;
    }
    EXPECT_TRUE(isJustFilename("cursor.dat"));
    EXPECT_FALSE(isJustFilename("a/cursor.dat"));
}

} // namespace
} // namespace VtMediaLib

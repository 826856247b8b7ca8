/*
 * Checks how a clip becomes two QTTimeRange values, the stretch of source media it plays and the
 * stretch of track it fills. Apart from the truncation test, each test places clips in a project
 * and asks for a clip's own ranges or for those of the longest run it joins without a break. The
 * tick passed in sets the time scale of the results.
 */
#include "export/QTTimeRangeCalculatorUtil.h"

#include "medialib/timeline/Media.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;
using VtMediaLib::Range;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {
QTTime const kTick{1, 30, 0};
}

TEST(QTTimeRangeCalculatorUtilTest, AClipGivesItsSourceAndTrackStretches) {
    VtTest::RealKindsProject project;
    // The numbers are track index, track start, length and media start, so this clip fills ticks
    // 60 to 90 and plays its source from 15.
    auto clip = project.place(ClipKind::Video, 0, 60, 30, 15);
    ASSERT_DOUBLE_EQ(clip->mediaRange().start(), 15.0);
    QTTimeRange source, destination;
    QTTimeRangeCalculatorUtil::calcDiscreteQTTimeRanges(project.track(ClipKind::Video, 0), clip, source,
                                                        destination, kTick);
    EXPECT_EQ(destination, (QTTimeRange{{60, 30, 0}, {30, 30, 0}}));
    EXPECT_EQ(source, (QTTimeRange{{15, 30, 0}, {30, 30, 0}}));

    // Both ranges still hold the first call's values, so the empty results below show that the
    // call clears them.
    QTTimeRangeCalculatorUtil::calcDiscreteQTTimeRanges(project.track(ClipKind::Video, 1), clip, source,
                                                        destination, kTick);
    EXPECT_EQ(source, QTTimeRange{}) << "a clip on another track";
    EXPECT_EQ(destination, QTTimeRange{});
}

TEST(QTTimeRangeCalculatorUtilTest, SourceTimesAreTruncated) {
    EXPECT_EQ(QTTimeRangeCalculatorUtil::calcSrcQTTimeRange(Range<double>(2.9, 1.0), kTick).time.timeValue,
              2);
    // The cut comes after scaling by the tick: 2.9 * 1000 gives 2900, while cutting 2.9 first
    // would give 2000.
    EXPECT_EQ(QTTimeRangeCalculatorUtil::calcSrcQTTimeRange(Range<double>(2.9, 1.0), QTTime{1000, 30000, 0})
                  .time.timeValue,
              2900);
}

TEST(QTTimeRangeCalculatorUtilTest, NeighboursThatContinueTheSourceJoin) {
    VtTest::RealKindsProject project;
    auto left = project.place(ClipKind::Video, 0, 0, 30, 0);
    auto right = project.place(ClipKind::Video, 0, 30, 30, 30);
    auto track = project.track(ClipKind::Video, 0);
    // Asking from either half must give the same 60 ticks, so the search has to look both back and
    // ahead.
    for (auto const& half : {left, right}) {
        Range<double> media;
        Range<long long> onTrack;
        QTTimeRangeCalculatorUtil::findContinuousRange(track, half, media, onTrack);
        EXPECT_EQ(onTrack.start(), 0);
        EXPECT_EQ(onTrack.duration(), 60);
        EXPECT_DOUBLE_EQ(media.start(), 0.0);
        EXPECT_DOUBLE_EQ(media.duration(), 60.0);
    }
    QTTimeRange source, destination;
    QTTimeRangeCalculatorUtil::calcContinuousQTTimeRanges(track, right, source, destination, kTick);
    EXPECT_EQ(destination, (QTTimeRange{{0, 30, 0}, {60, 30, 0}}));
}

TEST(QTTimeRangeCalculatorUtilTest, ACutOrAnotherSourceStandsAlone) {
    VtTest::RealKindsProject project;
    auto left = project.place(ClipKind::Video, 0, 0, 30, 0);
    project.place(ClipKind::Video, 0, 30, 30, 31); // one frame trimmed away
    // Its media time carries on at 30 from the clip placed before it on the track, so the
    // differing file is what keeps the two apart.
    auto other = project.placeMovieWithSound(1, 30, 30, 30).first;
    project.place(ClipKind::Video, 1, 0, 30, 0);
    struct Case {
        char const* name;
        std::shared_ptr<VtMediaLib::Media const> clip;
        std::shared_ptr<VtMediaLib::Track const> track;
    };
    for (auto const& c : std::vector<Case>{{"trimmed neighbour", left, project.track(ClipKind::Video, 0)},
                                           {"another file", other, project.track(ClipKind::Video, 1)}}) {
        Range<double> media;
        Range<long long> onTrack;
        QTTimeRangeCalculatorUtil::findContinuousRange(c.track, c.clip, media, onTrack);
        EXPECT_EQ(onTrack.start(), c.clip->trackRange().start()) << c.name;
        EXPECT_EQ(onTrack.duration(), 30) << c.name;
    }
}

TEST(QTTimeRangeCalculatorUtilTest, ACaptionHasNoSourceStretch) {
    VtTest::RealKindsProject project;
    auto caption = project.place(ClipKind::Caption, 0, 10, 20);
    QTTimeRange source, destination;
    QTTimeRangeCalculatorUtil::calcDiscreteQTTimeRanges(project.track(ClipKind::Caption, 0), caption, source,
                                                        destination, kTick);
    // The clip is on its track but has no media, so the source is zero long yet still carries the
    // tick's scale.
    EXPECT_EQ(source, (QTTimeRange{{0, 30, 0}, {0, 30, 0}}));
    EXPECT_EQ(destination, (QTTimeRange{{10, 30, 0}, {20, 30, 0}}));
}

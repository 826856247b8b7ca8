/*
 * Checks how trims, stretches and restores change a clip's timing: its track start and duration,
 * its media start and duration, and the scalar, which is track duration divided by media duration.
 * Each test builds its own clip from a media range and two bounds, edits it and compares the
 * outcome in exact rationals. A refused edit must throw and leave the clip as it was. Track times
 * are whole ticks while media times may be fractions, so the rounding falls on the track side.
 */
#include "medialib/timeline/RationalTemporalEditor.h"

#include "ClipTestSupport.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/MediaState.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace VtClipTest;

constexpr long long kRationalTemporalEditorMin = std::numeric_limits<long long>::min();

class RationalTemporalEditorTest : public testing::Test {
protected:
    // The bounds are doubles so that infinity can stand for an open end. A new clip starts at
    // track time 0 with scalar 1, so its track duration equals mediaDuration.
    std::shared_ptr<TestClip> clip(long long mediaStart, long long mediaDuration, double minStart,
                                   double maxEnd) {
        return TestClip::create(lock, Range<long long>(mediaStart, mediaDuration), minStart, maxEnd);
    }
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

void expectTiming(Media const& media, long long start, long long duration, SafeRational mediaStart,
                  SafeRational mediaDuration, SafeRational scalar) {
    EXPECT_EQ(media.trackRange().start(), start);
    EXPECT_EQ(media.trackRange().duration(), duration);
    EXPECT_EQ(media.rationalMediaRange().start(), mediaStart);
    EXPECT_EQ(media.rationalMediaRange().duration(), mediaDuration);
    EXPECT_EQ(media.rationalScalar(), scalar);
}

// A positive offset shortens the clip and a negative one lengthens it. From media 0 to 95 with a
// maximum of 100, -6 would end at 101 and is refused, while -5 ends exactly on the bound.
TEST_F(RationalTemporalEditorTest, TrimEndMayUncoverMediaUpToTheMaximumAndNoFurther) {
    auto media = clip(0, 95, 0.0, 100.0);
    EXPECT_FALSE(media->validTrimEnd(-6));
    try {
        media->trimEnd(-6);
        FAIL() << "a trim past the media end was accepted";
    } catch (VtMediaLib::ValueException<long long> const& e) {
        EXPECT_STREQ(e.what(), "invalid media trim end offset");
        EXPECT_EQ(e.getValue(), -6);
    }
    expectTiming(*media, 0, 95, 0, 95, 1);

    media->trimEnd(-5);
    expectTiming(*media, 0, 100, 0, 100, 1);
}

// At scalar 1 both starts shift by the same amount and the media end stays at 50: 10 + 5 = 15 with
// 35 left. The second trim reaches back to the minimum of 0, which puts the track start at 5 - 15
// = -10.
TEST_F(RationalTemporalEditorTest, TrimStartMovesTheMediaStartAndKeepsTheMediaEnd) {
    auto media = clip(10, 40, 0.0, 100.0);
    media->trimStart(5);
    expectTiming(*media, 5, 35, 15, 35, 1);
    media->trimStart(-15);
    expectTiming(*media, -10, 50, 0, 50, 1);
}

TEST_F(RationalTemporalEditorTest, TrimStartAtScalarTwoCutsHalfAsMuchMedia) {
    auto media = clip(10, 40, 0.0, 100.0);
    media->rationalStretch(2); // track duration 80
    // Ten track ticks at scalar 2 are 10 / 2 = 5 media ticks, so the media starts at 15 and 35
    // remain.
    media->trimStart(10);
    expectTiming(*media, 10, 70, 15, 35, 2);
}

TEST_F(RationalTemporalEditorTest, RefusedTrimsLeaveTheClipAsItWas) {
    auto media = clip(10, 40, 0.0, 100.0);
    // The whole track duration would leave no media.
    EXPECT_FALSE(media->validTrimStart(40));
    EXPECT_THROW(media->trimStart(40), VtMediaLib::ValueException<long long>);
    // Before the minimum media start.
    EXPECT_FALSE(media->validTrimStart(-11));
    try {
        media->trimStart(-11);
        FAIL();
    } catch (VtMediaLib::ValueException<long long> const& e) {
        EXPECT_STREQ(e.what(), "invalid media trim start offset");
        EXPECT_EQ(e.getValue(), -11);
    }
    // More than the track holds.
    EXPECT_THROW(media->trimEnd(41), VtMediaLib::ValueException<long long>);
    EXPECT_THROW(media->trimEnd(40), VtMediaLib::ValueException<long long>);
    expectTiming(*media, 0, 40, 10, 40, 1);
    EXPECT_TRUE(media->validTrimStart(-10));
}

TEST_F(RationalTemporalEditorTest, NewMediaStartCloseToTheMinimumIsSnappedToIt) {
    // Scalar 3 cuts a third of a tick per track tick: 1/3 - 1/3 lands on the minimum exactly,
    // and a value within 1/100000000 of it is taken as the minimum.
    auto media = clip(0, 30, 0.0, 100.0);
    auto editor = media->rationalMediaEditor();
    EXPECT_EQ(
        editor->roundIfClose(SafeRational(0), SafeRational(1, 200000000), RationalMediaEditor::tolerance),
        SafeRational(0));
    // The tolerance is exclusive: a distance of exactly 1/100000000 is kept, while half of that is
    // snapped.
    EXPECT_EQ(
        editor->roundIfClose(SafeRational(0), SafeRational(1, 100000000), RationalMediaEditor::tolerance),
        SafeRational(1, 100000000));
    EXPECT_TRUE(editor->almostNumber(SafeRational(5), SafeRational(5) + SafeRational(1, 100000001),
                                     RationalMediaEditor::tolerance));
}

TEST_F(RationalTemporalEditorTest, MediaDurationCloseToTheWholeLengthBecomesIt) {
    // Media (0, 99) of bounds 0..100 at scalar 1 plus a 1-tick trim gives exactly 100.
    auto media = clip(0, 99, 0.0, 100.0);
    media->trimEnd(-1);
    EXPECT_EQ(media->rationalMediaRange().duration(), SafeRational(100));
}

TEST_F(RationalTemporalEditorTest, UnboundedMediaEndAcceptsEveryStartNotBelowTheMinimum) {
    auto media = clip(0, 40, 0.0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(media->maxRationalMediaEnd(), SafeRational(std::numeric_limits<long long>::max()));
    EXPECT_TRUE(media->rationalMediaEditor()->validMediaStartWithTrimOffset(39));
    EXPECT_FALSE(media->rationalMediaEditor()->validMediaStartWithTrimOffset(-1));
}

TEST_F(RationalTemporalEditorTest, TrimLimitsFollowTheBoundsAndTheScalar) {
    auto media = clip(10, 40, 0.0, 100.0);
    // A limit is the most negative offset allowed. The start can go back 10 - 0 = 10 ticks and the
    // end can grow by 100 - 50 = 50. At scalar 2 a media tick takes two track ticks, so both
    // limits double.
    EXPECT_EQ(media->trimStartLimit(), -10);
    EXPECT_EQ(media->trimEndLimit(), -50);
    media->rationalStretch(2);
    EXPECT_EQ(media->trimStartLimit(), -20);
    EXPECT_EQ(media->trimEndLimit(), -100);

    auto unbounded =
        clip(10, 40, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(unbounded->trimStartLimit(), kRationalTemporalEditorMin);
    EXPECT_EQ(unbounded->trimEndLimit(), kRationalTemporalEditorMin);
}

// 10 * 5/4 = 12.5 rounds to 13 track ticks. The returned scalar is the one that really results,
// 13/10 and not 5/4, so it still matches the two durations.
TEST_F(RationalTemporalEditorTest, StretchRoundsTheTrackDurationHalfAwayFromZero) {
    auto media = clip(0, 10, 0.0, 100.0);
    EXPECT_EQ(media->rationalStretch(SafeRational(5, 4)), SafeRational(13, 10));
    EXPECT_EQ(media->trackRange().duration(), 13);
    EXPECT_EQ(media->rationalMediaRange().duration(), SafeRational(10));
}

TEST_F(RationalTemporalEditorTest, StretchToNothingThrowsTheFactorAndChangesNothing) {
    auto media = clip(0, 10, 0.0, 100.0);
    // The factor 1/100 is refused although it is positive, because 10 * 1/100 = 0.1 rounds to a
    // duration of 0.
    for (SafeRational factor : {SafeRational(0), SafeRational(1, 100), SafeRational(-1)}) {
        try {
            media->rationalStretch(factor);
            FAIL() << "stretch accepted " << factor;
        } catch (VtMediaLib::ValueException<double> const& e) {
            EXPECT_STREQ(e.what(), "invalid duration after media stretch (<=0)");
            EXPECT_DOUBLE_EQ(e.getValue(), factor.asDouble());
        }
        expectTiming(*media, 0, 10, 0, 10, 1);
    }
}

TEST_F(RationalTemporalEditorTest, RestoreChecksBoundsAndConsistencyBeforeChangingAnything) {
    auto media = clip(10, 40, 0.0, 100.0);
    struct Case {
        Range<long long> track;
        Range<SafeRational> range;
        SafeRational scalar;
        char const* message;
    };
    // Each row breaks one rule and keeps the others: a start below 0, an end of 61 + 40 = 101
    // above 100, and a track duration of 41 against 40 media ticks at scalar 1.
    Case const cases[] = {
        {{0, 40}, {SafeRational(-1), SafeRational(40)}, 1, "restored mediaRange start is less than minimum"},
        {{0, 40}, {SafeRational(61), SafeRational(40)}, 1, "restored mediaRange end is greater than maximum"},
        {{0, 41},
         {SafeRational(10), SafeRational(40)},
         1,
         "restored scalar is inconsistent with restored ranges"},
    };
    for (Case const& c : cases) {
        auto state = std::make_shared<MediaState>();
        state->trackRange = c.track;
        state->mediaRange = c.range;
        state->scalar = c.scalar;
        try {
            media->restoreState(state);
            FAIL() << c.message;
        } catch (VtMediaLib::ValueException<SafeRational> const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        expectTiming(*media, 0, 40, 10, 40, 1);
    }
}

TEST_F(RationalTemporalEditorTest, SavedStateUndoesTrimsMovesAndStretchesExactly) {
    auto media = clip(10, 40, 0.0, 100.0);
    media->move(100);
    // The state is a snapshot that later edits must not alter. The trim leaves 33 ticks and the
    // stretch makes them 11, yet the restore has to bring back exactly 40 ticks and scalar 1.
    auto const before = media->state();
    media->trimStart(7);
    media->rationalStretch(SafeRational(1, 3));
    media->trimEnd(-2);
    media->move(-50);
    media->restoreState(before);
    expectTiming(*media, 100, 40, 10, 40, 1);
}

} // namespace

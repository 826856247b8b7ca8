/*
 * Tests the editors that trim and stretch a clip's track range and media range. The caller passes
 * both ranges by reference and the editor changes them in place, while the clip supplies the
 * bounds and the parameter time. The temporal editor moves both ranges and refuses to leave the
 * bounds; the static one changes the track range, leaves the media duration alone and adds up the
 * trimmed amount; the syncing one also moves the first keyframe of its parameters after each start
 * trim.
 */
#include "medialib/timeline/MediaEditor.h"

#include "ClipTestSupport.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/StaticFirstKeyFrameSyncingEditor.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace VtClipTest;

class MediaEditorTest : public testing::Test {
protected:
    // The lower media bound is fixed at 0, and maxEnd is the upper one.
    std::shared_ptr<TestClip> clip(long long mediaStart, long long mediaDuration, double maxEnd = 100,
                                   bool isStatic = false) {
        return TestClip::create(lock, Range<long long>(mediaStart, mediaDuration), 0, maxEnd, isStatic);
    }
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(MediaEditorTest, TemporalTrimsWorkInDoublesAgainstTheClipsBounds) {
    auto media = clip(10, 40);
    MediaEditor& editor = *media->mediaEditor();
    Range<long long> track = media->trackRange();
    Range<double> range = media->mediaRange();

    // The media starts at 10, so ten ticks can be uncovered on the left; an eleventh would put the
    // media start at -1, below the bound 0.
    EXPECT_FALSE(editor.validTrimStart(-11, track, range));
    EXPECT_THROW(editor.trimStart(-11, track, range), ValueException<long long>);
    editor.trimStart(-10, track, range);
    EXPECT_EQ(track.start(), -10);
    EXPECT_EQ(track.duration(), 50);
    EXPECT_DOUBLE_EQ(range.start(), 0.0);
    EXPECT_DOUBLE_EQ(range.duration(), 50.0);

    editor.trimEnd(5, track, range);
    EXPECT_EQ(track.duration(), 45);
    EXPECT_DOUBLE_EQ(range.duration(), 45.0);
    // Taking off all 45 remaining ticks would leave an empty clip, which is refused.
    EXPECT_THROW(editor.trimEnd(45, track, range), ValueException<long long>);
}

TEST_F(MediaEditorTest, TemporalLimitsAreFlooredDistancesToTheBounds) {
    auto media = clip(10, 40);
    MediaEditor const& editor = *media->mediaEditor();
    Range<double> const range(10.5, 40);
    // The distance to the bound is scaled to track ticks: (0 - 10.5) * 2 = -21.
    EXPECT_EQ(editor.trimStartLimit(media->trackRange(), range, 2.0, 0.0), -21);
    // The media ends at 50.5, which leaves 49.5 ticks up to 100. The distance is floored before it
    // gets its sign, giving -49; flooring -49.5 itself would give -50 and overrun the bound.
    EXPECT_EQ(editor.trimEndLimit(media->trackRange(), range, 1.0, 100.0), -49);
}

TEST_F(MediaEditorTest, DoubleStretchRoundsHalvesUpAndKeepsExactOne) {
    auto media = clip(0, 10);
    MediaEditor& editor = *media->mediaEditor();
    Range<long long> track = media->trackRange();
    Range<double> range = media->mediaRange();
    double scalar = 1.0;
    // 10 * 1.25 = 12.5 becomes 13 whole ticks, and the scalar is then recomputed as 13 / 10 so
    // that it agrees with the rounded duration.
    editor.stretch(1.25, track, range, scalar);
    EXPECT_EQ(track.duration(), 13);
    EXPECT_DOUBLE_EQ(scalar, 1.3);

    double unchanged = 1.0;
    Range<long long> same = media->trackRange();
    editor.stretch(1.0, same, range, unchanged);
    EXPECT_EQ(unchanged, 1.0);
    EXPECT_EQ(same.duration(), 10);

    try {
        editor.stretch(0.0, track, range, scalar);
        FAIL();
    } catch (ValueException<double> const& e) {
        EXPECT_STREQ(e.what(), "invalid duration after media stretch (<=0)");
        EXPECT_EQ(e.getValue(), 0.0);
    }
    // Still the 13 from the first stretch: the refused one left the track range untouched.
    EXPECT_EQ(track.duration(), 13);
}

TEST_F(MediaEditorTest, StaticDoubleEditorCountsTrimmedTicksUnscaled) {
    auto media = clip(0, 1, 1, true);
    long long sum = 0;
    StaticEditor editor(media.get(), &sum);
    Range<long long> track(0, 90);
    Range<double> range(0, 1);
    // The sum takes signed track ticks, 10 - 3 = 7, and the track loses the same amount: 90 - 7 =
    // 83.
    editor.trimStart(10, track, range);
    editor.trimStart(-3, track, range);
    EXPECT_EQ(sum, 7);
    EXPECT_EQ(track.start(), 7);
    EXPECT_EQ(track.duration(), 83);
    EXPECT_DOUBLE_EQ(range.duration(), 1.0);
    EXPECT_TRUE(editor.validTrimEnd(1000, track, range));
    // The smallest long long means no limit. The bound 0 passed here has no effect, although the
    // range already starts on it.
    EXPECT_EQ(editor.trimStartLimit(track, range, 1, 0), std::numeric_limits<long long>::min());
}

TEST_F(MediaEditorTest, StaticRationalEditorSumFollowsTheScalar) {
    auto media = clip(0, 90, 1, true);
    media->rationalStretch(2);
    // Ten track ticks at scalar 2 are 10 / 2 = 5 media ticks, and that is what the clip's sum
    // records. The media duration stays at 90.
    media->trimStart(10);
    EXPECT_EQ(media->startTrimSum, RationalTime(5));
    EXPECT_EQ(media->rationalMediaRange().duration(), SafeRational(90));
}

TEST_F(MediaEditorTest, FirstKeyFrameFollowsTheStartButStopsBeforeTheSecond) {
    auto media = clip(0, 100, 1000);
    auto parameter = std::make_shared<LeftParameter<std::string>>(lock, "label", nullptr);
    parameter->addKeyFrame(RationalTime(0), std::string("a"), RationalTime(0));
    parameter->addKeyFrame(RationalTime(20), std::string("b"), RationalTime(0));
    StaticFirstKeyFrameSyncingEditor editor(media.get());
    editor.setParametersToSync({parameter});

    // These are separate from the clip's own ranges: editor.trimStart changes them and triggers
    // the sync, while media->trimStart is what moves the time the keyframe follows.
    Range<long long> track(0, 100);
    Range<double> range(0, 100);
    // The clip's parameter time at its start is its media start (0) here, so the first keyframe
    // is asked to move to 0 and stays.
    editor.trimStart(5, track, range);
    EXPECT_TRUE(parameter->hasKeyFrameAtTime(RationalTime(0)));

    media->trimStart(15); // media start 15 now
    editor.trimStart(1, track, range);
    EXPECT_TRUE(parameter->hasKeyFrameAtTime(RationalTime(15)));

    media->trimStart(30); // media start 45: past the second keyframe
    editor.trimStart(1, track, range);
    // The target 45 is cut to 20 - 1 = 19, so the first keyframe neither replaces nor passes the
    // second, and both survive.
    EXPECT_TRUE(parameter->hasKeyFrameAtTime(RationalTime(19)));
    EXPECT_TRUE(parameter->hasKeyFrameAtTime(RationalTime(20)));
    EXPECT_EQ(parameter->numKeyFrames(), 2);
}

TEST_F(MediaEditorTest, SyncingAParameterWithoutKeyFramesFailsAfterTheTrim) {
    auto media = clip(0, 100, 1000, true);
    auto parameter = std::make_shared<LeftParameter<std::string>>(lock, "label", nullptr);
    StaticFirstKeyFrameSyncingEditor editor(media.get());
    editor.setParametersToSync({parameter});
    Range<long long> track(0, 100);
    Range<double> range(0, 100);
    // The sync comes after the trim and there is no rollback, so a caller that catches this
    // exception holds ranges that are already changed.
    EXPECT_THROW(editor.trimStart(5, track, range), KeyFrameException);
    EXPECT_EQ(track.start(), 5);
}

} // namespace

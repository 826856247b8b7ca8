/*
 * Checks the time arithmetic of a still clip. Its media range stays one tick long whatever its
 * length on the track, so start trims are gathered in a separate trim start sum, counted in ticks
 * divided by the scalar. The tests edit a clip by trimming, stretching or moving it and then read
 * back its ranges, scalar and sum. Saved states, copies and observers are checked against the same
 * values.
 */
#include "medialib/timeline/ImageMedia.h"

#include "VisualClipTestSupport.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/StaticMediaState.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace VtClipTest;

class ImageMediaTest : public testing::Test {
protected:
    // mediaStart sets only where the one-tick media range begins, and duration only the length on
    // the track. The clip starts at track time 0.
    std::shared_ptr<TestImage> image(long long mediaStart = 0, long long duration = 90) {
        return std::make_shared<TestImage>(lock, mediaStart, duration);
    }
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(ImageMediaTest, NewImageHasItsDurationAndAMediaRangeOfOneTick) {
    for (long long duration : {1LL, 90LL}) {
        auto media = image(7, duration);
        EXPECT_EQ(media->trackRange().start(), 0);
        EXPECT_EQ(media->trackRange().duration(), duration);
        EXPECT_EQ(media->rationalMediaRange().start(), SafeRational(7));
        EXPECT_EQ(media->rationalMediaRange().duration(), SafeRational(1));
        EXPECT_EQ(media->rationalScalar(), SafeRational(1));
        EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(0));
    }
}

TEST_F(ImageMediaTest, SettingUpTellsNobodyEvenInsideANotifyDelay) {
    // Inside a delay an enabled subject would ask for the clip's shared pointer, which does not
    // exist yet while the clip is being made.
    NotifyDelay delay;
    // An exception from asking for that pointer would fail the test here; the duration check only
    // confirms that the clip was set up.
    auto media = image(0, 90);
    EXPECT_EQ(media->trackRange().duration(), 90);
}

TEST_F(ImageMediaTest, StartTrimAddsTheCutClipTimeToTheSum) {
    auto media = image();
    media->trimStart(30);
    EXPECT_EQ(media->trackRange().start(), 30);
    EXPECT_EQ(media->trackRange().duration(), 60);
    EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(30));
    EXPECT_EQ(media->rationalMediaRange().start(), SafeRational(0));
    EXPECT_EQ(media->rationalMediaRange().duration(), SafeRational(1));

    // A negative trim pulls the start outwards, and the sum may fall below zero: 30 - 40 = -10.
    media->trimStart(-40);
    EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(-10));
    EXPECT_DOUBLE_EQ(media->trimStartSum(), -10.0);
}

TEST_F(ImageMediaTest, StartTrimAtScalarTwoAddsHalfTheTicks) {
    auto media = image(0, 90);
    media->rationalStretch(2);
    EXPECT_EQ(media->trackRange().duration(), 180);
    // The scalar of 2 stretched 90 ticks to 180, so 30 ticks cut from the track add only 30 / 2 =
    // 15 to the sum.
    media->trimStart(30);
    EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(15));
}

TEST_F(ImageMediaTest, TrimsNeverFailAndHaveNoLimit) {
    auto media = image(0, 10);
    EXPECT_TRUE(media->validTrimStart(1000));
    EXPECT_TRUE(media->validTrimEnd(1000));
    EXPECT_TRUE(media->validTrimEnd(-1000000));
    // The lowest long long means that there is no bound on how far either edge can be pulled
    // outwards.
    EXPECT_EQ(media->trimStartLimit(), std::numeric_limits<long long>::min());
    EXPECT_EQ(media->trimEndLimit(), std::numeric_limits<long long>::min());
    // A negative end trim lengthens the clip: 10 + 990 = 1000 ticks, far more than its single tick
    // of media.
    media->trimEnd(-990);
    EXPECT_EQ(media->trackRange().duration(), 1000);
}

TEST_F(ImageMediaTest, StretchToNothingFailsAsForEveryClip) {
    auto media = image(0, 10);
    // The refused stretch must leave the clip as it was, with its 10 ticks and a scalar of 1.
    EXPECT_THROW(media->rationalStretch(0), ValueException<double>);
    EXPECT_EQ(media->trackRange().duration(), 10);
    EXPECT_EQ(media->rationalScalar(), SafeRational(1));
}

TEST_F(ImageMediaTest, KeyframesStayOnTheTrackWhenTheStartIsTrimmed) {
    auto media = image(0, 100);
    // A track start other than 0 and a scalar other than 1 make sure that a conversion which
    // forgets either of them is noticed.
    media->setTrackStart(1000);
    media->rationalStretch(SafeRational(3, 2));
    // The parameter may be null here, as the conversion depends on the clip alone.
    RationalTime const keyTime = media->toParameterTime(nullptr, SafeRational(60));
    EXPECT_EQ(media->fromParameterTime(nullptr, keyTime), SafeRational(60));
    // At scalar 3/2 the 15 ticks add 10 to the sum. That makes up for the 15 ticks by which the
    // clip time drops, from 60 to 45, so the key time stays the same.
    media->trimStart(15);
    // The clip starts 15 ticks later, so the same parameter time lies 15 ticks earlier in clip time.
    EXPECT_EQ(media->fromParameterTime(nullptr, keyTime), SafeRational(45));
    EXPECT_EQ(media->toParameterTime(nullptr, SafeRational(45)), keyTime);
}

TEST_F(ImageMediaTest, SavedStateBringsBackRangesScalarAndSum) {
    auto media = image(0, 90);
    media->trimStart(20);
    // Taken at start 20, duration 70 and sum 20. The three edits that follow change the ranges,
    // the scalar and the sum, and a restore has to bring them back together.
    auto const saved = media->state();
    ASSERT_NE(dynamic_cast<StaticMediaState const*>(saved.get()), nullptr);
    media->trimStart(5);
    media->rationalStretch(2);
    media->move(100);
    media->restoreState(saved);
    EXPECT_EQ(media->trackRange().start(), 20);
    EXPECT_EQ(media->trackRange().duration(), 70);
    EXPECT_EQ(media->rationalScalar(), SafeRational(1));
    EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(20));
}

TEST_F(ImageMediaTest, PlainStateLeavesTheSumAlone) {
    auto media = image(0, 90);
    media->trimStart(20);
    // A plain MediaState does not carry the sum, so restoring it sets the range to 5 ticks and
    // keeps the sum of 20.
    auto plain = std::make_shared<MediaState>(media.get());
    plain->trackRange = Range<long long>(0, 5);
    media->restoreState(plain);
    EXPECT_EQ(media->trackRange().duration(), 5);
    EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(20));
}

TEST_F(ImageMediaTest, DefaultStateIsOneTickAtZero) {
    auto media = image(3, 90);
    media->trimStart(20);
    // The default state is not the state the clip was made with: media start 3 becomes 0 and the
    // 90 ticks become 1.
    media->restoreState(media->defaultState());
    EXPECT_EQ(media->trackRange().start(), 0);
    EXPECT_EQ(media->trackRange().duration(), 1);
    EXPECT_EQ(media->rationalMediaRange().start(), SafeRational(0));
    EXPECT_EQ(media->rationalMediaRange().duration(), SafeRational(1));
    EXPECT_EQ(media->rationalScalar(), SafeRational(1));
    EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(0));
}

TEST_F(ImageMediaTest, CopyHasItsOwnEditorsAndSum) {
    auto media = image(0, 90);
    media->trimStart(10);
    // clone() returns a bare pointer, so holder takes ownership first. Only then can
    // setupSharedClone be given the shared pointer of the copy.
    std::shared_ptr<Media> holder(media->clone());
    media->setupSharedClone(holder);
    auto copy = std::dynamic_pointer_cast<TestImage>(holder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->rationalTrimStartSum(), RationalTime(10));
    copy->trimStart(5);
    EXPECT_EQ(copy->rationalTrimStartSum(), RationalTime(15));
    EXPECT_EQ(media->rationalTrimStartSum(), RationalTime(10));
    // Destroying the original shows that the copy's editors work on the copy: the next trim takes
    // its sum from 15 to 16.
    media.reset();
    copy->trimStart(1);
    EXPECT_EQ(copy->rationalTrimStartSum(), RationalTime(16));
}

TEST_F(ImageMediaTest, EditsNotifyTheImagesObservers) {
    auto media = image();
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    media->trimStart(1);
    media->move(1);
    EXPECT_EQ(observer.updates, 2);
    // The observer is declared after the clip and so is destroyed before it. Detaching keeps the
    // clip from being left with a dangling pointer.
    media->detach(&observer);
}

} // namespace

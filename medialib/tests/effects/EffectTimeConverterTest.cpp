/*
 * Checks how EffectTimeConverter turns a global time into a container's own time by following the
 * parent links and applying the steps from the outermost container inwards. PassThrough leaves
 * time alone and stores the parent link; Placed builds on it, subtracting a start and, in the
 * clipping variant, limiting the result to its length. The tests link the containers with
 * setTimeConverterParent first, then compare the plain walk with the clipping one.
 */
#include "medialib/effects/EffectTimeConverter.h"

#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;

// A container that passes its parent's time through (track, mixer, timeline).
class PassThrough : public EffectTimeConverter {
public:
    SafeRational parentTimeToEffectTime(SafeRational t) const override { return t; }
    SafeRational parentTimeToThisTime(SafeRational t) const override { return t; }
    SafeRational clippingParentTimeToThisTime(SafeRational t) const override { return t; }
    EffectTimeConverter* timeConverterParent() const override { return m_parent; }
    void setTimeConverterParent(EffectTimeConverter* parent) override { m_parent = parent; }

private:
    // Plain pointer without ownership: the tests link local objects, which live until the test
    // body ends. Null marks the top of a chain.
    EffectTimeConverter* m_parent = nullptr;
};

// A container placed at `start` on its parent for `duration` ticks (clip, group).
class Placed : public PassThrough {
public:
    Placed(long long start, long long duration) : m_start(start), m_duration(duration) {}
    SafeRational parentTimeToThisTime(SafeRational t) const override { return t - SafeRational(m_start); }
    SafeRational clippingParentTimeToThisTime(SafeRational t) const override {
        // Takes the plain step first, then limits it to 0..m_duration. With start 90 and duration
        // 30, time 80 gives -10 and so 0, while time 500 gives 410 and so 30.
        SafeRational const local = parentTimeToThisTime(t);
        if (local <= SafeRational(0))
            return 0;
        return local >= SafeRational(m_duration) ? SafeRational(m_duration) : local;
    }

private:
    long long m_start;
    long long m_duration;
};

TEST(EffectTimeConverterTest, WithoutConverterTheTimeComesBackUnchanged) {
    // Without a converter there is no span to limit to, so even the clipping walk hands back a
    // negative time.
    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(nullptr, SafeRational(7, 3)),
              SafeRational(7, 3));
    EXPECT_EQ(EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(nullptr, SafeRational(-5)),
              SafeRational(-5));
}

TEST(EffectTimeConverterTest, AConverterWithoutParentAppliesItsOwnStepOnce) {
    Placed clip(90, 30);
    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(&clip, 100), SafeRational(10));
}

TEST(EffectTimeConverterTest, ClipOnATrackOfTheTimeline) {
    PassThrough timeline, mixer, track;
    Placed clip(90, 30);
    mixer.setTimeConverterParent(&timeline);
    track.setTimeConverterParent(&mixer);
    clip.setTimeConverterParent(&track);

    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(&clip, 100), SafeRational(10));
    // Fractions of a tick survive the walk: 201/2 - 90 = 21/2, with no rounding to whole ticks.
    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(&clip, SafeRational(201, 2)),
              SafeRational(21, 2));
    // The plain walk may leave the clip's span: 80 - 90 = -10, which the clipping walk below turns
    // into 0.
    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(&clip, 80), SafeRational(-10));
    EXPECT_EQ(EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(&clip, 80), SafeRational(0));
    EXPECT_EQ(EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(&clip, 120), SafeRational(30));
    EXPECT_EQ(EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(&clip, 500), SafeRational(30));
    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(&track, 80), SafeRational(80));
}

TEST(EffectTimeConverterTest, ClipInsideAGroupIsLimitedAtBothLevels) {
    PassThrough timeline, track, innerTrack;
    Placed group(100, 50); // ticks 100..150 on its track
    Placed clip(40, 30);   // ticks 40..70 inside the group
    track.setTimeConverterParent(&timeline);
    group.setTimeConverterParent(&track);
    innerTrack.setTimeConverterParent(&group);
    clip.setTimeConverterParent(&innerTrack);

    // The outer step comes first: 150 - 100 = 50 in the group, then 50 - 40 = 10 in the clip.
    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(&clip, 150), SafeRational(10));
    EXPECT_EQ(EffectTimeConverter::recursiveFromGlobalToParametricTime(&clip, 200), SafeRational(60));
    // The group stops at its end (50), so the clip sees 50 - 40 = 10, not 60 or 30.
    EXPECT_EQ(EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(&clip, 200), SafeRational(10));
    // Before the group the group gives 0 and the clip 0 as well.
    EXPECT_EQ(EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(&clip, 20), SafeRational(0));
}

} // namespace

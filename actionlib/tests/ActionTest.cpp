/*
 * Exercises an action on its own, without a bin: its time range, its parameter ranges, its source
 * description and its copies. An action keeps ranges that share one span in parameter time and
 * listens to their keyframes, so edits on a parameter change the action's times and notify its
 * observers. Clip time and parameter time differ by 30 for the clip used here. The tests put
 * keyframes on real parameters through rangeOn before handing the range to addParameterRange, and
 * later edits on the parameter rely on that.
 */
#include "ActionTestSupport.h"
#include "actionlib/ActionImpl.h"
#include "actionlib/Transform.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/XMLOptions.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace ZuMediaLib;
using namespace ActionTest;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

namespace {

class ActionTestFixture : public testing::Test {
protected:
    void SetUp() override {
        clip = movie(project, 0);
        opacity = clip->opacity();
    }
    std::shared_ptr<CenterAction> newAction() { return CenterAction::create(clip); }

    VtTest::RealKindsProject project;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    std::shared_ptr<VtMediaLib::InterpolatingParam<double>> opacity;
};

TEST_F(ActionTestFixture, TimeRangeFromStoredRangeOrFirstRange) {
    auto action = CenterAction::createWithParameterRange(clip, Range<RationalTime>(40, 20));
    EXPECT_EQ(action->parameterTimeRange(), Range<RationalTime>(40, 20));
    // The clip shows its file from tick 30 on: parameter time 40 is clip time 10.
    EXPECT_EQ(action->parametricTimeRange(), Range<SafeRational>(SafeRational(10), SafeRational(20)));

    auto range = rangeOn(clip, opacity, 50, 0.2, 60, 0.8);
    action->addParameterRange(*range);
    EXPECT_EQ(action->parameterTimeRange(), Range<RationalTime>(50, 10));
    EXPECT_EQ(action->numParameterRanges(), 1);

    action->removeParameterRange(*range);
    EXPECT_EQ(action->numParameterRanges(), 0);
    // Removing the last range keeps the span it had; the action does not go back to the 40 + 20 it
    // was created with.
    EXPECT_EQ(action->parameterTimeRange(), Range<RationalTime>(50, 10));

    auto fromClipTime =
        CenterAction::createWithParametricRange(clip, Range<SafeRational>(SafeRational(5), SafeRational(10)));
    // Clip time 5 plus the offset of 30 gives parameter time 35; the duration stays 10.
    EXPECT_EQ(fromClipTime->parameterTimeRange(), Range<RationalTime>(35, 10));
}

TEST_F(ActionTestFixture, RangesMustShareTheSpanAndEqualOnesAreKeptOnce) {
    auto action = newAction();
    auto first = rangeOn(clip, opacity, 50, 0.2, 60, 0.8);
    action->addParameterRange(*first);
    action->addParameterRange(*first);
    EXPECT_EQ(action->numParameterRanges(), 1);
    // The action holds its own copy of the range, so the caller's object is not the one to look at
    // or change afterwards.
    EXPECT_NE(action->parameterRanges()->front().get(), first.get());

    auto scale = std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(clip->scale()->at(0));
    // This range runs from 55 to 60 while the action covers 50 to 60; addParameterRange refuses it
    // and leaves the count at 1.
    auto elsewhere = rangeOn(clip, scale, 55, 1, 60, 2);
    try {
        action->addParameterRange(*elsewhere);
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "trying to add param range that doesn't match the action");
    }
    EXPECT_EQ(action->numParameterRanges(), 1);
    auto same = rangeOn(clip, scale, 50, 1, 60, 2);
    action->addParameterRange(*same);
    EXPECT_EQ(action->numParameterRanges(), 2);
    EXPECT_TRUE(action->hasParameterRangeForParameterAndTimeRange(scale, Range<RationalTime>(50, 10)));
    // The query needs the exact start and duration: 11 instead of 10 finds nothing.
    EXPECT_FALSE(action->hasParameterRangeForParameterAndTimeRange(scale, Range<RationalTime>(50, 11)));
}

TEST_F(ActionTestFixture, RangeChangesReachTheActionsObservers) {
    auto action = newAction();
    action->addParameterRange(*rangeOn(clip, opacity, 50, 0.2, 60, 0.8));
    CountingObserver observer;
    action->attach(&observer);
    opacity->changeKeyFrame(RationalTime(60), 0.5);
    EXPECT_EQ(observer.calls, 1);
    // Moving the right keyframe to 70 stretches the range to 50 + 20 and notifies once, although
    // both a keyframe and the action's time change.
    opacity->moveKeyFrame(RationalTime(60), RationalTime(70));
    EXPECT_EQ(observer.calls, 2);
    EXPECT_EQ(action->parameterTimeRange(), Range<RationalTime>(50, 20));
    action->setParameterTimeRange(Range<RationalTime>(0, 5));
    EXPECT_EQ(observer.calls, 3);
    // The observer is a local declared after the action, so it is destroyed first; it has to be
    // detached while its address is still valid.
    action->detach(&observer);
}

TEST_F(ActionTestFixture, RemovingAnEffectDropsItsRangesAndKeepsTheRestReversed) {
    auto glow = addEffect(project, clip);
    auto radius = doubleParam(*glow, "radius");
    auto intensity = doubleParam(*glow, "intensity");
    auto scale = std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(clip->scale()->at(0));
    auto action = newAction();
    action->addParameterRange(*rangeOn(clip, opacity, 50, 0.2, 60, 0.8));
    action->addParameterRange(
        *rangeOn(std::shared_ptr<VtMediaLib::Effect const>(glow), radius, 50, 1, 60, 4));
    action->addParameterRange(*rangeOn(clip, scale, 50, 1, 60, 2));
    CountingObserver observer;
    action->attach(&observer);

    // A change of the clip that leaves its effects as they are drops nothing.
    addEffect(project, clip, "Sepia");
    EXPECT_EQ(action->numParameterRanges(), 3);
    auto sepia = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->effectAtIndex(1);
    // Adding Sepia may itself have notified the observer, so the later checks count from this
    // value.
    int const before = observer.calls;
    removeEffect(project, clip, sepia);
    EXPECT_EQ(action->numParameterRanges(), 3);
    // No range is on Sepia, so its removal neither drops a range nor notifies.
    EXPECT_EQ(observer.calls, before);

    removeEffect(project, clip, glow);
    ASSERT_EQ(action->numParameterRanges(), 2);
    // The ranges were added as opacity, radius, scale. Dropping radius leaves scale before
    // opacity, because the kept ranges come out in reverse order.
    EXPECT_EQ(action->parameterRanges()->front()->parameter(), scale);
    EXPECT_EQ(action->parameterRanges()->back()->parameter(), opacity);
    EXPECT_EQ(observer.calls, before + 1);
    (void)intensity;
    action->detach(&observer);
}

TEST_F(ActionTestFixture, SetParametricMovesRangesToTheNewClip) {
    auto other = movie(project, 200);
    auto glow = addEffect(project, clip);
    auto action = newAction();
    action->addParameterRange(*rangeOn(clip, opacity, 50, 0.2, 60, 0.8));
    action->addParameterRange(*rangeOn(std::shared_ptr<VtMediaLib::Effect const>(glow),
                                       doubleParam(*glow, "radius"), 50, 1, 60, 4));

    // Working on a clone leaves the original with its ranges on clip and glow for the second half.
    std::shared_ptr<Action> keepEffects(action->clone());
    // This call moves the range whose owner was the old clip and leaves the effect's range on
    // glow; setParametric below moves both to the new clip.
    keepEffects->setParametricButDoNotUpdateParameterRangesOnDifferentParametric(other);
    EXPECT_EQ(keepEffects->parametric(), other);
    EXPECT_EQ(keepEffects->parameterRanges()->front()->parametric(),
              static_cast<VtMediaLib::Parametric const*>(other.get()));
    EXPECT_EQ(keepEffects->parameterRanges()->back()->parametric(),
              static_cast<VtMediaLib::Parametric const*>(glow.get()));

    action->setParametric(other);
    auto const moved = action->parameterRanges();
    for (auto const& range : *moved)
        EXPECT_EQ(range->parametric(), static_cast<VtMediaLib::Parametric const*>(other.get()));
}

TEST_F(ActionTestFixture, EditedRangesDropTheDescription) {
    auto action = newAction();
    ActionDescription description;
    description.addParameterRange(
        ActionDescription::RangeDescription("opacity", OrigToModified(), SetTransform(), 0.8));
    action->addParameterRange(*rangeOn(clip, opacity, 50, 0.2, 60, 0.8));
    action->setSourceActionDescription(description);
    EXPECT_EQ(action->sourceActionDescription(), description);

    auto xml = [&action] {
        std::ostringstream out;
        VtMediaLib::XMLOptions options(out);
        action->toXML(options, 0, "");
        return out.str();
    };
    // The time range is written as start and duration, each as a fraction: 50 to 60 becomes
    // (50/1,10/1).
    EXPECT_NE(xml().find("timeRange=\"(50/1,10/1)\" desc=\"(center ((opacity o2m  none 0.8) ))\""),
              std::string::npos)
        << xml();
    EXPECT_NE(xml().find("<ParameterRanges>"), std::string::npos);

    // The description asks for 0.8, so a right value of 0.7 makes the action report the bare type.
    // The stored description is not erased: putting 0.8 back makes it appear again below.
    opacity->changeKeyFrame(RationalTime(60), 0.7);
    EXPECT_EQ(action->sourceActionDescription(), ActionDescription());
    EXPECT_NE(xml().find("desc=\"(center ())\""), std::string::npos) << xml();
    EXPECT_FALSE(action->isRefreshableForParameterWithName("opacity"));
    opacity->changeKeyFrame(RationalTime(60), 0.8);
    EXPECT_EQ(action->sourceActionDescription(), description);
}

TEST_F(ActionTestFixture, EffectRangesKeepAPrefixedDescription) {
    auto glow = addEffect(project, clip);
    auto action = newAction();
    ActionDescription description;
    description.addParameterRange(
        ActionDescription::RangeDescription("Glow:radius", OrigToModified(), "(* x 2)"));
    // The right value 2 is what (* x 2) gives for the left value 1, so range and description
    // agree, and the prefix Glow names the effect that owns the parameter.
    action->addParameterRange(*rangeOn(std::shared_ptr<VtMediaLib::Effect const>(glow),
                                       doubleParam(*glow, "radius"), 50, 1, 60, 2));
    action->setSourceActionDescription(description);
    EXPECT_EQ(action->sourceActionDescription(), description);
    EXPECT_TRUE(action->isRefreshableForParameterWithName("Glow:radius"));
}

TEST_F(ActionTestFixture, CloneActionForACopiedClipWithTwoEffectsOfOneName) {
    auto first = addEffect(project, clip);
    // Both effects are named Glow, so the name cannot tell them apart. The different right values,
    // 2 and 4, let the checks see that the first effect's range lands on the copy's first effect
    // and the second's on its second.
    auto second = addEffect(project, clip);
    auto action = newAction();
    action->addParameterRange(*rangeOn(std::shared_ptr<VtMediaLib::Effect const>(first),
                                       doubleParam(*first, "radius"), 50, 1, 60, 2));
    action->addParameterRange(*rangeOn(std::shared_ptr<VtMediaLib::Effect const>(second),
                                       doubleParam(*second, "radius"), 50, 3, 60, 4));
    action->addParameterRange(*rangeOn(clip, opacity, 50, 0.2, 60, 0.8));

    std::shared_ptr<VtMediaLib::Media const> copy = VtMediaLib::TrackMediaOps::sharedCopy(*clip);
    auto copied = action->createCloneAction(clip.get(), copy);
    auto copyEffects = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(copy)->allEffects();
    ASSERT_EQ(copyEffects.size(), 2u);
    ASSERT_EQ(copied->numParameterRanges(), 3);
    EXPECT_EQ(copied->parametric(), copy);
    int onFirst = 0, onSecond = 0, onClip = 0;
    auto const ranges = copied->parameterRanges();
    for (auto const& range : *ranges) {
        if (range->parametric() == static_cast<VtMediaLib::Parametric const*>(copyEffects[0].get())) {
            ++onFirst;
            EXPECT_EQ(range->rightValue(), 2);
        } else if (range->parametric() == static_cast<VtMediaLib::Parametric const*>(copyEffects[1].get())) {
            ++onSecond;
            EXPECT_EQ(range->rightValue(), 4);
        } else if (range->parametric() == static_cast<VtMediaLib::Parametric const*>(copy.get())) {
            ++onClip;
            // The range has to use the copy's own opacity, not the one of the source clip.
            EXPECT_EQ(range->parameter(), doubleParam(*copy, "opacity"));
        }
        EXPECT_TRUE(range->areKeyframesOnParameter());
    }
    EXPECT_EQ(onFirst, 1);
    EXPECT_EQ(onSecond, 1);
    EXPECT_EQ(onClip, 1);
    EXPECT_EQ(copied->parameterTimeRange(), action->parameterTimeRange());
}

TEST_F(ActionTestFixture, CloneActionWithoutCounterpartFails) {
    auto glow = addEffect(project, clip);
    auto action = newAction();
    action->addParameterRange(*rangeOn(std::shared_ptr<VtMediaLib::Effect const>(glow),
                                       doubleParam(*glow, "radius"), 50, 1, 60, 2));
    // No effect is added to this clip, so the range on glow finds no counterpart and
    // createCloneAction throws.
    auto other = movie(project, 300);
    try {
        action->createCloneAction(clip.get(), other);
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "unable to find cloned actions parameter");
    }
}

} // namespace

// The value enforcer on a real movie clip's opacity: actions filed in a real bin, their keyframes on
// the parameter, and the edits a user makes to the keyframes.
#include "actionlib/ValueEnforcer.h"

#include "ActionTestSupport.h"
#include "actionlib/ActionBinImpl.h"
#include "actionlib/CommandZuExecutor.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/timeline/Track.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ZuMediaLib;
using namespace ActionTest;
using VtMediaLib::KeyFrame;
using VtMediaLib::RationalTime;

namespace {

// The enforcer only hands its executor on; counting its calls shows that no enforcement runs a command.
struct CountingExecutor : CommandZuExecutor {
    // Reports success without running the command. An enforcement sent this way would raise the
    // count and also leave its keyframe unmoved.
    bool zuUpdate(std::shared_ptr<ZuUpdateCommand>) override {
        ++calls;
        return true;
    }
    int calls = 0;
};

// Fixture with one movie clip, its opacity parameter, and an enforcer created on a bin that starts
// out empty. The tests file actions in the bin and edit opacity directly, then read the
// neighbouring keyframes to see what the enforcer did in answer.
class ValueEnforcerTest : public testing::Test {
protected:
    void SetUp() override {
        clip = movie(project, 0);
        opacity = clip->opacity();
    }

    // An action of the clip with one opacity range over [left, right], filed in the bin.
    std::shared_ptr<CenterAction> fileAction(long long left, double leftValue, long long right,
                                             double rightValue, bool forward = true) {
        std::shared_ptr<CenterAction> action = CenterAction::create(clip);
        // The range goes into the action before the action goes into the bin, so the enforcer
        // meets an action that is already complete. The test of ranges added later covers the
        // other order.
        action->addParameterRange(*opacityRange(left, leftValue, right, rightValue, forward));
        bin->addAction(clip, action);
        return action;
    }
    std::shared_ptr<TwoKeyframeParameterRange> opacityRange(long long left, double leftValue, long long right,
                                                            double rightValue, bool forward = true) {
        // The backward case is built by hand because it needs ModifiedToOrig as its direction. Its
        // two keyframes are made with the parameter's own project mutex.
        if (forward)
            return rangeOn(clip, opacity, left, leftValue, right, rightValue);
        auto l = std::make_shared<KeyFrame<double>>(opacity->projectMutex(), RationalTime(left), leftValue,
                                                    RationalTime(0));
        auto r = std::make_shared<KeyFrame<double>>(opacity->projectMutex(), RationalTime(right), rightValue,
                                                    RationalTime(0));
        std::shared_ptr<TwoKeyframeParameterRange> range =
            ParameterRange::create(VtMediaLib::ParametricHolder(clip), opacity, l, r, ModifiedToOrig());
        // Puts the two keyframes on the opacity parameter itself. Without this step a later
        // changeKeyFrame at either end would have no keyframe of the range to change.
        range->addRangesKeyframes(opacity, nullptr, nullptr);
        return range;
    }
    void keyframe(long long t, double value) {
        opacity->addKeyFrame(RationalTime(t), value, RationalTime(0));
    }
    // Reads the stored value of a keyframe and does not interpolate, so there must be a keyframe
    // exactly at t.
    double at(long long t) const { return opacity->keyframeAtTime(RationalTime(t))->value(); }

    VtTest::RealKindsProject project;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    std::shared_ptr<VtMediaLib::InterpolatingParam<double>> opacity;
    // Members are initialised in the order they are declared, so the executor and the bin must
    // stay above the enforcer that is created from them.
    std::shared_ptr<CountingExecutor> executor = std::make_shared<CountingExecutor>();
    std::shared_ptr<ActionBinImpl> bin = ActionBinImpl::create();
    std::unique_ptr<ValueEnforcer> enforcer = ValueEnforcer::create(executor, bin);
};

TEST_F(ValueEnforcerTest, ForwardRangeCarriesItsEndValueToTheNextKeyframe) {
    keyframe(240, 1.0);
    fileAction(60, 0.2, 150, 0.8);
    EXPECT_EQ(enforcer->numActions(), 1);
    // The end goes from 0.8 to 0.5, and the next keyframe, at 240, follows from 1.0 to 0.5. The
    // range's start at 60 keeps 0.2.
    opacity->changeKeyFrame(RationalTime(150), 0.5);
    EXPECT_DOUBLE_EQ(at(240), 0.5);
    EXPECT_DOUBLE_EQ(at(60), 0.2);
    EXPECT_EQ(executor->calls, 0);
}

TEST_F(ValueEnforcerTest, KeyframeSharedWithTheNextActionIsLeftAlone) {
    keyframe(240, 1.0);
    fileAction(60, 0.2, 150, 0.8);
    std::shared_ptr<CenterAction> next = CenterAction::create(clip);
    auto scale = std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(clip->scale()->at(0));
    // The second action animates scale, not opacity, yet begins at 150 where the first one ends.
    // Meeting at that time is enough to stop the carry.
    next->addParameterRange(*rangeOn(clip, scale, 150, 1.0, 200, 2.0));
    bin->addAction(clip, next);

    opacity->changeKeyFrame(RationalTime(150), 0.5);
    EXPECT_DOUBLE_EQ(at(240), 1.0);
}

TEST_F(ValueEnforcerTest, BackwardRangeCarriesItsStartValueToThePreviousKeyframe) {
    keyframe(40, 1.0);
    keyframe(240, 0.7);
    fileAction(90, 0.3, 150, 0.9, false);
    // A backward range works the other way round: the edited start at 90 passes 0.25 on to the
    // keyframe at 40, while the one after the range, at 240, stays at 0.7.
    opacity->changeKeyFrame(RationalTime(90), 0.25);
    EXPECT_DOUBLE_EQ(at(40), 0.25);
    EXPECT_DOUBLE_EQ(at(240), 0.7);
}

TEST_F(ValueEnforcerTest, NoKeyframeBeyondTheRangeChangesNothing) {
    // Only the ranges' own keyframes on the parameter.
    while (opacity->numKeyFrames() > 0)
        opacity->removeKeyFrame(opacity->firstKeyFrameTime());
    fileAction(60, 0.2, 150, 0.8);
    // Nothing follows 150, so there is no keyframe to carry the value to. The edit itself stands,
    // and the count below shows that none was created.
    opacity->changeKeyFrame(RationalTime(150), 0.5);
    EXPECT_DOUBLE_EQ(at(60), 0.2);
    EXPECT_DOUBLE_EQ(at(150), 0.5);
    EXPECT_EQ(opacity->numKeyFrames(), 2);

    bin->removeAction(bin->mediasActions(clip)->front());
    // Taking the action out of the bin leaves its keyframes on the parameter, so they are removed
    // here to give the backward half the same bare start.
    opacity->removeKeyFrame(RationalTime(60));
    opacity->removeKeyFrame(RationalTime(150));
    fileAction(90, 0.3, 150, 0.9, false);
    opacity->changeKeyFrame(RationalTime(90), 0.25);
    EXPECT_DOUBLE_EQ(at(90), 0.25);
    EXPECT_DOUBLE_EQ(at(150), 0.9);
    EXPECT_EQ(opacity->numKeyFrames(), 2);
}

TEST_F(ValueEnforcerTest, NanEndValueIsReplacedOnTheNextKeyframe) {
    // NaN compares unequal to every number, itself included, so this covers an old value that no
    // ordinary comparison can match. The carried 0.6 must still replace it.
    keyframe(240, std::nan(""));
    fileAction(60, 0.2, 150, 0.8);
    opacity->changeKeyFrame(RationalTime(150), 0.6);
    EXPECT_DOUBLE_EQ(at(240), 0.6);
}

TEST_F(ValueEnforcerTest, RemovedActionsEndTakesThePreviousKeyframesValue) {
    keyframe(240, 1.0);
    auto action = fileAction(60, 0.2, 150, 0.8);
    // The removed action's end at 150 drops from 0.8 to 0.2, the value of the keyframe before it
    // at 60. The keyframe at 240 lies outside the range and keeps 1.0.
    bin->removeAction(action);
    EXPECT_EQ(enforcer->numActions(), 0);
    EXPECT_DOUBLE_EQ(at(150), 0.2);
    EXPECT_DOUBLE_EQ(at(240), 1.0);

    // Once gone, its ranges are no longer watched.
    opacity->changeKeyFrame(RationalTime(60), 0.4);
    EXPECT_DOUBLE_EQ(at(150), 0.2);
}

TEST_F(ValueEnforcerTest, RemovedActionOfAClipOffItsTrackChangesNothing) {
    auto action = fileAction(60, 0.2, 150, 0.8);
    // The parent track is fetched while the clip is still on it, since removeMedia needs it as an
    // argument.
    auto const track = clip->parentTrack().lock();
    ASSERT_TRUE(track);
    project.edit([&](VtMediaLib::CommandHandler& h) { h.removeMedia(track, clip); });
    bin->removeAction(action);
    // On a clip still on its track the removal would have set this to 0.2, as in the test of a
    // removed action's end.
    EXPECT_DOUBLE_EQ(at(150), 0.8);
}

TEST_F(ValueEnforcerTest, ActionAddedAndRemovedInOneCommandLeavesNoListeners) {
    keyframe(240, 1.0);
    {
        // The delay lives until the end of the inner block, so both the adding and the removing
        // fall within it. The checks come after the block, once it is gone.
        VtMediaLib::NotifyDelay delay;
        auto action = fileAction(60, 0.2, 150, 0.8);
        bin->removeAction(action);
    }
    EXPECT_EQ(enforcer->numActions(), 0);
    // The end keeps 0.8 and is not reset to 0.2, unlike after a removal that stands on its own.
    EXPECT_DOUBLE_EQ(at(150), 0.8);
    opacity->changeKeyFrame(RationalTime(150), 0.5);
    EXPECT_DOUBLE_EQ(at(240), 1.0);
}

TEST_F(ValueEnforcerTest, RangesAddedToAndRemovedFromAnActionAreFollowed) {
    keyframe(240, 1.0);
    std::shared_ptr<CenterAction> action = CenterAction::create(clip);
    // The action is filed without ranges and is counted all the same.
    bin->addAction(clip, action);
    EXPECT_EQ(enforcer->numActions(), 1);

    action->addParameterRange(*opacityRange(60, 0.2, 150, 0.8));
    // The range arrived after the action was filed, and its end is followed as if it had been
    // there from the start: 240 goes from 1.0 to 0.5.
    opacity->changeKeyFrame(RationalTime(150), 0.5);
    EXPECT_DOUBLE_EQ(at(240), 0.5);

    auto const held = action->parameterRanges()->front();
    action->removeParameterRange(*held);
    EXPECT_DOUBLE_EQ(at(240), 0.5);
    // An action tells of its range list with its next change; the listeners catch up then.
    action->setParameterTimeRange(action->parameterTimeRange());
    EXPECT_DOUBLE_EQ(at(240), 0.5);
    // The end moves to 0.9 while 240 stays at 0.5, which shows that the range taken out is no
    // longer followed.
    opacity->changeKeyFrame(RationalTime(150), 0.9);
    EXPECT_DOUBLE_EQ(at(240), 0.5);
}

} // namespace

// Keyframe commands made with the parameter's owner and a time in the owner's time, as the editor and
// the zoom-and-pan steps make them: the owner converts time and lead-in when the step runs (a clip at
// twice its speed halves them and counts from its media start; a track, the timeline or an
// interpolating parameter pass them through), undo finds the keyframe through the owner again, and a
// refusal names the converted time and leaves the document as it was, also half-way through a
// compound step.
#include "KeyFrameCmdTestSupport.h"
#include "medialib/commands/MultiCommand.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/ParametricHolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace VtMediaLib;
using namespace VtKeyFrameTest;
using VtTest::Change;
using VtTest::RoundTripChecks;

namespace {

using Opacity = InterpolatingParam<double>;

// A movie clip at 300..360 showing its file from tick 30, then stretched to twice its length.
struct StretchedClip : ::testing::Test {
    StretchedClip() {
        scene.edit(
            [&](CommandHandler& h) { h.stretch(scene.track(ClipKind::Video, 0), clip, SafeRational(2)); });
        scene.watch(opacity);
    }

    Scene scene;
    std::shared_ptr<Media> const clip = scene.clip(ClipKind::Video);
    std::shared_ptr<Opacity const> const opacity = scene.video()->opacity();
};

TEST_F(StretchedClip, AddConvertsTimeAndLeadInThroughTheClip) {
    ASSERT_EQ(clip->rationalScalar(), SafeRational(2));
    ASSERT_EQ(clip->rationalMediaRange().start(), SafeRational(30));
    auto const command = AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20), 0.5, 10);
    std::shared_ptr<KeyFrame<double> const> added;
    RoundTripChecks checks;
    checks.afterExecute = [&] {
        added = opacity->keyframeAtTime(40);
        EXPECT_EQ(added->leadInLength(), RationalTime(5));
        EXPECT_EQ(added->value(), 0.5);
    };
    checks.afterUndo = [&](int) {
        EXPECT_FALSE(opacity->hasKeyFrameAtTime(40));
        EXPECT_EQ(command->keyFrame().get(), added.get());
    };
    checks.afterRedo = [&](int) { EXPECT_EQ(opacity->keyframeAtTime(40).get(), added.get()); };
    VtTest::roundTrip(scene, command, Change::Required, checks);
}

// The owner's timing is read when the step runs, not when it is made.
TEST(KeyFrameCmdOwner, AddConvertsWithTheClipAsItIsWhenTheStepRuns) {
    Scene scene;
    auto const clip = scene.clip(ClipKind::Video);
    auto const opacity = scene.video()->opacity();
    auto const command = AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20), 0.5, 10);
    scene.edit([&](CommandHandler& h) { h.stretch(scene.track(ClipKind::Video, 0), clip, SafeRational(2)); });
    ASSERT_TRUE(scene.execute(command));
    EXPECT_EQ(opacity->keyframeAtTime(40)->leadInLength(), RationalTime(5));
}

TEST_F(StretchedClip, RemoveFindsTheKeyFrameThroughTheClipAndUndoPutsItBack) {
    scene.execute(AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20), 0.5, 10));
    auto const standing = opacity->keyframeAtTime(40);
    auto const command = RemoveParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20));
    RoundTripChecks checks;
    checks.afterExecute = [&] { EXPECT_EQ(command->keyFrame().get(), standing.get()); };
    checks.afterUndo = [&](int) {
        EXPECT_EQ(opacity->keyframeAtTime(40).get(), standing.get());
        EXPECT_EQ(standing->leadInLength(), RationalTime(5));
    };
    checks.afterRedo = [&](int) { EXPECT_FALSE(opacity->hasKeyFrameAtTime(40)); };
    VtTest::roundTrip(scene, command, Change::Required, checks);
}

TEST_F(StretchedClip, ChangeThroughTheClipHolderKeepsTheKeyFrame) {
    scene.execute(AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20), 0.5, 10));
    auto const standing = opacity->keyframeAtTime(40);
    auto const command =
        ChangeParameterKeyFrameCmd<Opacity>::create(ParametricHolder(clip), opacity, SafeRational(20), 0.9);
    RoundTripChecks checks;
    checks.afterExecute = [&] {
        EXPECT_EQ(standing->value(), 0.9);
        EXPECT_EQ(command->oldValue(), 0.5);
    };
    checks.afterUndo = [&](int) {
        EXPECT_EQ(opacity->keyframeAtTime(40).get(), standing.get());
        EXPECT_EQ(standing->value(), 0.5);
    };
    VtTest::roundTrip(scene, command, Change::Required, checks);
}

// An owner time between keyframes is never rounded to a near one; the message names the time the
// parameter was asked for.
TEST_F(StretchedClip, StepsAtAnOwnerTimeWithoutKeyFrameAreRefusedWithTheConvertedTime) {
    scene.execute(AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20), 0.5, 10));
    std::string const refusal = "Invalid KeyFrame operation at time 41/1";
    VtTest::expectRefusal(scene, RemoveParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(22)),
                          refusal);
    VtTest::expectRefusal(
        scene,
        ChangeParameterKeyFrameCmd<Opacity>::create(ParametricHolder(clip), opacity, SafeRational(22), 0.1),
        refusal);
    // A lead-in of 10 owner ticks (5 of the clip's) from 41 reaches back past the keyframe at 40.
    VtTest::expectRefusal(
        scene, AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(22), 0.1, 10), refusal);
}

// Made the owner's way but without an owner (an empty pointer or holder), a step takes its times as
// the parameter's own, and does not edit the keyframe at time 0 instead.
TEST(KeyFrameCmdOwner, WithoutAnOwnerTheTimesAreTheParametersOwn) {
    Scene scene;
    std::shared_ptr<Opacity const> const opacity = scene.video()->opacity();
    scene.watch(opacity);
    std::shared_ptr<Parametric const> const none;

    VtTest::RoundTripChecks added;
    added.afterExecute = [&] { EXPECT_EQ(opacity->keyframeAtTime(30)->leadInLength(), RationalTime(5)); };
    VtTest::roundTrip(scene,
                      AddParameterKeyFrameCmd<Opacity>::create(none, opacity, SafeRational(30), 0.5, 5),
                      Change::Required, added);
    auto const standing = opacity->keyframeAtTime(30);

    VtTest::RoundTripChecks changed;
    changed.afterExecute = [&] { EXPECT_EQ(standing->value(), 0.9); };
    VtTest::roundTrip(
        scene,
        ChangeParameterKeyFrameCmd<Opacity>::create(ParametricHolder(), opacity, SafeRational(30), 0.9),
        Change::Required, changed);

    VtTest::RoundTripChecks removed;
    removed.afterExecute = [&] { EXPECT_FALSE(opacity->hasKeyFrameAtTime(30)); };
    removed.afterUndo = [&](int) { EXPECT_EQ(opacity->keyframeAtTime(30).get(), standing.get()); };
    VtTest::roundTrip(scene, RemoveParameterKeyFrameCmd<Opacity>::create(none, opacity, SafeRational(30)),
                      Change::Required, removed);
}

// The step keeps its own copy of a text: what the caller does with its string afterwards does not
// reach the marker the step adds.
TEST(KeyFrameCmdOwner, AMarkerTextIsTheStepsOwnCopy) {
    Scene scene;
    std::shared_ptr<LeftParameter<std::string> const> const markers = scene.timeline()->markerParam();
    std::string text = "Introduction";
    auto const command = AddParameterKeyFrameCmd<LeftParameter<std::string>>::create(
        scene.timeline(), markers, SafeRational(20), text, 0);
    text = "changed";
    ASSERT_TRUE(scene.execute(command));
    EXPECT_EQ(markers->keyframeAtTime(20)->value(), "Introduction");
}

// Owners that pass their time through: the keyframe lands at the owner's time with the owner's lead-in.
template <class P>
void expectAddLandsAtTheOwnersTime(Scene& scene, std::shared_ptr<Parametric const> owner,
                                   std::shared_ptr<P const> param) {
    scene.watch(param);
    auto const command = AddParameterKeyFrameCmd<P>::create(std::move(owner), param, SafeRational(20),
                                                            ValuesOf<P>::first(), 10);
    RoundTripChecks checks;
    checks.afterExecute = [&] { EXPECT_EQ(param->keyframeAtTime(20)->leadInLength(), RationalTime(10)); };
    checks.afterUndo = [&](int) { EXPECT_FALSE(param->hasKeyFrameAtTime(20)); };
    VtTest::roundTrip(scene, command, Change::Required, checks);
}

TEST(KeyFrameCmdOwner, TheTimelinePassesItsTimeThroughToItsMarkers) {
    Scene scene;
    expectAddLandsAtTheOwnersTime<LeftParameter<std::string>>(scene, scene.timeline(),
                                                              scene.timeline()->markerParam());
}

TEST(KeyFrameCmdOwner, AnAudioTrackPassesItsTimeThroughToItsPosition) {
    Scene scene;
    expectAddLandsAtTheOwnersTime<InterpolatingParam<AudioPosition>>(scene, scene.audioTrack(),
                                                                     scene.audioTrack()->paramPosition());
}

TEST(KeyFrameCmdOwner, AnInterpolatingParameterPassesItsTimeThroughToItsInterpolators) {
    Scene scene;
    auto const opacity = scene.video()->opacity();
    expectAddLandsAtTheOwnersTime<Parameter<std::shared_ptr<Interpolater<double>>>>(
        scene, opacity, opacity->interpolaterParam());
}

// A compound step that replaces a keyframe through its owner, as the zoom-and-pan steps do: remove
// what stands, then add the new one.
class ReplaceKeyFrame : public MultiCommand {
public:
    ReplaceKeyFrame(std::shared_ptr<Media const> clip, std::shared_ptr<Opacity const> opacity,
                    long long leadIn)
        : m_clip(std::move(clip)), m_opacity(std::move(opacity)), m_leadIn(leadIn) {}
    std::string description() const override { return std::string(); }
    ReplaceKeyFrame* clone() const override { return new ReplaceKeyFrame(*this); }
    void xmlName(XMLOptions& options) const override { options << "ReplaceKeyFrame"; }
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

protected:
    void executeCommands(CommandHandler const*) override {
        execute(RemoveParameterKeyFrameCmd<Opacity>::create(m_clip, m_opacity, SafeRational(20)));
        execute(
            AddParameterKeyFrameCmd<Opacity>::create(m_clip, m_opacity, SafeRational(20), 0.25, m_leadIn));
    }

private:
    std::shared_ptr<Media const> m_clip;
    std::shared_ptr<Opacity const> m_opacity;
    long long m_leadIn;
};

TEST_F(StretchedClip, ACompoundReplacementUndoesToTheKeyFrameThatStood) {
    scene.execute(AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20), 0.5, 10));
    auto const standing = opacity->keyframeAtTime(40);
    RoundTripChecks checks;
    checks.afterExecute = [&] { EXPECT_EQ(opacity->keyframeAtTime(40)->value(), 0.25); };
    checks.afterUndo = [&](int) { EXPECT_EQ(opacity->keyframeAtTime(40).get(), standing.get()); };
    VtTest::roundTrip(scene, std::make_shared<ReplaceKeyFrame>(clip, opacity, 0), Change::Required, checks);
}

// The new lead-in reaches back past the keyframe at the clip's first tick: the removal already made
// is undone, and the keyframe that stood is back.
TEST_F(StretchedClip, ACompoundReplacementRefusedHalfWayLeavesTheDocumentAsItWas) {
    scene.execute(AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(0), 0.75, 0));
    scene.execute(AddParameterKeyFrameCmd<Opacity>::create(clip, opacity, SafeRational(20), 0.5, 10));
    auto const standing = opacity->keyframeAtTime(40);
    VtTest::expectRefusal(scene, std::make_shared<ReplaceKeyFrame>(clip, opacity, 30),
                          "Invalid KeyFrame operation at time 40/1");
    EXPECT_EQ(opacity->keyframeAtTime(40).get(), standing.get());
}

} // namespace

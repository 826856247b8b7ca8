// Changing animated values in a project with actions: the keyframe-adding rules (snapping to an
// action's end, moving a whole animation, holding stretches), the cascade over every keyframe, vector
// deltas, and the refusals; each change undone and redone back to the very document.
#include "actionlib/commands/ZuChangeParameterCmd.h"

#include "RoundTrip.h"
#include "ZuProjectSupport.h"
#include "actionlib/ZuException.h"
#include "actionlib/commands/CommandListCmd.h"
#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

using namespace ZuMediaLib;
using namespace ZuTest;
using VtMediaLib::ParametricHolder;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

namespace {

// Fixture around one movie clip and the x component of its translation, whose first keyframe is
// set to 10. Tests prepare further keyframes through p.edit, build a command, and send it through
// roundTrip, which leaves the change applied, so the values read afterwards are the new ones.
class ZuChangeParameterCmdTest : public ::testing::Test {
protected:
    ZuChangeParameterCmdTest() {
        x = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(clip)->translation()->at(0);
        // The parameter's own keyframe holds 10 from the start.
        p.edit([&](InternalZuProject& zu) {
            zu.changeParameterKeyFrame<DoubleParam>(std::shared_ptr<DoubleParam const>(x),
                                                    x->firstKeyFrameTime(), 10.0);
        });
    }

    // Takes a time counted in the clip and lets the clip translate it. The tests that call
    // x->valueAtTime directly pass the parameter's own keyframe times instead, and the two must
    // not be mixed.
    double at(long long clipTime) const { return clip->parameterValueAtTime(x, SafeRational(clipTime)); }
    void keyframeAt(long long clipTime, double value) {
        p.edit([&](InternalZuProject& zu) {
            zu.addParameterKeyFrame<DoubleParam>(clip, x, SafeRational(clipTime), value, 0);
        });
    }

    // The project must be declared before the clip, whose initialiser already uses it. The
    // parameter x is filled in by the constructor's body, once the clip exists.
    ZuKinds p;
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0);
    std::shared_ptr<VtMediaLib::InterpolatingParam<double> const> x;
};

} // namespace

TEST_F(ZuChangeParameterCmdTest, EditingInsideAnAnimationMovesItAsAUnit) {
    // 10 to 20 over [10, 30], held at 20 up to a keyframe at 60.
    p.addAction(clip, p.zu->actionBin(), describe(x->ident(), "20"), 10, 20);
    // Equal values at 30 and 60 make the stretch between them a held one, which should move along
    // with the animation.
    keyframeAt(60, 20);
    ASSERT_DOUBLE_EQ(at(10), 10);
    ASSERT_DOUBLE_EQ(at(30), 20);
    double const middle = at(20);
    // The value asked for lies 10 above the present one at time 20, the middle of the animation.
    // No keyframe is there, so the whole animation shifts by 10: its start goes from 10 to 20, its
    // end and the held keyframe at 60 from 20 to 30. The stretch held before the action rises from
    // 10 to 20 too.
    auto command = KeyframeAddingZuChangeParameterCmd::create(p.zu->actionBin(), ParametricHolder(clip), x,
                                                              SafeRational(20), middle + 10);
    VtTest::roundTrip(p, p.wrap(command));
    EXPECT_DOUBLE_EQ(at(0), 20);
    EXPECT_DOUBLE_EQ(at(10), 20);
    EXPECT_DOUBLE_EQ(at(30), 30);
    EXPECT_DOUBLE_EQ(at(60), 30);
}

TEST_F(ZuChangeParameterCmdTest, AMomentJustBeforeAnActionsEndIsItsEnd) {
    p.addAction(clip, p.zu->actionBin(), describe(x->ident(), "20"), 10, 20);
    // 59/2 is 29.5, half a tick before the action's end at 30. The edit is taken as one of that
    // end, so 30 gets the full 40 and the start stays at 10, whereas an edit well inside the
    // animation would have moved both.
    auto command = KeyframeAddingZuChangeParameterCmd::create(p.zu->actionBin(), ParametricHolder(clip), x,
                                                              SafeRational(59, 2), 40);
    VtTest::roundTrip(p, p.wrap(command));
    // The right-keyframe edit: only the action's end changes.
    EXPECT_DOUBLE_EQ(at(30), 40);
    EXPECT_DOUBLE_EQ(at(10), 10);
}

TEST_F(ZuChangeParameterCmdTest, EditingInAHeldStretchBeforeAnyActionSetsTheKeyframeBefore) {
    keyframeAt(60, 30);
    // Time 20 lies between the first keyframe, with 10, and the one at 60, with 30, and no action
    // is present. The 50 therefore goes to the earlier keyframe.
    auto command = KeyframeAddingZuChangeParameterCmd::create(p.zu->actionBin(), ParametricHolder(clip), x,
                                                              SafeRational(20), 50);
    VtTest::roundTrip(p, p.wrap(command));
    // The first keyframe takes the value; the second keeps its own.
    EXPECT_DOUBLE_EQ(x->valueAtTime(x->firstKeyFrameTime()), 50);
    EXPECT_DOUBLE_EQ(at(60), 30);
}

TEST_F(ZuChangeParameterCmdTest, ACascadeShiftsEveryKeyframeAlike) {
    keyframeAt(60, 30);
    keyframeAt(80, 40);
    long long const global = clip->trackRange().start();
    // The command gets a time on the timeline, so the present value is read at the same moment
    // translated into the clip's time. Adding 5 to it makes the expected shift exactly 5.
    double const now = clip->parameterValueAtTime(x, clip->fromGlobalToParametricTime(SafeRational(global)));
    std::vector<double> before;
    // Keyframes are walked by asking for the next time until the end-of-time sentinel comes back.
    // The values are gathered before the command runs, as the later comparison needs the old ones.
    for (RationalTime t = x->firstKeyFrameTime(); t != VtMediaLib::endOfTimeSentinel();
         t = x->nextKeyFrameTime(t))
        before.push_back(x->valueAtTime(t));
    ASSERT_EQ(before.size(), 3u);
    // The target is an absolute value for one moment, but the cascade turns it into a difference
    // and applies that to all three keyframes. Those at 60 and 80 go from 30 to 35 and from 40 to
    // 45.
    auto command = ZuChangeParameterCmd::createGlobalWithAbsolute(ParametricHolder(clip), x,
                                                                  p.zu->actionBin(), global, now + 5);
    VtTest::roundTrip(p, p.wrap(command));
    std::size_t i = 0;
    // Using at() makes the test fail by an exception, not read past the end, if the command had
    // added keyframes.
    for (RationalTime t = x->firstKeyFrameTime(); t != VtMediaLib::endOfTimeSentinel();
         t = x->nextKeyFrameTime(t))
        EXPECT_DOUBLE_EQ(x->valueAtTime(t), before.at(i++) + 5);
    // One recorded step for each of the three keyframes.
    EXPECT_EQ(std::dynamic_pointer_cast<ZuMultiCommand>(command)->numUndoCommands(), 3u);
}

TEST_F(ZuChangeParameterCmdTest, AVectorDeltaChangesOnlyItsNonZeroComponents) {
    auto const translation = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip)->translation();
    double const y = clip->parameterValueAtTime(translation->at(1), SafeRational(0));
    // The delta has 5 in y and zero elsewhere. The x component must keep its 10, and y is compared
    // with the value read before the change.
    auto command = ZuChangeVectorParameterCmd::createWithDelta(clip, translation, p.zu->actionBin(), 0,
                                                               VtMediaLib::Point(0, 5, 0));
    VtTest::roundTrip(p, p.wrap(command));
    EXPECT_DOUBLE_EQ(at(0), 10);
    EXPECT_DOUBLE_EQ(clip->parameterValueAtTime(translation->at(1), SafeRational(0)), y + 5);
}

TEST_F(ZuChangeParameterCmdTest, Refusals) {
    try {
        // A global change by delta is refused at creation, so there is no command to run. Reaching
        // the next line counts as a failure.
        ZuChangeParameterCmd::createGlobalWithDelta(clip, x, p.zu->actionBin(), 0, 1);
        ADD_FAILURE() << "made";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "not implemented");
    }
    auto sound = p.kinds.place(VtTest::ClipKind::Audio, 0, 0, 90);
    // Capturing has to start before the call, because the refusal is logged while the exception is
    // on its way.
    testing::internal::CaptureStderr();
    try {
        // The parameter belongs to the movie clip and the parametric is a sound clip that does not
        // have it, so the pair is rejected on creation.
        KeyframeAddingZuChangeParameterCmd::create(p.zu->actionBin(), ParametricHolder(sound),
                                                   doubleParam(*clip, "sourceCrop0"), SafeRational(0), 1);
        ADD_FAILURE() << "made";
    } catch (ZuException const& e) {
        EXPECT_STREQ(
            e.what(),
            "KeyframeAddingZuChangeParameterCmd: attempting to call with invalid parametric/parameter");
    }
    // Ends the capture and compares the whole log line. Unlike the exception's text, the line also
    // names the parameter, sourceCrop0.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [error] KeyframeAddingZuChangeParameterCmd: attempting "
              "to call with invalid parametric/parameter(sourceCrop0)\n");
}

TEST_F(ZuChangeParameterCmdTest, AMultiChangeReachesEveryAddedParametricThatHasTheParameter) {
    auto second = p.movie(200);
    auto sound = p.kinds.place(VtTest::ClipKind::Audio, 0, 0, 90);
    // A sound clip makes its captions parameter on first use and writes it from then on.
    sound->parameterVector();
    // The parameter is given by name and looked up on each parametric added below. The sound clip
    // has no such parameter and is passed over without an error.
    auto command = ZuMultiChangeParameterCmd::createGlobalWithDelta(p.zu->actionBin(), x->ident(), 0, 5);
    command->addParametric(clip);
    command->addParametric(sound);
    command->addParametric(second);
    auto const secondX = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(second)->translation()->at(0);
    double const secondBefore = secondX->valueAtTime(secondX->firstKeyFrameTime());
    VtTest::roundTrip(p, p.wrap(command));
    // 10 plus the delta of 5. The second clip is checked against its own earlier value, because
    // the fixture set up only the first one.
    EXPECT_DOUBLE_EQ(x->valueAtTime(x->firstKeyFrameTime()), 15);
    EXPECT_DOUBLE_EQ(secondX->valueAtTime(secondX->firstKeyFrameTime()), secondBefore + 5);
    // Two cascades, one per parametric that has the parameter.
    EXPECT_EQ(command->numUndoCommands(), 2u);

    // With no parametric added there is nothing to look the name up on. The command still runs and
    // undoes, but must leave the document alone and record no step.
    auto empty = ZuMultiChangeParameterCmd::create(p.zu->actionBin(), x->ident(), 0, 3);
    VtTest::roundTrip(p, p.wrap(empty), VtTest::Change::Forbidden);
    EXPECT_EQ(empty->numUndoCommands(), 0u);
}

// A multi change names the clips on tracks it was given, through the executor that takes it into the
// history, so that whoever follows every clip looks again at those alone; given anything else (the
// timeline) or nothing, it cannot tell.
TEST_F(ZuChangeParameterCmdTest, AMultiChangeOfClipsOnTracksNamesThemAndOfAnythingElseCannotTell) {
    auto second = p.movie(200);
    using MediaList = VtMediaLib::ChangedMediasTeller::MediaList;
    // Asks the wrapped command which clips it changes, without executing it. An empty optional
    // stands for "cannot tell", which must stay distinct from an empty list meaning that no clip
    // changes.
    auto const named =
        [&](std::shared_ptr<ZuMultiChangeParameterCmd> const& command) -> std::optional<MediaList> {
        MediaList clips;
        if (!VtMediaLib::ChangedMediasTeller::addChangedMediasOf(*p.wrap(command), clips))
            return std::nullopt;
        return clips;
    };
    auto both = ZuMultiChangeParameterCmd::create(p.zu->actionBin(), x->ident(), 0, 3);
    both->addParametric(clip);
    both->addParametric(second);
    // The clips come back in the order they were added.
    EXPECT_EQ(named(both), (MediaList{clip, second}));
    auto cascade = ZuMultiChangeParameterCmd::createGlobal(p.zu->actionBin(), x->ident(), 0, 3);
    cascade->addParametric(second);
    EXPECT_EQ(named(cascade), (MediaList{second}));

    auto timeline = ZuMultiChangeParameterCmd::create(p.zu->actionBin(), x->ident(), 0, 3);
    timeline->addParametric(clip);
    // One parametric that is not a clip is enough to lose the whole answer, even though the clip
    // added before it could be named.
    timeline->addParametric(p.zu->timeline());
    EXPECT_EQ(named(timeline), std::nullopt);
    EXPECT_EQ(named(ZuMultiChangeParameterCmd::create(p.zu->actionBin(), x->ident(), 0, 3)), std::nullopt);
}

// A change of an effect's parameters stays within the clip holding the effect, which it names; a list
// of such changes names each one's clips, and cannot tell as soon as one of its commands cannot.
TEST_F(ZuChangeParameterCmdTest, AChangeOfAClipsEffectAndAListOfThemNameTheClip) {
    using MediaList = VtMediaLib::ChangedMediasTeller::MediaList;
    auto const named =
        [&](std::shared_ptr<ZuMediaLib::ZuCommand> const& command) -> std::optional<MediaList> {
        MediaList clips;
        if (!VtMediaLib::ChangedMediasTeller::addChangedMediasOf(*p.wrap(command), clips))
            return std::nullopt;
        return clips;
    };
    // The effects are created with the clip's own project mutex, as they are to become part of the
    // same project.
    auto lock = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip)->projectMutex();
    auto shadow = std::make_shared<VtMediaLib::GenericEffect>("DropShadow", lock);
    // The effect must sit on the clip before it can be told which clip a change of it belongs to.
    // The loose effect further down shows the other case.
    p.kinds.edit([&](VtMediaLib::CommandHandler& h) {
        h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), shadow);
    });
    auto const change = [&](char const* name, double value) {
        auto command = ZuMultiChangeParameterCmd::create(p.zu->actionBin(), name, 0, value);
        // The target is the effect, not the clip, so naming the clip requires finding the effect's
        // holder.
        command->addParametric(shadow);
        return command;
    };
    EXPECT_EQ(named(change("blur", 4)), (MediaList{clip}));

    auto list = ZuMediaLib::CommandListCmd::create();
    // A list without commands can tell, and its answer is that no clip changes.
    EXPECT_EQ(named(list), MediaList{});
    list->addCommand(change("color-red", 0.5));
    list->addCommand(change("color-green", 0.25));
    // Both commands touch the same clip and it is listed twice: the answers are strung together
    // and duplicates are kept.
    EXPECT_EQ(named(list), (MediaList{clip, clip}));
    VtTest::roundTrip(p, p.wrap(list));
    auto const green = std::dynamic_pointer_cast<DoubleParam const>(shadow->parameterWithName("color-green"));
    ASSERT_NE(green, nullptr);
    // The second command's value arrived, so the list ran past its first entry.
    EXPECT_DOUBLE_EQ(green->valueAtTime(green->firstKeyFrameTime()), 0.25);

    // An effect of no clip (one never added) cannot be told by clip, nor can a list holding its change.
    auto loose = ZuMultiChangeParameterCmd::create(p.zu->actionBin(), "blur", 0, 4);
    loose->addParametric(std::make_shared<VtMediaLib::GenericEffect>("DropShadow", lock));
    EXPECT_EQ(named(loose), std::nullopt);
    // The two changes already in the list could still be named, but adding this one makes the
    // answer for the whole list unknown.
    list->addCommand(loose);
    EXPECT_EQ(named(list), std::nullopt);
}

TEST_F(ZuChangeParameterCmdTest, OnlyTheCascadingMultiChangeLooksForTheParameterOnTheClipsEffects) {
    // The clip and its first effect lack "radius"; the second effect has it.
    auto lock = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip)->projectMutex();
    auto sepia = std::make_shared<VtMediaLib::GenericEffect>("Sepia", lock);
    auto glow = std::make_shared<VtMediaLib::GenericEffect>("Glow", lock);
    p.kinds.edit([&](VtMediaLib::CommandHandler& h) {
        h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), sepia);
        h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), glow);
    });
    auto const radius = std::dynamic_pointer_cast<DoubleParam const>(glow->parameterWithName("radius"));
    ASSERT_NE(radius, nullptr);
    // Read before either command runs. The first must leave it alone, so the same number serves as
    // the base for the second.
    double const before = radius->valueAtTime(radius->firstKeyFrameTime());

    auto keyframing = ZuMultiChangeParameterCmd::createWithDelta(p.zu->actionBin(), "radius", 0, 5);
    // The factory returns the common base type, and the cast confirms which kind was made before
    // its behaviour is tested.
    ASSERT_NE(std::dynamic_pointer_cast<KeyframeAddingZuMultiChangeParameterCmd>(keyframing), nullptr);
    keyframing->addParametric(clip);
    // The clip itself lacks the parameter and this kind looks no further, so the run succeeds with
    // nothing changed and no step recorded.
    VtTest::roundTrip(p, p.wrap(keyframing), VtTest::Change::Forbidden);
    EXPECT_EQ(keyframing->numUndoCommands(), 0u);

    auto cascading = ZuMultiChangeParameterCmd::createGlobalWithDelta(p.zu->actionBin(), "radius", 0, 5);
    ASSERT_NE(std::dynamic_pointer_cast<CascadingZuMultiChangeParameterCmd>(cascading), nullptr);
    // The same clip is added as before, not the effect. The search passes the first effect, which
    // lacks the parameter, and finds it on the second, giving the single recorded step counted
    // below.
    cascading->addParametric(clip);
    VtTest::roundTrip(p, p.wrap(cascading));
    EXPECT_DOUBLE_EQ(radius->valueAtTime(radius->firstKeyFrameTime()), before + 5);
    EXPECT_EQ(cascading->numUndoCommands(), 1u);
}

TEST_F(ZuChangeParameterCmdTest, EachMultiChangeNamesItsOwnKind) {
    struct Case {
        std::shared_ptr<ZuMultiChangeParameterCmd> command;
        char const* name;
    };
    auto const bin = p.zu->actionBin();
    // The commands are only asked for their names and never executed, so it does not matter that
    // "x" is not looked up anywhere. The pairs cover the factories of the base class as well as
    // those of the two kinds.
    for (Case const& c : {
             Case{ZuMultiChangeParameterCmd::create(bin, "x", 0, 1),
                  "KeyframeAddingZuMultiChangeParameterCmd"},
             Case{ZuMultiChangeParameterCmd::createWithDelta(bin, "x", 0, 1),
                  "KeyframeAddingZuMultiChangeParameterCmd"},
             Case{KeyframeAddingZuMultiChangeParameterCmd::create(bin, "x", SafeRational(1, 2), 1),
                  "KeyframeAddingZuMultiChangeParameterCmd"},
             Case{ZuMultiChangeParameterCmd::createGlobal(bin, "x", 0, 1),
                  "CascadingZuMultiChangeParameterCmd"},
             Case{CascadingZuMultiChangeParameterCmd::createWithDelta(bin, "x", 0, 1),
                  "CascadingZuMultiChangeParameterCmd"},
         }) {
        // A fresh stream for each case, so that one name is not appended to the one before it.
        std::ostringstream out;
        VtMediaLib::XMLOptions options(out);
        c.command->xmlName(options);
        EXPECT_EQ(out.str(), c.name);
    }
}

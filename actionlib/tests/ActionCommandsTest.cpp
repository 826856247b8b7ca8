// The action commands on a real extended project: every command executed, undone and redone gives
// back exactly the document before and after it; the values the add commands put back on undo; a
// compound command whose later step fails, and an edit the collision enforcer refuses only when the
// notifications arrive, both leave the project as it was; refresh commands and the update executor.
#include "RoundTrip.h"
#include "ZuProjectSupport.h"
#include "actionlib/ActionBinObserver.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/Transform.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuException.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/AddExistingActionCmd.h"
#include "actionlib/commands/AddParameterRangeCmd.h"
#include "actionlib/commands/MergeActionCmd.h"
#include "actionlib/commands/MoveActionCmd.h"
#include "actionlib/commands/RecalculateActionCmd.h"
#include "actionlib/commands/RefreshActionCmd.h"
#include "actionlib/commands/RemoveActionCmd.h"
#include "actionlib/commands/RemoveAllActionsForMediaCmd.h"
#include "actionlib/commands/RemoveParameterRangeCmd.h"
#include "actionlib/commands/ReplaceActionCmd.h"
#include "actionlib/commands/TrimActionEndCmd.h"
#include "actionlib/commands/TrimActionStartCmd.h"
#include "actionlib/commands/ZuUpdateCommandExecutor.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/project/InternalProject.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace ZuMediaLib;
using namespace ZuTest;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using VtTest::Change;

namespace {

// A range over the action's span on the parameter, its keyframes not yet on the parameter.
std::shared_ptr<ParameterRange const> freshRange(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                 std::string const& name, Action const& action, double left,
                                                 double right) {
    // The two keyframes sit exactly on the start and end of the action's own parameter time range,
    // because a range whose span differs from its action's is refused with "Range to add and
    // action range don't match". Both are built on the parameter's project mutex, and nothing here
    // puts them on the parameter, so that is left to the command under test.
    auto parameter = doubleParam(*clip, name);
    auto const span = action.parameterTimeRange();
    auto l = std::make_shared<VtMediaLib::KeyFrame<double>>(parameter->projectMutex(), span.start(), left,
                                                            RationalTime(0));
    auto r = std::make_shared<VtMediaLib::KeyFrame<double>>(parameter->projectMutex(), span.end(), right,
                                                            RationalTime(0));
    return std::shared_ptr<ParameterRange const>(
        ParameterRange::create(VtMediaLib::ParametricHolder(clip), parameter, l, r, OrigToModified()));
}

// Counts the steps that can be undone. Tests take it before and after a failing command to show
// that the failure left no step of its own behind.
std::size_t historySize(ZuKinds& p) {
    return p.zu->commandHistory()->numUndoCommands();
}

// One row of the table below. The setup lives in a function, not in ready-made objects, because
// clips and actions belong to a project and the project is only built once the test runs.
struct CommandCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores, as GoogleTest demands.
    char const* name;
    // Sets up the project and gives the command to run.
    std::function<std::shared_ptr<ZuCommand>(ZuKinds&)> make;
    // Last and defaulted, so that a row can leave it out. Rows whose command finds nothing to do
    // say Forbidden instead, which makes an unexpected edit of the document fail the test.
    Change change = Change::Required;
};

// Holds no state: the project is built in the test body, so no row can see what another one did.
class ActionCommandRoundTrip : public ::testing::TestWithParam<CommandCase> {};

} // namespace

TEST_P(ActionCommandRoundTrip, UndoAndRedoGiveBackTheDocumentsExactly) {
    ZuKinds p;
    // The setup must be finished before the round trip starts, since its edits are part of the
    // document that undo has to give back. Only the returned command is executed, undone and
    // redone.
    std::shared_ptr<ZuCommand> const command = GetParam().make(p);
    VtTest::roundTrip(p, p.wrap(command), GetParam().change);
}

// Numbers in the rows read as start and duration: 10 and 20 mean a span from 10 to 30.
INSTANTIATE_TEST_SUITE_P(
    Commands, ActionCommandRoundTrip,
    ::testing::Values(
        CommandCase{"AddAction",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        return AddActionCmd::create(clip, p.zu->actionBin(), describe("opacity", "0.25"),
                                                    SafeRational(10), SafeRational(20));
                    }},
        CommandCase{"AddActionAfterAKeyframe",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto opacity = doubleParam(*clip, "opacity");
                        // The keyframe at 2 lies ahead of the action's start at 10, so the
                        // parameter already has a value of its own when the action arrives, and
                        // undo has to keep it.
                        p.edit([&](InternalZuProject& zu) {
                            zu.addParameterKeyFrame<DoubleParam>(clip, opacity, SafeRational(2), 0.8, 0);
                        });
                        return AddActionCmd::create(clip, p.zu->actionBin(), describe("opacity", "0.25"),
                                                    SafeRational(10), SafeRational(20));
                    }},
        CommandCase{"AddActionToTheAudioBin",
                    [](ZuKinds& p) {
                        auto sound = p.kinds.place(VtTest::ClipKind::Audio, 0, 0, 90);
                        // A sound clip makes its captions parameter on first use and writes it from then
                        // on; the action's creation would be the first use.
                        sound->parameterVector();
                        return AddActionCmd::create(sound, p.zu->audioActionBin(), describe("volume", "0.5"),
                                                    SafeRational(10), SafeRational(20));
                    }},
        CommandCase{"AddActionBetweenActionsWithGaps",
                    [](ZuKinds& p) {
                        // Filing the new action gives both neighbours ranges of its parameter;
                        // undo must take them back with their keyframes.
                        auto clip = p.movie(0);
                        // The spans are 10 to 20 and 50 to 60, and the new action takes 30 to 40,
                        // which leaves a gap of 10 on both sides. The three actions describe three
                        // different parameters, so neither neighbour has a range for translation0
                        // beforehand.
                        p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 10);
                        p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 50, 10);
                        return AddActionCmd::create(clip, p.zu->actionBin(), describe("translation0", "30"),
                                                    SafeRational(30), SafeRational(10));
                    }},
        CommandCase{"AddActionAnimatingAnEasedParameterFirst",
                    [](ZuKinds& p) {
                        // The first animation of a position switches its interpolator to eased.
                        auto clip = p.movie(0);
                        return AddActionCmd::create(clip, p.zu->actionBin(), describe("translation1", "12"),
                                                    SafeRational(10), SafeRational(20));
                    }},
        CommandCase{"AddExistingAction",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // Takes the action out of the bin again in an edit of its own, ahead of
                        // the round trip. The command is then handed an action object that already
                        // exists, where AddActionCmd makes one from a description.
                        p.edit([&](InternalZuProject& zu) { zu.removeActionSansKeyframes(action); });
                        return AddExistingActionCmd::create(action, p.zu->actionBin());
                    }},
        CommandCase{"RemoveAction",
                    [](ZuKinds& p) {
                        // The command is given the action alone and has to find the bin by itself.
                        // This row files it in a bin that the other rows don't use.
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->afActionBin(), describe("opacity", "0.25"), 10, 20);
                        return RemoveActionCmd::create(action);
                    }},
        CommandCase{"RemoveActionBetweenActionsWithGaps",
                    [](ZuKinds& p) {
                        // Undo files the action again without extending its neighbours a second time.
                        auto clip = p.movie(0);
                        p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 10);
                        // Filed last but one, at 30 to 40, so it gains a neighbour on the left
                        // when it is added and one on the right with the next line. The ranges
                        // they hand each other are in place before the removal starts.
                        auto middle =
                            p.addAction(clip, p.zu->actionBin(), describe("translation0", "30"), 30, 10);
                        p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 50, 10);
                        return RemoveActionCmd::create(middle);
                    }},
        CommandCase{"RemoveTheOnlyActionOfAnEasedParameter",
                    [](ZuKinds& p) {
                        // The counterpart of adding the first animation of translation1: here the
                        // removal takes away the only action that animates it.
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("translation1", "12"), 10, 20);
                        return RemoveActionCmd::create(action);
                    }},
        CommandCase{"RemoveAllActionsForMedia",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // The same clip and the same span, but another bin, so the two actions
                        // don't collide. The command is told to empty actionBin only.
                        p.addAction(clip, p.zu->audioActionBin(), describe("scale1", "0.5"), 10, 20);
                        return RemoveAllActionsForMediaCmd::create(clip, p.zu->actionBin());
                    }},
        CommandCase{"RemoveAllActionsForMediaWithGaps",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        // Three actions filed one after another also hold ranges for each other's
                        // parameters. Undo has to bring back all three with the ranges they had
                        // then, not with ones worked out afresh from a different order of filing.
                        p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 10);
                        p.addAction(clip, p.zu->actionBin(), describe("translation0", "30"), 30, 10);
                        p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 50, 10);
                        return RemoveAllActionsForMediaCmd::create(clip, p.zu->actionBin());
                    }},
        CommandCase{"ReplaceActionBetweenActionsWithGaps",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 10);
                        auto target =
                            p.addAction(clip, p.zu->actionBin(), describe("translation0", "30"), 30, 10);
                        p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 50, 10);
                        // The source is created but never filed in a bin. Its span equals the
                        // target's, 30 to 40, because the source's ranges go onto the target and
                        // must fit its span.
                        auto source = p.zu->createAction(clip, describe("translation0", "60"), span(30, 10));
                        return ReplaceActionCmd::create(source, target);
                    }},
        CommandCase{"MoveActionBetweenActionsWithGaps",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 10);
                        auto middle =
                            p.addAction(clip, p.zu->actionBin(), describe("translation0", "30"), 30, 10);
                        p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 50, 10);
                        // The middle action moves from 30 to 40 on to 35 to 45. It stays clear of
                        // the neighbours ending at 20 and starting at 50, but both gaps change
                        // size.
                        return MoveActionCmd::create(middle, SafeRational(5));
                    }},
        CommandCase{"RemoveAllActionsForMediaWithoutActions",
                    [](ZuKinds& p) {
                        // No action was filed, so there is nothing to remove, and the command has
                        // to run and be undone without touching the document.
                        auto clip = p.movie(0);
                        return RemoveAllActionsForMediaCmd::create(clip, p.zu->actionBin());
                    },
                    Change::Forbidden},
        CommandCase{"AddParameterRange",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        // The action animates scale0 only, so the opacity range that is added
                        // doesn't meet one already there.
                        auto action = p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 10, 20);
                        return AddParameterRangeCmd::create(action,
                                                            freshRange(clip, "opacity", *action, 1, 0.5));
                    }},
        CommandCase{"RemoveParameterRange",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // An action described by one parameter on an otherwise empty bin has one
                        // range, so the front one is the opacity range and the action loses its
                        // last.
                        return RemoveParameterRangeCmd::create(action, action->parameterRanges()->front());
                    }},
        CommandCase{"MoveAction",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // The argument is an offset, not a new start: the span 10 to 30 becomes 35
                        // to 55.
                        return MoveActionCmd::create(action, SafeRational(25));
                    }},
        CommandCase{"MoveActionByNothing",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // An offset of 0 leaves the action at 10, which is why this row forbids a
                        // change.
                        return MoveActionCmd::create(action, SafeRational(0));
                    },
                    Change::Forbidden},
        CommandCase{"TrimActionStart",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // The amount is smaller than the duration of 20, so the action keeps a
                        // span of some length.
                        return TrimActionStartCmd::create(action, SafeRational(5));
                    }},
        CommandCase{"TrimActionEnd",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // A negative amount moves the end outwards: the span 10 to 30 grows to 10
                        // to 45. Nothing follows the action in the bin, so the longer span
                        // collides with nothing.
                        return TrimActionEndCmd::create(action, SafeRational(-15));
                    }},
        CommandCase{"MergeCollidingRange",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // The action already has a range for opacity, so the merge has to deal
                        // with the old range as well as bring in the new one. The next row merges
                        // a parameter that the action doesn't have yet.
                        return MergeActionCmd::create(clip, describe("opacity", "0.75"), action);
                    }},
        CommandCase{"MergeFreeRange",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto action = p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 10, 20);
                        return MergeActionCmd::create(clip, describe("opacity", "0.25"), action);
                    }},
        CommandCase{"ReplaceAction",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        auto target =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
                        // Source and target share the span 10 to 30 and the parameter, so the
                        // replacement changes the value and nothing about the timing.
                        auto source = p.zu->createAction(clip, describe("opacity", "0.75"), span(10, 20));
                        return ReplaceActionCmd::create(source, target);
                    }},
        CommandCase{"RecalculateAction",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        // The value is an expression in x and not a plain number, which gives the
                        // recalculation something to work out again with the factor 0.25 in place
                        // of 0.5.
                        auto action =
                            p.addAction(clip, p.zu->actionBin(), describe("opacity", "(* x 0.5)"), 10, 20);
                        return RecalculateActionCmd::create(describe("opacity", "(* x 0.25)"), action);
                    }},
        CommandCase{"RecalculateActionWithNothingRefreshable",
                    [](ZuKinds& p) {
                        auto clip = p.movie(0);
                        ActionDescription fixed;
                        // Built by hand because the range has to carry the plain number 0.5 and no
                        // expression. Recalculating finds nothing to refresh in it, so the new
                        // description's factor of 0.25 must have no effect.
                        fixed.addParameterRange(ActionDescription::RangeDescription(
                            "opacity", OrigToModified(), ScaleTransform(), 0.5));
                        auto action = p.addAction(clip, p.zu->actionBin(), fixed, 10, 20);
                        return RecalculateActionCmd::create(describe("opacity", "(* x 0.25)"), action);
                    },
                    Change::Forbidden}),
    [](testing::TestParamInfo<CommandCase> const& info) { return info.param.name; });

TEST(ActionCommandsTest, UndoingAnAddedActionPutsBackTheValueBeforeIt) {
    ZuKinds p;
    auto clip = p.movie(0);
    auto opacity = doubleParam(*clip, "opacity");
    p.edit([&](InternalZuProject& zu) {
        zu.addParameterKeyFrame<DoubleParam>(clip, opacity, SafeRational(2), 0.8, 0);
    });
    auto command = AddActionCmd::create(clip, p.zu->actionBin(), describe("opacity", "0.25"),
                                        SafeRational(10), SafeRational(20));
    // The action is made when the command runs, so callers get null until then.
    EXPECT_EQ(command->createdAction(), nullptr);
    ASSERT_TRUE(p.zuExecute(command));
    auto const action = command->createdAction();
    ASSERT_NE(action, nullptr);
    // The value is read by the parameter's own time, so clip time 2 is converted first. That point
    // lies ahead of the action, which starts at 10, and must read 0.8 both with the action and
    // after undo.
    RationalTime const before = clip->toParameterTime(opacity, SafeRational(2));
    EXPECT_DOUBLE_EQ(opacity->valueAtTime(before), 0.8);
    p.undo();
    EXPECT_EQ(p.zu->actionBin()->numActions(), 0);
    EXPECT_DOUBLE_EQ(opacity->valueAtTime(before), 0.8);
    // The command keeps hold of its action after undo. Redo then files the same object again and
    // not a new one, so pointers taken before the undo stay valid for the check below.
    EXPECT_EQ(command->createdAction(), action);
    p.redo();
    EXPECT_TRUE(p.zu->actionBin()->containsAction(action));
}

TEST(ActionCommandsTest, RemovingAnActionInNoBinIsRefusedAndChangesNothing) {
    ZuKinds p;
    auto clip = p.movie(0);
    // Created by the project but filed nowhere. Making a removal command for it is allowed and
    // simply gives no edited bin; the refusal comes when the command runs.
    auto loose = p.zu->createAction(clip, describe("opacity", "0.5"), span(10, 10));
    auto command = RemoveActionCmd::create(loose);
    EXPECT_EQ(command->editedActionBin(), nullptr);
    VtTest::expectRefusal(p, p.wrap(command), "action doesn't exist inside any action bins");
}

TEST(ActionCommandsTest, ACompoundCommandWhoseLaterStepFailsLeavesTheProjectAsItWas) {
    ZuKinds p;
    auto clip = p.movie(0);
    auto target = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    // The source's span differs: the removals succeed, the first addition is refused.
    auto source = p.zu->createAction(clip, describe("scale0", "2"), span(40, 20));
    // The setup has already left steps in the history, so the number is compared with this one and
    // not with zero.
    std::size_t const steps = historySize(p);
    VtTest::expectRefusal(p, p.wrap(ReplaceActionCmd::create(source, target)),
                          "Range to add and action range don't match");
    EXPECT_EQ(historySize(p), steps);
    // The replacement had taken the target's range away before the addition failed, so finding one
    // range again shows that the finished steps were rolled back too.
    EXPECT_EQ(target->numParameterRanges(), 1);
}

TEST(ActionCommandsTest, TrimmingAnActionIntoTheNextEndsWithTheErrorAndTheProjectAsBefore) {
    ZuKinds p;
    auto clip = p.movie(0);
    // This action covers 10 to 30 and the next one 40 to 60. Trimming the end by -20 stretches the
    // first to 50, which is 10 into the second.
    auto first = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    p.addAction(clip, p.zu->actionBin(), describe("scale0", "2"), 40, 20);
    std::size_t const steps = historySize(p);
    // Taken after the setup and right before the command, so that the comparison further down
    // covers the failed trim alone.
    std::string const before = p.document();
    try {
        // The trim itself checks nothing; the overlap shows when the notifications are delivered.
        p.zuExecute(TrimActionEndCmd::create(first, SafeRational(-20)));
        // Reached only if nothing was thrown; without it the test would pass when the collision
        // goes unnoticed.
        ADD_FAILURE() << "the overlap was accepted";
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "CollisionEnforcer: collision");
    }
    // Compares inside EXPECT_TRUE so that a failure prints the first difference and not two whole
    // documents.
    EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document());
    EXPECT_EQ(historySize(p), steps);
}

TEST(ActionCommandsTest, TwoRefreshesOfOneActionCombineIntoTheLater) {
    ZuKinds p;
    auto clip = p.movie(0);
    auto a = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    auto b = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.5"), 40, 20);
    auto first = RefreshActionCmd::create(a);
    auto second = RefreshActionCmd::create(a);
    // Combining gives back the later command itself, which then stands for both. A null result
    // means the two can't be merged, as for a refresh of another action. None of these commands is
    // ever run.
    EXPECT_EQ(first->tryCombine(second), second);
    EXPECT_EQ(first->tryCombine(RefreshActionCmd::create(b)), nullptr);
}

TEST(ActionCommandsTest, ARefreshRunsAsAnActionCommandAndLeavesAnUpToDateActionAlone) {
    ZuKinds p;
    auto clip = p.movie(0);
    auto action = p.addAction(clip, p.zu->actionBin(), describe("opacity", "(* x 0.5)"), 10, 20);
    std::string const before = p.document();
    // The command has to report success even though the action is up to date and the document
    // stays the same.
    ASSERT_TRUE(p.zuExecute(RefreshActionCmd::create(action)));
    EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document());
}

namespace {

// Does nothing but count its runs, so a test can tell an update that ran from one that was merely
// queued.
struct CountingUpdate : ZuUpdateCommand {
    void update(VtMediaLib::CommandHandler*) override { ++runs; }
    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "CountingUpdate"; }
    int runs = 0;
};

// Queues an update whenever an action is filed, as an observer of a bin may.
struct QueuingObserver : ActionBinObserver {
    explicit QueuingObserver(ZuProject& project) : project(project) {}
    void onAddAction(std::shared_ptr<Action const> const&) override { project.zuUpdate(update); }
    void onRemoveAction(std::shared_ptr<Action const> const&) override {}
    ZuProject& project;
    // One object is queued on each call, which lets the test read its counter through the observer
    // afterwards.
    std::shared_ptr<CountingUpdate> update = std::make_shared<CountingUpdate>();
};

} // namespace

TEST(ActionCommandsTest, AnUpdateRunsOnceWhenTheCommandClosesAndCannotBeUndone) {
    ZuKinds p;
    auto update = std::make_shared<CountingUpdate>();
    // The update is queued inside the edit and runs as the edit closes, so the count is already 1
    // when this call returns.
    p.edit([&](InternalZuProject& zu) { zu.zuUpdate(update); });
    EXPECT_EQ(update->runs, 1);
    auto executor = ZuUpdateCommandExecutor::create(update);
    try {
        // Called directly on the executor, past the command history, to reach the refusal itself.
        // The project serves as the command handler.
        executor->unexecute(p.zu.get());
        ADD_FAILURE() << "undone";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "unexecuting an update command");
    }
}

TEST(ActionCommandsTest, UpdatesQueuedWhileTheReaderFilesAnActionAreDropped) {
    ZuKinds p;
    auto clip = p.movie(0);
    auto action = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    // Leaves a finished action outside the bin, ready to be filed again. This happens before the
    // observer is attached, so the setup can't queue the observer's update.
    p.edit([&](InternalZuProject& zu) { zu.removeActionSansKeyframes(action); });
    QueuingObserver observer(*p.zu);
    p.zu->actionBin()->attach(&observer);
    // Files the action the way the reader does, directly and outside an edit. The observer asks
    // for an update while this runs, and that request has to be dropped.
    p.zu->parserAddAction(p.zu->actionBin(), action);
    // The bin was given the address of a local object that is destroyed before the project, so it
    // has to be detached before the test ends.
    p.zu->actionBin()->detach(&observer);
    // Shows that the action really was filed, so the zero below doesn't come from an addition that
    // never took place.
    EXPECT_TRUE(p.zu->actionBin()->containsAction(action));
    EXPECT_EQ(observer.update->runs, 0);
}

// The four keyframe commands on every parameter class they are made for, each on a parameter a user
// has in a real project, run through the project: undo and redo give back the very keyframe objects
// and the documents before and after; a keyframe the parameter refuses, or one that is missing, is
// refused with the parameter's message and leaves the document as it was; a copied history undoes and
// redoes as the original does.
#include "KeyFrameCmdTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace VtMediaLib;
using namespace VtKeyFrameTest;
using VtTest::Change;
using VtTest::RoundTripChecks;

namespace {

using Opacity = InterpolatingParam<double>;

// Times print as numerator over denominator, so RationalTime(30) reads "30/1". Adding onto an
// occupied time and removing, changing or setting the interpolator at an empty one are all
// expected to give this same text.
std::string const kRefusedAt30 = "Invalid KeyFrame operation at time 30/1";

// --- add ---------------------------------------------------------------------------------------------

template <class P> class AddKeyFrameCmdTest : public KeyFrameCmdTest<P> {};
// Each test below runs once per class in AddRemoveClasses. ParameterClassNames turns the class
// into the test's suffix, such as InterpolatingParam_double, where gtest would otherwise print an
// index.
TYPED_TEST_SUITE(AddKeyFrameCmdTest, AddRemoveClasses, ParameterClassNames);

// The callbacks compare keyframe addresses, not just values, so an undo and redo that built an
// equal but new keyframe would fail.
TYPED_TEST(AddKeyFrameCmdTest, UndoTakesTheNewKeyFrameOffAndRedoPutsTheSameOneBack) {
    using Value = typename TypeParam::type;
    auto const& param = this->param;
    // Some hosts, such as the recorded cursor streams, come with keyframes of their own. One at 30
    // would make the add a refusal and the rest of the test meaningless, so the test stops here.
    ASSERT_FALSE(param->hasKeyFrameAtTime(30));
    // The lead-in is 5 because the other typed tests use 0: a command that dropped its lead-in
    // would go unnoticed with 0.
    auto const command = std::make_shared<AddParameterKeyFrameCmd<TypeParam>>(
        param, RationalTime(30), ValuesOf<TypeParam>::first(), RationalTime(5));
    // Filled after execute and read by the later callbacks, so it must outlive them all. Owning
    // the keyframe also keeps its address from being reused, which makes the pointer comparisons
    // after undo and redo reliable.
    std::shared_ptr<KeyFrame<Value> const> added;
    RoundTripChecks checks;
    checks.afterExecute = [&] {
        added = param->keyframeAtTime(30);
        EXPECT_TRUE(added->value() == ValuesOf<TypeParam>::first());
        EXPECT_EQ(added->leadInLength(), RationalTime(5));
        // The command holds no keyframe after its first execute; it has one only once an undo has
        // taken the keyframe off the parameter.
        EXPECT_FALSE(command->keyFrame());
    };
    checks.afterUndo = [&](int) {
        EXPECT_FALSE(param->hasKeyFrameAtTime(30));
        EXPECT_EQ(command->keyFrame().get(), added.get());
    };
    // Unlike after the first execute, the command still holds the keyframe here while the
    // parameter has it too.
    checks.afterRedo = [&](int) {
        EXPECT_EQ(param->keyframeAtTime(30).get(), added.get());
        EXPECT_EQ(command->keyFrame().get(), added.get());
    };
    VtTest::roundTrip(this->scene, command, Change::Required, checks);
}

// The attempted value differs from the standing one, and the standing object is held, so the
// pointer check proves that the refused add did not swap the keyframe.
TYPED_TEST(AddKeyFrameCmdTest, AKeyFrameWhereOneStandsIsRefused) {
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    auto const command = std::make_shared<AddParameterKeyFrameCmd<TypeParam>>(
        this->param, RationalTime(30), ValuesOf<TypeParam>::second(), RationalTime(0));
    VtTest::expectRefusal(this->scene, command, kRefusedAt30);
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), standing.get());
    // A refused command must not become an undo step, or the user's next undo would reach for a
    // change that never happened.
    EXPECT_NE(this->scene.project->commandHistory()->getCurrentUndoStackTop(), command);
}

TYPED_TEST(AddKeyFrameCmdTest, ACopiedHistoryUndoesAndRedoesLikeTheOriginal) {
    auto const command = std::make_shared<AddParameterKeyFrameCmd<TypeParam>>(
        this->param, RationalTime(30), ValuesOf<TypeParam>::first(), RationalTime(0));
    // Both states are taken around the execute alone: this one is what the copied undo must
    // restore, and the one taken after it is what the copied redo must restore.
    std::string const before = this->scene.state();
    this->scene.execute(command);
    auto const added = this->param->keyframeAtTime(30);
    std::string const after = this->scene.state();
    // The helper copies the history only now, after the execute, so the copy has this command as
    // its newest step. It leaves the parameter in the redone state, which the pointer check below
    // relies on.
    expectCopiedHistoryRunsLikeTheOriginal(this->scene, before, after);
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), added.get());
}

// Where a keyframe may go on a clip's opacity keyed at 30 and at 60, the one at 60 with a lead-in of
// 10: lead-ins may touch, never overlap.
struct LeadInCase {
    // Used as the test's suffix, so it must be unique among the cases and hold only characters
    // gtest accepts in a test name.
    char const* name;
    long long time;
    // Reaches back from the time: a keyframe at 60 with a lead-in of 10 occupies 50 to 60.
    long long leadIn;
    std::string refusal; // empty: accepted
};

class AddKeyFrameCmdLeadInTest : public ::testing::TestWithParam<LeadInCase> {};

TEST_P(AddKeyFrameCmdLeadInTest, AcceptsOrRefusesAndRefusalChangesNothing) {
    Scene scene;
    std::shared_ptr<Opacity const> const opacity = interpolating<double>(scene);
    scene.watch(opacity);
    // Both keyframes are in place before the command is built, so the round trip and the refusal
    // are measured from a project that already holds them.
    scene.edit([&](CommandHandler& h) {
        h.addParameterKeyFrame(opacity, 30, 0.5, RationalTime(0));
        h.addParameterKeyFrame(opacity, 60, 0.5, RationalTime(10));
    });
    auto const command = std::make_shared<AddParameterKeyFrameCmd<Opacity>>(
        opacity, RationalTime(GetParam().time), 0.25, RationalTime(GetParam().leadIn));
    // An accepted case must also survive undo and redo; a refused one must give the exact message.
    if (GetParam().refusal.empty())
        VtTest::roundTrip(scene, command);
    else
        VtTest::expectRefusal(scene, command, GetParam().refusal);
}

// The lead-in of the keyframe at 60 starts at 60 - 10 = 50, so a keyframe at 50 touches it and one
// at 51 falls inside. At 40, a lead-in of 10 starts at 30, right on the previous keyframe, while
// 11 starts at 29 and runs past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddKeyFrameCmdLeadInTest,
    ::testing::Values(LeadInCase{"AtTheStartOfTheNextLeadIn", 50, 0, ""},
                      LeadInCase{"InsideTheNextLeadIn", 51, 0, "Invalid KeyFrame operation at time 51/1"},
                      LeadInCase{"LeadInBackToThePreviousKeyFrame", 40, 10, ""},
                      LeadInCase{"LeadInPastThePreviousKeyFrame", 40, 11,
                                 "Invalid KeyFrame operation at time 40/1"}),
    [](::testing::TestParamInfo<LeadInCase> const& info) { return std::string(info.param.name); });

// A screen recording's cursor actions are an edit layer over the recorded ones (one recorded at 20):
// removing a recorded keyframe hides it, and undo shows the recorded keyframe again.
TEST(RemoveKeyFrameCmdOnARecording, UndoShowsTheRecordedKeyFrameAgain) {
    Scene scene;
    std::shared_ptr<Parameter<int> const> const actions = scene.recording()->cursorAction();
    // This test has no KeyFrameCmdTest fixture to do the watching, so it must ask for the
    // parameter's written form to be part of the compared state itself.
    scene.watch(actions);
    // Fixes the starting point: the keyframe comes from the recording, not from an edit made here,
    // and its value 5 is what undo must show again.
    ASSERT_EQ(actions->keyframeAtTime(20)->value(), 5);
    auto const command = RemoveParameterKeyFrameCmd<Parameter<int>>::create(actions, 20);
    VtTest::RoundTripChecks checks;
    checks.afterExecute = [&] { EXPECT_FALSE(actions->hasKeyFrameAtTime(20)); };
    // Compared by value, not by object as in the typed tests: what matters here is that the
    // recorded action is visible again.
    checks.afterUndo = [&](int) { EXPECT_EQ(actions->keyframeAtTime(20)->value(), 5); };
    VtTest::roundTrip(scene, command, Change::Required, checks);
}

// --- remove ------------------------------------------------------------------------------------------

template <class P> class RemoveKeyFrameCmdTest : public KeyFrameCmdTest<P> {};
TYPED_TEST_SUITE(RemoveKeyFrameCmdTest, AddRemoveClasses, ParameterClassNames);

TYPED_TEST(RemoveKeyFrameCmdTest, UndoPutsTheRemovedKeyFrameItselfBack) {
    auto const& param = this->param;
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    auto const command = RemoveParameterKeyFrameCmd<TypeParam>::create(param, RationalTime(30));
    RoundTripChecks checks;
    // Shared by execute and redo, since both must end the same way: the time is empty and the
    // command holds the very keyframe that stood there.
    auto const removed = [&] {
        EXPECT_FALSE(param->hasKeyFrameAtTime(30));
        EXPECT_EQ(command->keyFrame().get(), standing.get());
    };
    checks.afterExecute = removed;
    checks.afterRedo = [&](int) { removed(); };
    checks.afterUndo = [&](int) {
        EXPECT_EQ(param->keyframeAtTime(30).get(), standing.get());
        EXPECT_TRUE(standing->value() == ValuesOf<TypeParam>::first());
    };
    VtTest::roundTrip(this->scene, command, Change::Required, checks);
}

TYPED_TEST(RemoveKeyFrameCmdTest, AMissingKeyFrameIsRefused) {
    auto const command = RemoveParameterKeyFrameCmd<TypeParam>::create(this->param, RationalTime(30));
    VtTest::expectRefusal(this->scene, command, kRefusedAt30);
    // The refusal must not leave the command holding a keyframe, as there was none to take.
    EXPECT_FALSE(command->keyFrame());
}

// Spells out the steps of expectCopiedHistoryRunsLikeTheOriginal because the restored object can
// be checked only between undo and redo; once redone, the keyframe is gone again.
TYPED_TEST(RemoveKeyFrameCmdTest, ACopiedHistoryUndoesAndRedoesLikeTheOriginal) {
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    std::string const before = this->scene.state();
    this->scene.execute(RemoveParameterKeyFrameCmd<TypeParam>::create(this->param, RationalTime(30)));
    std::string const after = this->scene.state();
    CommandHistory copy(*this->scene.project->commandHistory());
    // Set before the first undo, so that the copy's undo and redo act on this scene's project.
    copy.setCommandHandler(this->scene.project.get());
    // The edit's own handler goes unused, because the copy works through the one it was given
    // above.
    this->scene.edit([&](CommandHandler&) { copy.undo(); });
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), standing.get());
    EXPECT_TRUE(this->scene.state() == before) << VtTest::firstDifference(before, this->scene.state());
    this->scene.edit([&](CommandHandler&) { copy.redo(); });
    EXPECT_TRUE(this->scene.state() == after) << VtTest::firstDifference(after, this->scene.state());
}

// A document's keyframes replace those a parameter holds: one removal per listed time clears the
// parameter, and undoing them in reverse order brings every keyframe object back at its time.
TEST(RemoveKeyFrameCmdClearing, OneRemovalPerListedTimeClearsAndUndoBringsEveryKeyFrameBack) {
    Scene scene;
    std::shared_ptr<LeftParameter<CaptionData> const> const captions = scene.caption()->captions();
    scene.watch(captions);
    scene.edit([&](CommandHandler& h) {
        h.addParameterKeyFrame(captions, 20, CaptionData("Second", CaptionData::Lower), RationalTime(0));
        h.addParameterKeyFrame(captions, 40, CaptionData("Third", CaptionData::Upper), RationalTime(0));
    });
    std::string const before = scene.state();
    // A copy of the list, so the removal loop does not depend on what the parameter does to its
    // own list meanwhile.
    auto const times = *captions->keyframeTimes();
    // Two keyframes were added above, so at least one must have come with the caption. Clearing
    // then covers a keyframe the test did not put there.
    ASSERT_GE(times.size(), 3u);
    std::vector<std::shared_ptr<KeyFrame<CaptionData> const>> standing;
    for (RationalTime const time : times)
        standing.push_back(captions->keyframeAtTime(time));

    // Each removal is a step of its own in the history, which is why the undo loop runs once per
    // time: three times need three undos, and the last one removed comes back first.
    for (RationalTime const time : times)
        ASSERT_TRUE(
            scene.execute(RemoveParameterKeyFrameCmd<LeftParameter<CaptionData>>::create(captions, time)));
    EXPECT_EQ(captions->numKeyFrames(), 0);
    for (std::size_t i = 0; i < times.size(); ++i)
        scene.undo();
    // The two lists were filled in the same order, so index i pairs a time with the keyframe that
    // stood there.
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(captions->keyframeAtTime(times[i]).get(), standing[i].get());
    EXPECT_TRUE(scene.state() == before) << VtTest::firstDifference(before, scene.state());
}

// --- change ------------------------------------------------------------------------------------------

template <class P> class ChangeKeyFrameCmdTest : public KeyFrameCmdTest<P> {};
// ChangeClasses reaches interpolator parameters as LeftParameter, whereas AddRemoveClasses reaches
// them as Parameter.
TYPED_TEST_SUITE(ChangeKeyFrameCmdTest, ChangeClasses, ParameterClassNames);

TYPED_TEST(ChangeKeyFrameCmdTest, TheSameKeyFrameTakesTheNewValueAndBackTheOldOne) {
    auto const& param = this->param;
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    auto const command =
        ChangeParameterKeyFrameCmd<TypeParam>::create(param, RationalTime(30), ValuesOf<TypeParam>::second());
    RoundTripChecks checks;
    // Change edits the keyframe in place: the held pointer stays the parameter's keyframe while
    // its value moves, for double from 0.25 to 0.75 and back to 0.25 on undo.
    auto const changed = [&] {
        EXPECT_EQ(param->keyframeAtTime(30).get(), standing.get());
        EXPECT_TRUE(standing->value() == ValuesOf<TypeParam>::second());
        EXPECT_TRUE(command->oldValue() == ValuesOf<TypeParam>::first());
    };
    checks.afterExecute = changed;
    checks.afterRedo = [&](int) { changed(); };
    checks.afterUndo = [&](int) {
        EXPECT_EQ(param->keyframeAtTime(30).get(), standing.get());
        EXPECT_TRUE(standing->value() == ValuesOf<TypeParam>::first());
    };
    VtTest::roundTrip(this->scene, command, Change::Required, checks);
}

TYPED_TEST(ChangeKeyFrameCmdTest, AMissingKeyFrameIsRefused) {
    auto const command = ChangeParameterKeyFrameCmd<TypeParam>::create(this->param, RationalTime(30),
                                                                       ValuesOf<TypeParam>::second());
    VtTest::expectRefusal(this->scene, command, kRefusedAt30);
}

TYPED_TEST(ChangeKeyFrameCmdTest, ACopiedHistoryUndoesAndRedoesLikeTheOriginal) {
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    std::string const before = this->scene.state();
    this->scene.execute(ChangeParameterKeyFrameCmd<TypeParam>::create(this->param, RationalTime(30),
                                                                      ValuesOf<TypeParam>::second()));
    std::string const after = this->scene.state();
    expectCopiedHistoryRunsLikeTheOriginal(this->scene, before, after);
    // Holds after the copied redo because neither direction replaces the keyframe.
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), standing.get());
}

// --- set interpolator --------------------------------------------------------------------------------

template <class P> class SetKeyFrameInterpolaterCmdTest : public KeyFrameCmdTest<P> {};
TYPED_TEST_SUITE(SetKeyFrameInterpolaterCmdTest, InterpolatingClasses, ParameterClassNames);

TYPED_TEST(SetKeyFrameInterpolaterCmdTest, TheKeyFrameTakesTheInterpolatorItselfAndLosesItOnUndo) {
    using Value = typename TypeParam::type;
    auto const& param = this->param;
    auto const standing = this->keyFrameAt(30, Values<Value>::first());
    // A keyframe added without an interpolator starts with none. The checks below build on that:
    // the command's old interpolator is empty, and undo must return to none.
    ASSERT_FALSE(standing->interpolater());
    // Kept as a pointer so the checks can ask for this very instance, not just one of the same
    // kind.
    std::shared_ptr<Interpolater<Value>> const stepped = LeftInterpolater<Value>::getInstance();
    auto const command =
        SetParameterKeyFrameInterpolaterCmd<TypeParam>::create(param, RationalTime(30), stepped);
    RoundTripChecks checks;
    auto const set = [&] {
        EXPECT_EQ(param->keyframeAtTime(30).get(), standing.get());
        EXPECT_EQ(standing->interpolater(), stepped);
        EXPECT_FALSE(command->oldInterpolater());
    };
    checks.afterExecute = set;
    checks.afterRedo = [&](int) { set(); };
    checks.afterUndo = [&](int) {
        EXPECT_EQ(param->keyframeAtTime(30).get(), standing.get());
        EXPECT_FALSE(standing->interpolater());
    };
    VtTest::roundTrip(this->scene, command, Change::Required, checks);
}

TYPED_TEST(SetKeyFrameInterpolaterCmdTest, AMissingKeyFrameIsRefused) {
    using Value = typename TypeParam::type;
    auto const command = SetParameterKeyFrameInterpolaterCmd<TypeParam>::create(
        this->param, RationalTime(30), LeftInterpolater<Value>::getInstance());
    VtTest::expectRefusal(this->scene, command, kRefusedAt30);
    EXPECT_FALSE(command->oldInterpolater());
}

TYPED_TEST(SetKeyFrameInterpolaterCmdTest, ACopiedHistoryUndoesAndRedoesLikeTheOriginal) {
    using Value = typename TypeParam::type;
    // The returned keyframe is not needed, as this test compares only the written states.
    this->keyFrameAt(30, Values<Value>::first());
    std::string const before = this->scene.state();
    this->scene.execute(SetParameterKeyFrameInterpolaterCmd<TypeParam>::create(
        this->param, RationalTime(30), LeftInterpolater<Value>::getInstance()));
    std::string const after = this->scene.state();
    expectCopiedHistoryRunsLikeTheOriginal(this->scene, before, after);
}

// --- what every keyframe command shares -----------------------------------------------------------

// One element written with options that live across several writes.
struct Writer {
    std::string operator()(Command const& command) {
        // Empties the text but leaves the options alone, so each call returns one element while
        // the object numbering carries on.
        out.str(std::string());
        command.toXML(options, 0, std::string());
        return out.str();
    }
    std::ostringstream out;
    // Must stay declared after the stream: members are initialised in declaration order, and the
    // options are built on it.
    XMLOptions options{out};
};

// The element carries nothing of the parameter, the times or the values: the name and the id alone.
TEST(KeyFrameCmdForm, EachCommandWritesItsNameAloneAsAnEmptyElementAndDescribesItselfAsNothing) {
    Scene scene;
    std::shared_ptr<Opacity const> const opacity = interpolating<double>(scene);
    // The same opacity parameter under its base type, so add and remove are tried on Parameter
    // while change and set interpolator use InterpolatingParam.
    std::shared_ptr<Parameter<double> const> const typed = opacity;
    struct Row {
        std::string name;
        std::shared_ptr<Command> command;
    };
    // None of these commands is executed; writing, cloning and describing them needs no keyframe
    // at 30.
    Row const rows[] = {
        {"AddParameterKeyFrameCmd",
         std::make_shared<AddParameterKeyFrameCmd<Parameter<double>>>(typed, 30, 0.5, 0)},
        {"RemoveParameterKeyFrameCmd", RemoveParameterKeyFrameCmd<Parameter<double>>::create(typed, 30)},
        {"ChangeParameterKeyFrameCmd", ChangeParameterKeyFrameCmd<Opacity>::create(opacity, 30, 0.5)},
        {"SetParameterKeyFrameInterpolaterCmd", SetParameterKeyFrameInterpolaterCmd<Opacity>::create(
                                                    opacity, 30, LeftInterpolater<double>::getInstance())},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh writer for each row restarts the numbering; with one shared writer the second
        // command would not get id 1.
        Writer written;
        EXPECT_EQ(written(*row.command), "<" + row.name + " id=\"1\"  />\n");
        // Writing the same object again with the same options must reuse its id, not hand out a
        // new one.
        EXPECT_EQ(written(*row.command), "<" + row.name + " id=\"1\"  />\n");
        std::unique_ptr<Command> const copy(row.command->clone());
        // Named references let typeid report the dynamic type of each object while keeping the
        // smart pointer dereference out of its operand.
        Command const& copied = *copy;
        Command const& original = *row.command;
        EXPECT_EQ(typeid(copied), typeid(original));
        // The copy is a different object to the writer, so it gets the next id although everything
        // else in the element is the same.
        EXPECT_EQ(written(*copy), "<" + row.name + " id=\"2\"  />\n");
        EXPECT_EQ(row.command->description(), "");
    }
}

TEST(KeyFrameCmdForm, ACopyCarriesTheUndoDataOfTheStepItWasMadeFrom) {
    Scene scene;
    std::shared_ptr<Opacity const> const opacity = interpolating<double>(scene);
    scene.edit([&](CommandHandler& h) { h.addParameterKeyFrame(opacity, 30, 0.5, RationalTime(0)); });
    auto const change = ChangeParameterKeyFrameCmd<Opacity>::create(opacity, 30, 0.75);
    scene.execute(change);
    // Cloned after the execute, when the command has already noted the value it replaced: the copy
    // must report 0.5, not the new 0.75.
    std::unique_ptr<ChangeParameterKeyFrameCmd<Opacity>> const changeCopy(change->clone());
    EXPECT_EQ(changeCopy->oldValue(), 0.5);

    auto const remove = RemoveParameterKeyFrameCmd<Opacity>::create(opacity, 30);
    // Fetched before the removal runs, since afterwards the parameter has no keyframe at 30 to
    // compare with.
    auto const standing = opacity->keyframeAtTime(30);
    scene.execute(remove);
    // Cloned through the Cloneable base, so the result has to be cast back; the cast also proves
    // that the copy is a remove command of the same parameter class.
    std::unique_ptr<Cloneable> const removeCopy(static_cast<Cloneable const&>(*remove).clone());
    auto const* typedCopy = dynamic_cast<RemoveParameterKeyFrameCmd<Opacity> const*>(removeCopy.get());
    ASSERT_NE(typedCopy, nullptr);
    // The copy shares the removed keyframe object with the original, so undoing through either one
    // can put the same keyframe back.
    EXPECT_EQ(typedCopy->keyFrame().get(), standing.get());
}

} // namespace

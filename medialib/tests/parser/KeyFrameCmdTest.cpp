// The four keyframe commands on every parameter class they are made for, each on a parameter a user
// has in a real project, run through the project: undo and redo give back the very keyframe objects
// and the documents before and after; a keyframe the parameter refuses, or one that is missing, is
// refused with the parameter's message and leaves the document as it was; a copied history undoes and
// redoes as the original does.
#include "KeyFrameCmdTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace VtMediaLib;
using namespace VtKeyFrameTest;
using VtTest::Change;
using VtTest::RoundTripChecks;

namespace {

std::string const kRefusedAt30 = "Invalid KeyFrame operation at time 30/1";

// --- add ---------------------------------------------------------------------------------------------

template <class P> class AddKeyFrameCmdTest : public KeyFrameCmdTest<P> {};
TYPED_TEST_SUITE(AddKeyFrameCmdTest, AddRemoveClasses, ParameterClassNames);

TYPED_TEST(AddKeyFrameCmdTest, UndoTakesTheNewKeyFrameOffAndRedoPutsTheSameOneBack) {
    using Value = typename TypeParam::type;
    auto const& param = this->param;
    ASSERT_FALSE(param->hasKeyFrameAtTime(30));
    auto const command = std::make_shared<AddParameterKeyFrameCmd<TypeParam>>(
        param, RationalTime(30), ValuesOf<TypeParam>::first(), RationalTime(5));
    std::shared_ptr<KeyFrame<Value> const> added;
    RoundTripChecks checks;
    checks.afterExecute = [&] {
        added = param->keyframeAtTime(30);
        EXPECT_TRUE(added->value() == ValuesOf<TypeParam>::first());
        EXPECT_EQ(added->leadInLength(), RationalTime(5));
        EXPECT_FALSE(command->keyFrame());
    };
    checks.afterUndo = [&](int) {
        EXPECT_FALSE(param->hasKeyFrameAtTime(30));
        EXPECT_EQ(command->keyFrame().get(), added.get());
    };
    checks.afterRedo = [&](int) {
        EXPECT_EQ(param->keyframeAtTime(30).get(), added.get());
        EXPECT_EQ(command->keyFrame().get(), added.get());
    };
    VtTest::roundTrip(this->scene, command, Change::Required, checks);
}

TYPED_TEST(AddKeyFrameCmdTest, AKeyFrameWhereOneStandsIsRefused) {
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    auto const command = std::make_shared<AddParameterKeyFrameCmd<TypeParam>>(
        this->param, RationalTime(30), ValuesOf<TypeParam>::second(), RationalTime(0));
    VtTest::expectRefusal(this->scene, command, kRefusedAt30);
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), standing.get());
    EXPECT_NE(this->scene.project->commandHistory()->getCurrentUndoStackTop(), command);
}

TYPED_TEST(AddKeyFrameCmdTest, ACopiedHistoryUndoesAndRedoesLikeTheOriginal) {
    auto const command = std::make_shared<AddParameterKeyFrameCmd<TypeParam>>(
        this->param, RationalTime(30), ValuesOf<TypeParam>::first(), RationalTime(0));
    std::string const before = this->scene.state();
    this->scene.execute(command);
    auto const added = this->param->keyframeAtTime(30);
    std::string const after = this->scene.state();
    expectCopiedHistoryRunsLikeTheOriginal(this->scene, before, after);
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), added.get());
}

// --- remove ------------------------------------------------------------------------------------------

template <class P> class RemoveKeyFrameCmdTest : public KeyFrameCmdTest<P> {};
TYPED_TEST_SUITE(RemoveKeyFrameCmdTest, AddRemoveClasses, ParameterClassNames);

TYPED_TEST(RemoveKeyFrameCmdTest, UndoPutsTheRemovedKeyFrameItselfBack) {
    auto const& param = this->param;
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    auto const command = RemoveParameterKeyFrameCmd<TypeParam>::create(param, RationalTime(30));
    RoundTripChecks checks;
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
    EXPECT_FALSE(command->keyFrame());
}

TYPED_TEST(RemoveKeyFrameCmdTest, ACopiedHistoryUndoesAndRedoesLikeTheOriginal) {
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    std::string const before = this->scene.state();
    this->scene.execute(RemoveParameterKeyFrameCmd<TypeParam>::create(this->param, RationalTime(30)));
    std::string const after = this->scene.state();
    CommandHistory copy(*this->scene.project->commandHistory());
    copy.setCommandHandler(this->scene.project.get());
    this->scene.edit([&](CommandHandler&) { copy.undo(); });
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), standing.get());
    EXPECT_TRUE(this->scene.state() == before) << VtTest::firstDifference(before, this->scene.state());
    this->scene.edit([&](CommandHandler&) { copy.redo(); });
    EXPECT_TRUE(this->scene.state() == after) << VtTest::firstDifference(after, this->scene.state());
}

// --- change ------------------------------------------------------------------------------------------

template <class P> class ChangeKeyFrameCmdTest : public KeyFrameCmdTest<P> {};
TYPED_TEST_SUITE(ChangeKeyFrameCmdTest, ChangeClasses, ParameterClassNames);

TYPED_TEST(ChangeKeyFrameCmdTest, TheSameKeyFrameTakesTheNewValueAndBackTheOldOne) {
    auto const& param = this->param;
    auto const standing = this->keyFrameAt(30, ValuesOf<TypeParam>::first());
    auto const command =
        ChangeParameterKeyFrameCmd<TypeParam>::create(param, RationalTime(30), ValuesOf<TypeParam>::second());
    RoundTripChecks checks;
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
    EXPECT_EQ(this->param->keyframeAtTime(30).get(), standing.get());
}

// --- set interpolator --------------------------------------------------------------------------------

template <class P> class SetKeyFrameInterpolaterCmdTest : public KeyFrameCmdTest<P> {};
TYPED_TEST_SUITE(SetKeyFrameInterpolaterCmdTest, InterpolatingClasses, ParameterClassNames);

TYPED_TEST(SetKeyFrameInterpolaterCmdTest, TheKeyFrameTakesTheInterpolatorItselfAndLosesItOnUndo) {
    using Value = typename TypeParam::type;
    auto const& param = this->param;
    auto const standing = this->keyFrameAt(30, Values<Value>::first());
    ASSERT_FALSE(standing->interpolater());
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
    this->keyFrameAt(30, Values<Value>::first());
    std::string const before = this->scene.state();
    this->scene.execute(SetParameterKeyFrameInterpolaterCmd<TypeParam>::create(
        this->param, RationalTime(30), LeftInterpolater<Value>::getInstance()));
    std::string const after = this->scene.state();
    expectCopiedHistoryRunsLikeTheOriginal(this->scene, before, after);
}

} // namespace

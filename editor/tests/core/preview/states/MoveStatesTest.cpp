// Moving clips on the canvas, on a real project and renderer: a whole drag is one undo step that
// follows the pointer's total movement, snapping lays a clip on the canvas's edge within 10 pixels
// (Command inverts the setting), co-selected clips are no targets, and the change-all-keyframes
// switch decides whether a keyframe is added.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/preview/snapper/Snapper.h"
#include "editor/core/preview/states/NoSelectionState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/TranslateState.h"
#include "medialib/parameters/Parameter.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::TestKey;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;

namespace {

class MoveStates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        scene.setTime(10);
    }

    std::shared_ptr<VtMediaLib::Media> movieAt(int track, double x, double y) {
        return scene.movieAt(track, x, y);
    }

    VtEditorTest::CanvasScene scene;
};

TEST_F(MoveStates, AWholeDragIsOneUndoStepFollowingTheTotalMovement) {
    auto const movie = movieAt(0, 0, 0);
    scene.use(NoSelectionState::create(scene.info));
    auto const before = scene.project.snapshot();
    scene.press(330, 250);
    ASSERT_EQ("TranslateState", scene.stateName());
    for (double x : {340.0, 380.0, 430.0})
        scene.drag(x, 230);
    scene.release(430, 230);
    EXPECT_EQ("SelectedState", scene.stateName());
    EXPECT_EQ(MPoint(100, -20, 0), scene.translationOf(movie));
    // The press selected the clip; the selection's change is not the drag's undo step.
    auto const selected = scene.project.snapshot();
    EXPECT_EQ(before.undoEntries + 1, selected.undoEntries);
    scene.project.zu->undo();
    EXPECT_EQ(MPoint(0, 0, 0), scene.translationOf(movie));
    scene.project.zu->redo();
    EXPECT_EQ(MPoint(100, -20, 0), scene.translationOf(movie));

    // A press on the anchor moves the selected clip; back to the press point is exactly where it
    // started.
    auto const again = scene.project.snapshot();
    scene.press(420, 220);
    ASSERT_EQ("TranslateState", scene.stateName());
    scene.drag(470, 190);
    scene.drag(420, 220);
    scene.release(420, 220);
    EXPECT_EQ(MPoint(100, -20, 0), scene.translationOf(movie));
    scene.project.expectReplays(again);
}

// The 64 x 48 movie's left edge, dragged by its anchor 285 to the left, comes 3 pixels from the
// canvas's left edge.
TEST_F(MoveStates, SnapsToTheCanvasEdgeUnlessCommandInverts) {
    struct Case {
        bool snapping;
        long modifiers;
        double x;
        bool lines;
    };
    for (Case const c : {Case{true, 0, -288, true}, Case{true, CommandModifier, -285, false},
                         Case{false, 0, -285, false}, Case{false, CommandModifier, -288, true}}) {
        auto const movie = movieAt(0, 0, 0);
        scene.project.selection->setSelectedMedia({movie});
        scene.snapping->value = c.snapping;
        scene.use(SelectedState::create(scene.info, 0));
        scene.press(320, 240, c.modifiers);
        ASSERT_EQ("TranslateState", scene.stateName());
        scene.drag(35, 240, c.modifiers);
        EXPECT_EQ(MPoint(c.x, 0, 0), scene.translationOf(movie)) << c.snapping << " " << c.modifiers;
        EXPECT_EQ(c.lines, !scene.state->snapper()->lines().empty());
        scene.release(35, 240, c.modifiers);
        scene.project.removeFromItsTrack(movie);
    }
}

// The two selected clips stand 5 pixels apart and move together: neither is a target of the other.
TEST_F(MoveStates, SelectedClipsMoveTogetherAndAreNoTargets) {
    auto const a = movieAt(0, -200, 150);
    auto const b = movieAt(1, -131, 150);
    scene.project.selection->selectMedia(a);
    scene.project.selection->selectMedia(b);
    scene.snapping->value = true;
    scene.use(SelectedState::create(scene.info, 0));
    scene.press(120, 390);
    ASSERT_EQ("TranslateState", scene.stateName());
    scene.drag(121, 390);
    EXPECT_EQ(MPoint(-199, 150, 0), scene.translationOf(a));
    EXPECT_EQ(MPoint(-130, 150, 0), scene.translationOf(b));
    EXPECT_TRUE(scene.state->snapper()->lines().empty());
}

// Over all keyframes or at the playhead, the animated clip ends where the pointer put it, in one step.
TEST_F(MoveStates, AnAnimatedClipMovesWithOrWithoutChangingAllKeyframes) {
    for (bool const changeAll : {false, true}) {
        auto const movie = movieAt(0, 0, 0);
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(movie);
        auto const x = visual->translation()->at(0);
        scene.project.kinds.edit([visual, x](VtMediaLib::CommandHandler&) {
            std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(x)->addKeyFrame(
                visual->toParameterTime(x, VtMediaLib::SafeRational(30)), 30.0, VtMediaLib::RationalTime(0));
        });
        MPoint const start = scene.translationOf(movie);
        ASSERT_LT(0, start.x());
        ASSERT_GT(30, start.x());
        scene.project.selection->setSelectedMedia({movie});
        scene.changeAll->value = changeAll;
        scene.use(SelectedState::create(scene.info, 0));
        auto const before = scene.project.snapshot();
        scene.press(320 + start.x(), 240);
        ASSERT_EQ("TranslateState", scene.stateName());
        scene.drag(330 + start.x(), 240);
        scene.release(330 + start.x(), 240);
        EXPECT_EQ(start + MPoint(10, 0, 0), scene.translationOf(movie)) << changeAll;
        scene.project.expectReplays(before);
        scene.project.removeFromItsTrack(movie);
    }
}

TEST_F(MoveStates, KeysWheelAndModifiersDoNothingWhileMoving) {
    auto const movie = movieAt(0, 0, 0);
    scene.project.selection->selectMedia(movie);
    scene.use(SelectedState::create(scene.info, 0));
    scene.press(320, 240);
    PreviewControllerState* const moving = scene.state.get();
    EXPECT_FALSE(scene.key(TestKey::Up));
    MouseWheelEvent wheel(0, 1, 0, 0);
    scene.use(scene.state->mouseWheelEvent(&wheel));
    scene.modifiers(CommandModifier);
    EXPECT_EQ(moving, scene.state.get());
    EXPECT_EQ(MPoint(0, 0, 0), scene.translationOf(movie));
}

TEST_F(MoveStates, AMoveNeedsASelection) {
    MouseEvent event(10, 10, 0, 0, 1, 1);
    try {
        delete TranslateState::create(scene.info, &event);
        ADD_FAILURE() << "no error";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ("creating translate state without selected objects", error.what());
    }
}

} // namespace

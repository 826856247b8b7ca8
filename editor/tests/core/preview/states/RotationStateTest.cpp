// Turning clips with the rotation handle on a real project and renderer: the rotation follows the
// pointer's turn about the anchor without wrapping (a full turn is 2 pi), co-selected clips keep their
// difference, the handle snaps onto the axes through the clip's origin from both sides of the leftward
// one, Command snaps a drag begun with snapping off, and the whole drag is one undo step.
#include "editor/core/preview/states/RotationState.h"

#include "core/preview/states/CanvasScene.h"
#include "editor/core/preview/snapper/Snapper.h"
#include "editor/core/preview/states/SelectedState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>

using namespace VtEditor;
using MPoint = VtMediaLib::Point;
using VtMediaLib::VisualMedia;

namespace {

constexpr double pi = std::numbers::pi;

class RotationStates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        scene.setTime(10);
    }

    // A 200 x 100 clip centred on the canvas, selected: its rotation handle lies 50 pixels right of
    // the anchor, at (370, 240), clear of its border handles.
    std::shared_ptr<VtMediaLib::Media> selectedClip() {
        auto const clip = scene.solidMovie(0, 200, 100, "red");
        scene.project.selection->setSelectedMedia({clip});
        scene.use(SelectedState::create(scene.info, 0));
        return clip;
    }
    double rotationOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return scene.vectorOf(clip, &VisualMedia::rotation).z();
    }
    // Drags the pointer to the angle (radians) on a circle of 50 pixels about the canvas centre.
    void dragTo(double angle, long modifiers = 0) {
        scene.drag(320 + 50 * std::cos(angle), 240 + 50 * std::sin(angle), modifiers);
    }

    VtEditorTest::CanvasScene scene;
};

TEST_F(RotationStates, AFullTurnOfTheHandleTurnsTheClipByTwoPi) {
    for (bool const changeAll : {false, true}) {
        auto const clip = selectedClip();
        scene.changeAll->value = changeAll;
        auto const before = scene.project.snapshot();
        scene.press(370, 240);
        ASSERT_EQ("RotationState", scene.stateName());
        for (int step = 1; step <= 36; ++step)
            dragTo(step * 2 * pi / 36);
        scene.release(370, 240);
        EXPECT_EQ("SelectedState", scene.stateName());
        EXPECT_NEAR(2 * pi, rotationOf(clip), 1e-9) << changeAll;
        scene.project.expectReplays(before);
        scene.project.removeFromItsTrack(clip);
    }
}

TEST_F(RotationStates, CoSelectedClipsKeepTheirDifference) {
    auto const pivot = scene.solidMovie(0, 200, 100, "red");
    auto const other = scene.movieAt(1, -200, 150);
    scene.setComponent(other, &VisualMedia::rotation, 2, 0.3);
    scene.project.selection->setSelectedMedia({pivot, other});
    scene.use(SelectedState::create(scene.info, 0));
    scene.press(370, 240);
    ASSERT_EQ("RotationState", scene.stateName());
    dragTo(0.5);
    dragTo(1.0);
    scene.release(320, 290);
    EXPECT_NEAR(1.0, rotationOf(pivot), 1e-9);
    EXPECT_NEAR(1.3, rotationOf(other), 1e-9);
}

// A clip turned about y by pi shows its back: the same pointer turn turns it the other way.
TEST_F(RotationStates, AClipSeenFromBehindTurnsTheOtherWay) {
    auto const clip = selectedClip();
    scene.setComponent(clip, &VisualMedia::rotation, 1, pi);
    scene.use(SelectedState::create(scene.info, 0));
    // Its handle now lies to the left of the anchor.
    scene.press(270, 240);
    ASSERT_EQ("RotationState", scene.stateName());
    scene.drag(320 + 50 * std::cos(pi + 0.5), 240 + 50 * std::sin(pi + 0.5));
    scene.release(320, 290);
    EXPECT_NEAR(-0.5, rotationOf(clip), 1e-9);
}

// The handle's direction within 0.1 radians of an axis snaps onto it, with one guide through the
// clip's origin; the leftward axis is reached from above (3.1) and from below (-3.1) alike.
TEST_F(RotationStates, TheHandleSnapsOntoTheAxes) {
    struct Case {
        std::vector<double> path;
        double rotation;
        bool horizontal;
    };
    for (Case const& c : {Case{{0.5, 0.05}, 0, true}, Case{{0.5, 1.0, 1.52}, pi / 2, false},
                          Case{{0.5, 1.0, 2.0, 3.1}, pi, true}, Case{{-0.5, -1.0, -2.0, -3.1}, -pi, true},
                          Case{{0.5, 0.11}, 0.11, false}}) {
        auto const clip = selectedClip();
        scene.snapping->value = true;
        scene.press(370, 240);
        ASSERT_EQ("RotationState", scene.stateName());
        for (double angle : c.path)
            dragTo(angle);
        EXPECT_NEAR(c.rotation, rotationOf(clip), 1e-9) << c.path.back();
        auto const lines = scene.state->snapper()->lines();
        if (c.path.back() == 0.11) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(1u, lines.size()) << c.path.back();
            EXPECT_TRUE(VtEditorTest::near(MPoint(320, 240, 0), lines.front().p1()));
            EXPECT_EQ(c.horizontal, lines.front().p2().y() == lines.front().p1().y());
        }
        scene.release(320, 240);
        scene.project.removeFromItsTrack(clip);
    }
}

// Command inverts the snapping setting for the event, also when snapping was off at the press.
TEST_F(RotationStates, CommandInvertsSnappingWhateverItWasAtThePress) {
    struct Case {
        bool snapping;
        long modifiers;
        double rotation;
    };
    for (Case const c :
         {Case{false, CommandModifier, 0}, Case{true, CommandModifier, 0.05}, Case{false, 0, 0.05}}) {
        auto const clip = selectedClip();
        scene.snapping->value = c.snapping;
        scene.press(370, 240, c.modifiers);
        dragTo(0.5, c.modifiers);
        dragTo(0.05, c.modifiers);
        EXPECT_NEAR(c.rotation, rotationOf(clip), 1e-9) << c.snapping << " " << c.modifiers;
        EXPECT_EQ(c.rotation == 0, !scene.state->snapper()->lines().empty());
        scene.release(320, 240, c.modifiers);
        scene.project.removeFromItsTrack(clip);
    }
}

// A pointer on the anchor has no direction: nothing turns.
TEST_F(RotationStates, APointerOnTheAnchorTurnsNothing) {
    auto const clip = selectedClip();
    scene.press(370, 240);
    scene.drag(320, 240);
    dragTo(0.5);
    EXPECT_NEAR(0, rotationOf(clip), 1e-12);
}

TEST_F(RotationStates, ARotationNeedsASelection) {
    auto const clip = scene.solidMovie(0, 200, 100, "red");
    MouseEvent const press(370, 240, 0, 0, 1, 1);
    try {
        delete RotationState::create(scene.info, &press, std::dynamic_pointer_cast<VisualMedia const>(clip));
        ADD_FAILURE() << "no error";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ("initializing rotation state-no selected object", error.what());
    }
}

} // namespace

// The border handles on a real project and renderer: a corner stretches the selected clips about the
// opposite handle keeping the aspect (Shift frees it), Control scales them about their anchors, crop
// mode crops them within their limits; the handle snaps to the canvas; Shift re-applies at once and
// Control or Option swap the operation in mid-drag; every drag is one undo step, and no pointer makes
// a parameter that is no number.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/snapper/Snapper.h"
#include "editor/core/preview/states/CropState.h"
#include "editor/core/preview/states/ScaleState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/StretchState.h"
#include "rendering/core/CPBitmap.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;
using VtMediaLib::VisualMedia;

namespace {

class ResizeStates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        scene.setTime(10);
    }

    Point handleOf(std::shared_ptr<VtMediaLib::Media> const& clip, int placement) {
        return PreviewUtil::getControlPoint(std::dynamic_pointer_cast<VisualMedia const>(clip), 10,
                                            scene.info->timeline(), scene.info->viewport(),
                                            scene.info->scale(), 0, 0, placement);
    }
    void select(std::vector<std::shared_ptr<VtMediaLib::Media>> const& clips, long modifiers = 0) {
        scene.project.selection->setSelectedMedia({clips.begin(), clips.end()});
        scene.use(SelectedState::create(scene.info, modifiers));
    }
    MPoint scaleOf(std::shared_ptr<VtMediaLib::Media> const& clip) {
        return scene.vectorOf(clip, &VisualMedia::scale);
    }
    // The rendered canvas's pixel, as (red, green, blue).
    std::array<int, 3> pixel(int x, int y) {
        auto const frame = scene.canvas.renderer->createFrameAtTime(10, 640, 480, false, true);
        unsigned char const* bgra = frame->pixels() + (y * 640 + x) * 4;
        return {bgra[2], bgra[1], bgra[0]};
    }
    bool isRed(int x, int y) {
        auto const p = pixel(x, y);
        return p[0] > 200 && p[1] < 60 && p[2] < 60;
    }

    VtEditorTest::CanvasScene scene;
};

// A red 100 x 50 clip whose visible rectangle runs from (-50, -25) to (50, 25): its top-right corner,
// pressed at (50, 25) and dragged to (100, 35), gives the factors (1.5, 1.2). Kept aspect takes 1.5 for
// both and moves the origin by (25, 12.5) so that the bottom-left corner stays; Shift keeps (1.5, 1.2)
// and (25, 5). Snapping finds no guide within reach; all keyframes or one, the result is the same.
TEST_F(ResizeStates, ACornerStretchesAboutTheOppositeCorner) {
    struct Case {
        long modifiers;
        bool snapping;
        bool changeAll;
        MPoint scale;
        MPoint translation;
    };
    for (Case const& c : {Case{0, false, false, MPoint(1.5, 1.5, 1), MPoint(25, 12.5, 0)},
                          Case{0, true, true, MPoint(1.5, 1.5, 1), MPoint(25, 12.5, 0)},
                          Case{ShiftModifier, false, true, MPoint(1.5, 1.2, 1), MPoint(25, 5, 0)},
                          Case{ShiftModifier, true, false, MPoint(1.5, 1.2, 1), MPoint(25, 5, 0)}}) {
        SCOPED_TRACE(std::to_string(c.modifiers) + " " + std::to_string(c.snapping) + " " +
                     std::to_string(c.changeAll));
        auto const clip = scene.solidMovie(0, 100, 50, "red");
        scene.snapping->value = c.snapping;
        scene.changeAll->value = c.changeAll;
        select({clip});
        auto const before = scene.project.snapshot();
        scene.press(370, 265, c.modifiers);
        ASSERT_EQ("StretchState", scene.stateName());
        scene.drag(390, 270, c.modifiers);
        scene.drag(420, 275, c.modifiers);
        EXPECT_TRUE(scene.state->snapper()->lines().empty());
        scene.release(420, 275, c.modifiers);
        EXPECT_EQ("SelectedState", scene.stateName());
        EXPECT_TRUE(VtEditorTest::near(c.scale, scaleOf(clip)));
        EXPECT_TRUE(VtEditorTest::near(c.translation, scene.translationOf(clip)));
        // The bottom-left corner stayed at (270, 215): red just inside it, the new top-right corner
        // at (420, 265 + 0.3 x 50 with the aspect kept) beyond the old one.
        EXPECT_TRUE(isRed(272, 217));
        EXPECT_TRUE(isRed(417, 262));
        EXPECT_FALSE(isRed(266, 217));
        scene.project.expectReplays(before);
        scene.project.removeFromItsTrack(clip);
    }
}

// The right middle moves x only: without Shift both scales follow its factor and the clip stays
// centred in y; with Shift scale y stays. Dragging it across the left side mirrors the clip.
TEST_F(ResizeStates, ASideStretchesByItsOwnAxis) {
    struct Case {
        long modifiers;
        double toX;
        MPoint scale;
        MPoint translation;
    };
    for (Case const& c : {Case{0, 420, MPoint(1.5, 1.5, 1), MPoint(25, 0, 0)},
                          Case{ShiftModifier, 420, MPoint(1.5, 1, 1), MPoint(25, 0, 0)},
                          Case{ShiftModifier, 220, MPoint(-0.5, 1, 1), MPoint(-75, 0, 0)}}) {
        auto const clip = scene.solidMovie(0, 100, 50, "red");
        select({clip});
        scene.press(370, 240, c.modifiers);
        ASSERT_EQ("StretchState", scene.stateName());
        scene.drag(c.toX, 250, c.modifiers);
        scene.release(c.toX, 250, c.modifiers);
        EXPECT_TRUE(VtEditorTest::near(c.scale, scaleOf(clip))) << c.toX;
        EXPECT_TRUE(VtEditorTest::near(c.translation, scene.translationOf(clip))) << c.toX;
        scene.project.removeFromItsTrack(clip);
    }
}

// Each selected clip gets the grabbed clip's factors and keeps its own opposite handle in place.
TEST_F(ResizeStates, EverySelectedClipStretchesAboutItsOwnOppositeHandle) {
    auto const grabbed = scene.solidMovie(0, 100, 50, "red");
    auto const other = scene.movieAt(1, -200, 100);
    scene.setVector(other, &VisualMedia::scale, 2, 2);
    select({grabbed, other});
    scene.press(370, 265);
    scene.drag(420, 275);
    scene.release(420, 275);
    EXPECT_TRUE(VtEditorTest::near(MPoint(1.5, 1.5, 1), scaleOf(grabbed)));
    EXPECT_TRUE(VtEditorTest::near(MPoint(3, 3, 1), scaleOf(other)));
    // The 64 x 48 movie at scale 2 had its bottom-left corner at (-264, 52); it stays there.
    EXPECT_TRUE(VtEditorTest::near(MPoint(-264 + 96, 52 + 72, 0), scene.translationOf(other)));
}

// The right middle of a clip off the canvas's centre line, dragged to 4 pixels short of the canvas's
// right edge, snaps onto it; Command inverts snapping for the event.
TEST_F(ResizeStates, TheHandleSnapsToTheCanvasEdgeUnlessCommandInverts) {
    struct Case {
        bool snapping;
        long modifiers;
        double scale;
        bool lines;
    };
    for (Case const c : {Case{true, 0, 3.7, true}, Case{true, CommandModifier, 3.66, false},
                         Case{false, 0, 3.66, false}, Case{false, CommandModifier, 3.7, true}}) {
        auto const clip = scene.solidMovie(0, 100, 50, "red", 0, 100);
        scene.snapping->value = c.snapping;
        select({clip});
        scene.press(370, 340, c.modifiers);
        ASSERT_EQ("StretchState", scene.stateName());
        scene.drag(636, 345, c.modifiers);
        EXPECT_NEAR(c.scale, scaleOf(clip).x(), 1e-9) << c.snapping << " " << c.modifiers;
        EXPECT_EQ(c.lines, !scene.state->snapper()->lines().empty());
        if (c.lines)
            EXPECT_EQ(SnapLine(MPoint(640, 480, 0), MPoint(640, 481, 0)),
                      scene.state->snapper()->lines().front());
        scene.release(636, 345, c.modifiers);
        scene.project.removeFromItsTrack(clip);
    }
}

// Pressing and releasing Shift re-applies the stretch at once; Control swaps to scaling from the
// handle's present place, Option (crop mode off) to cropping; the whole drag stays one undo step.
TEST_F(ResizeStates, ModifierChangesReapplyOrSwapTheOperation) {
    auto const clip = scene.solidMovie(0, 100, 50, "red");
    select({clip});
    auto const before = scene.project.snapshot();
    scene.press(370, 265);
    scene.drag(420, 275);
    EXPECT_TRUE(VtEditorTest::near(MPoint(1.5, 1.5, 1), scaleOf(clip)));
    scene.modifiers(ShiftModifier);
    EXPECT_EQ("StretchState", scene.stateName());
    EXPECT_TRUE(VtEditorTest::near(MPoint(1.5, 1.2, 1), scaleOf(clip)));
    scene.modifiers(0);
    EXPECT_TRUE(VtEditorTest::near(MPoint(1.5, 1.5, 1), scaleOf(clip)));

    // The corner now lies at (420, 277.5); scaling about the anchor from there.
    scene.modifiers(ControlModifier);
    EXPECT_EQ("ScaleState", scene.stateName());
    MPoint const translation = scene.translationOf(clip);
    scene.modifiers(ControlModifier | OptionModifier);
    EXPECT_EQ("CropState", scene.stateName());
    scene.modifiers(ControlModifier);
    EXPECT_EQ("ScaleState", scene.stateName());
    scene.drag(420 + 50, 277.5 + 25, ControlModifier);
    EXPECT_EQ(translation, scene.translationOf(clip));
    EXPECT_GT(scaleOf(clip).x(), 1.5);
    scene.release(470, 302.5, ControlModifier);
    scene.project.expectReplays(before);
}

// Scaling measures the pointer about the anchor: the top-right corner pressed at (50, 25) from the
// anchor and dragged to (75, 30) gives (1.5, 1.2); the translation stays. On the anchor the factor is
// 0.00001, never 0.
TEST_F(ResizeStates, ControlScalesAboutTheAnchor) {
    struct Case {
        long modifiers;
        MPoint to;
        MPoint scale;
    };
    for (Case const& c : {Case{ControlModifier, MPoint(75, 30, 0), MPoint(1.5, 1.5, 1)},
                          Case{ControlModifier | ShiftModifier, MPoint(75, 30, 0), MPoint(1.5, 1.2, 1)},
                          Case{ControlModifier, MPoint(0, 0, 0), MPoint(0.00001, 0.00001, 1)},
                          Case{ControlModifier, MPoint(-100, -50, 0), MPoint(-2, -2, 1)}}) {
        auto const clip = scene.solidMovie(0, 100, 50, "red", -100, 50);
        select({clip}, ControlModifier);
        EXPECT_EQ("ScaleSelectedState", scene.stateName());
        auto const before = scene.project.snapshot();
        Point const corner = handleOf(clip, PreviewUtil::TopRight);
        scene.press(corner.x(), corner.y(), c.modifiers);
        ASSERT_EQ("ScaleState", scene.stateName());
        scene.drag(220 + c.to.x(), 290 + c.to.y(), c.modifiers);
        scene.release(220 + c.to.x(), 290 + c.to.y(), c.modifiers);
        EXPECT_TRUE(VtEditorTest::near(c.scale, scaleOf(clip))) << c.to;
        EXPECT_TRUE(VtEditorTest::near(MPoint(-100, 50, 0), scene.translationOf(clip)));
        scene.project.expectReplays(before);
        scene.project.removeFromItsTrack(clip);
    }
}

// A corner level with the anchor has no y ratio: kept aspect takes the x ratio, free aspect changes
// nothing rather than writing an infinite scale.
TEST_F(ResizeStates, ACornerLevelWithTheAnchorScalesByXOrNotAtAll) {
    for (long const modifiers : {long(ControlModifier), ControlModifier | ShiftModifier}) {
        auto const clip = scene.solidMovie(0, 100, 50, "red");
        scene.setVector(clip, &VisualMedia::anchor, 0, 25);
        select({clip}, ControlModifier);
        Point const corner = handleOf(clip, PreviewUtil::TopRight);
        Point const anchor(corner.x() - 50, corner.y());
        auto const before = scene.project.snapshot();
        scene.press(corner.x(), corner.y(), modifiers);
        ASSERT_EQ("ScaleState", scene.stateName());
        scene.drag(anchor.x() + 75, anchor.y() + 10, modifiers);
        scene.release(anchor.x() + 75, anchor.y() + 10, modifiers);
        if (modifiers & ShiftModifier) {
            EXPECT_TRUE(VtEditorTest::near(MPoint(1, 1, 1), scaleOf(clip)));
            scene.project.expectUnchanged(before);
        } else {
            EXPECT_TRUE(VtEditorTest::near(MPoint(1.5, 1.5, 1), scaleOf(clip)));
        }
        scene.project.removeFromItsTrack(clip);
    }
}

// A clip collapsed to no width by the drag before gives the next corner drag no finite factor or
// position: nothing is written.
TEST_F(ResizeStates, ACollapsedClipIsNotStretchedToNoNumber) {
    auto const clip = scene.solidMovie(0, 100, 50, "red");
    scene.setVector(clip, &VisualMedia::scale, 0, 1);
    select({clip});
    scene.snapping->value = true;
    Point const corner = handleOf(clip, PreviewUtil::TopRight);
    auto const before = scene.project.snapshot();
    scene.press(corner.x(), corner.y());
    ASSERT_EQ("StretchState", scene.stateName());
    scene.drag(corner.x() + 30, corner.y() + 10);
    scene.release(corner.x() + 30, corner.y() + 10);
    MPoint const scale = scaleOf(clip);
    MPoint const translation = scene.translationOf(clip);
    for (double const value : {scale.x(), scale.y(), translation.x(), translation.y(), translation.z()})
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(MPoint(0, 1, 1), scale);
    scene.project.expectUnchanged(before);
}

// In crop mode the right middle, moved 20 units inwards, crops 20 off the right of every selected clip
// but a callout; a callout's handle never starts a crop.
TEST_F(ResizeStates, CropModeCropsEverySelectedClipButCallouts) {
    for (bool const changeAll : {false, true}) {
        auto const grabbed = scene.solidMovie(0, 100, 50, "red");
        auto const other = scene.movieAt(1, -200, 100);
        auto const callout = scene.clipAt(ClipKind::Callout, 2, 200, 100);
        scene.crop->value = true;
        scene.changeAll->value = changeAll;
        select({grabbed, other, callout});
        EXPECT_EQ("CropSelectedState", scene.stateName());
        auto const before = scene.project.snapshot();
        scene.press(370, 240);
        ASSERT_EQ("CropState", scene.stateName());
        scene.drag(360, 250);
        scene.drag(350, 240);
        scene.release(350, 240);
        EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 20, 0}), scene.cropsOf(grabbed)))
            << changeAll;
        EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 20, 0}), scene.cropsOf(other)));
        EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 0, 0}), scene.cropsOf(callout)));
        // The cropped strip shows the background.
        EXPECT_TRUE(isRed(347, 240));
        EXPECT_FALSE(isRed(353, 240));
        scene.project.expectReplays(before);
        for (auto const& clip : {grabbed, other, callout})
            scene.project.removeFromItsTrack(clip);
    }
}

// The top-left corner moved right and down crops the left and the top by as much; moving back to the
// press restores the crops; at zoom 2 a window movement crops half as much as at zoom 1, so the handle
// follows the pointer.
TEST_F(ResizeStates, ACornerCropsItsTwoSides) {
    auto const clip = scene.solidMovie(0, 100, 50, "red");
    scene.crop->value = true;
    select({clip});
    scene.press(270, 265);
    ASSERT_EQ("CropState", scene.stateName());
    scene.drag(280, 255);
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{10, 10, 0, 0}), scene.cropsOf(clip)));
    scene.drag(270, 265);
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 0, 0}), scene.cropsOf(clip)));
    scene.drag(250, 285);
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 0, 0}), scene.cropsOf(clip)));
    scene.release(250, 285);

    scene.info->setScale(2);
    Point const corner = handleOf(clip, PreviewUtil::TopLeft);
    select({clip});
    scene.press(corner.x(), corner.y());
    scene.drag(corner.x() + 20, corner.y() - 20);
    scene.release(corner.x() + 20, corner.y() - 20);
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{10, 10, 0, 0}), scene.cropsOf(clip)));
}

// The crop stops for every clip where the first clip reaches its limit: no crop below 0, at least 5
// units of each clip left.
TEST_F(ResizeStates, CropsStayWithinEveryClipsLimits) {
    scene.crop->value = true;
    // An 8-unit-wide clip can lose 3 units of width in one event.
    auto const narrow = scene.solidMovie(0, 8, 8, "red");
    select({narrow});
    Point const left = handleOf(narrow, PreviewUtil::LeftMid);
    scene.press(left.x(), left.y());
    scene.drag(left.x() + 10, left.y());
    scene.release(left.x() + 10, left.y());
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{3, 0, 0, 0}), scene.cropsOf(narrow)));
    scene.project.removeFromItsTrack(narrow);

    // Left crops 0 and 15: the left handle dragged outwards changes neither, since the clip without a
    // crop cannot give any back.
    auto const a = scene.solidMovie(0, 100, 50, "red");
    auto const b = scene.movieAt(1, 0, 150);
    scene.setComponent(b, &VisualMedia::geometryCropParam, 0, 15);
    select({a, b});
    auto const before = scene.project.snapshot();
    scene.press(270, 240);
    ASSERT_EQ("CropState", scene.stateName());
    scene.drag(250, 240);
    scene.release(250, 240);
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 0, 0}), scene.cropsOf(a)));
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{15, 0, 0, 0}), scene.cropsOf(b)));
    // Nothing moved, and the gesture left no undo step.
    scene.project.expectUnchanged(before);
}

// Stretching a callout beside another clip and swapping into cropping with Option crops nothing: a
// callout is never cropped.
TEST_F(ResizeStates, ACalloutSwappedIntoCroppingCropsNothing) {
    auto const callout = scene.clipAt(ClipKind::Callout, 0, 0, 0);
    auto const movie = scene.movieAt(1, -200, 100);
    select({callout, movie});
    Point const corner = handleOf(callout, PreviewUtil::TopRight);
    scene.press(corner.x(), corner.y());
    ASSERT_EQ("StretchState", scene.stateName());
    scene.modifiers(OptionModifier);
    ASSERT_EQ("CropState", scene.stateName());
    auto const before = scene.project.document();
    scene.drag(corner.x() - 10, corner.y() - 10, OptionModifier);
    scene.release(corner.x() - 10, corner.y() - 10, OptionModifier);
    EXPECT_EQ(before, scene.project.document());
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 0, 0}), scene.cropsOf(movie)));
}

TEST_F(ResizeStates, AResizeNeedsASelectionAndAPressOnItsHandle) {
    auto const clip = scene.solidMovie(0, 100, 50, "red");
    auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
    MouseEvent const onCorner(370, 265, 0, 0, 1, 1);
    struct Case {
        ResizeStateFactory create;
        char const* message;
    };
    for (Case const& c : {Case{&StretchState::create, "initializing stretch state-no selected object"},
                          Case{&ScaleState::create, "initializing scale state-no selected object"},
                          Case{&CropState::create, "creating crop state without selected object"}}) {
        try {
            delete c.create(scene.info, &onCorner, visual, PreviewUtil::TopRight);
            ADD_FAILURE() << "no error";
        } catch (std::runtime_error const& error) {
            EXPECT_STREQ(c.message, error.what());
        }
    }
    scene.project.selection->selectMedia(clip);
    MouseEvent const offCorner(330, 250, 0, 0, 1, 1);
    for (ResizeStateFactory const& create :
         {ResizeStateFactory(&StretchState::create), ResizeStateFactory(&ScaleState::create)}) {
        try {
            delete create(scene.info, &offCorner, visual, PreviewUtil::TopRight);
            ADD_FAILURE() << "no error";
        } catch (std::runtime_error const& error) {
            EXPECT_STREQ("hitplacement not found for ctrlPoint", error.what());
        }
    }
    // A crop does not ask where the press was.
    delete CropState::create(scene.info, &offCorner, visual, PreviewUtil::TopRight);
}

// Shift does nothing to a crop; a drag event that does not snap (Command held with snapping on)
// empties the guides of the one before.
TEST_F(ResizeStates, ShiftLeavesACropAndUnsnappedEventsClearTheGuides) {
    auto const clip = scene.solidMovie(0, 100, 50, "red", 0, 100);
    scene.crop->value = true;
    scene.snapping->value = true;
    select({clip});
    scene.press(370, 340);
    ASSERT_EQ("CropState", scene.stateName());
    // The right side dragged to 4 pixels from the canvas's centre line snaps onto it.
    scene.drag(324, 345);
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 50, 0}), scene.cropsOf(clip)));
    EXPECT_FALSE(scene.state->snapper()->lines().empty());
    std::string const cropped = scene.project.document();
    PreviewControllerState* const cropping = scene.state.get();
    scene.modifiers(ShiftModifier);
    EXPECT_EQ(cropping, scene.state.get());
    EXPECT_EQ(cropped, scene.project.document());
    scene.drag(330, 345, CommandModifier);
    EXPECT_TRUE(scene.state->snapper()->lines().empty());
    EXPECT_TRUE(VtEditorTest::near((std::vector<double>{0, 0, 40, 0}), scene.cropsOf(clip)));
    scene.release(330, 345, CommandModifier);
}

} // namespace

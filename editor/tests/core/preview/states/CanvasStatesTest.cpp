// The rubber band, panning and canvas resizing on a real project and renderer: the band selects
// exactly the clips it meets and keeps a hit movie's sound with it, panning follows the whole
// movement at any zoom, and a canvas-handle drag is one undo step with Shift live until its release.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/preview/states/CanvasResizeState.h"
#include "editor/core/preview/states/MultiSelectState.h"
#include "editor/core/preview/states/PanState.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

using namespace VtEditor;
using VtEditorTest::TestKey;
using VtTest::ClipKind;

namespace {

class CanvasStates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        scene.setTime(10);
    }

    std::shared_ptr<VtMediaLib::Media> movieAt(int track, double x, double y) {
        return scene.movieAt(track, x, y);
    }

    void startBand(double x, double y) {
        MouseEvent press(x, y, 0, 0, 1, 1);
        scene.use(MultiSelectState::create(scene.info, &press));
    }

    VtEditorTest::CanvasScene scene{800, 600};
};

// In the 800 x 600 view the canvas centre lies at (400, 300); the movies are 64 x 48.
TEST_F(CanvasStates, TheBandSelectsExactlyTheClipsItMeets) {
    auto const left = movieAt(0, -200, 0); // window x 168 to 232, y 276 to 324
    auto const right = movieAt(1, 200, 0); // window x 568 to 632
    auto const sound = scene.project.placeOnUnified(ClipKind::Audio, 2, 0, 60);
    auto const selection = scene.project.selection;
    selection->selectMedia(sound);
    startBand(100, 100);
    scene.drag(50, 40);
    EXPECT_EQ(Rect(100, 100, -50, -60), scene.band->value);
    EXPECT_EQ(0, selection->numSelectedObjects()) << "the sound went on the first step";

    struct Step {
        double x, y;
        bool left, right;
    };
    // Edges crossing, the band inside a clip, a clip inside the band, and shrinking back.
    for (Step const s : {Step{200, 280, true, false}, Step{700, 500, true, true},
                         Step{400, 200, false, false}, Step{190, 290, true, false}}) {
        scene.drag(s.x, s.y);
        EXPECT_EQ(s.left, selection->isMediaSelected(left)) << s.x << "," << s.y;
        EXPECT_EQ(s.right, selection->isMediaSelected(right)) << s.x << "," << s.y;
    }
    scene.release(190, 290);
    EXPECT_EQ("SelectedState", scene.stateName());
    EXPECT_EQ(Rect(0, 0, 0, 0), scene.band->value);

    startBand(20, 20);
    scene.drag(30, 30);
    scene.release(30, 30);
    EXPECT_EQ("NoSelectionState", scene.stateName());
}

TEST_F(CanvasStates, TheBandStartingInsideAClipSelectsIt) {
    auto const movie = movieAt(0, 0, 0);
    startBand(410, 310);
    scene.drag(412, 311);
    EXPECT_TRUE(scene.project.selection->isMediaSelected(movie));
}

// A movie's picture and sound are linked: selecting the picture brings the sound, and the sound must
// not take the picture away again on the next step.
TEST_F(CanvasStates, AHitMovieKeepsItsSoundSelectedStepAfterStep) {
    auto const picture = movieAt(0, 0, 0);
    auto const sound = scene.project.placeOnUnified(ClipKind::Audio, 1, 0, 60);
    scene.project.link(picture, sound);
    auto const selection = scene.project.selection;
    startBand(300, 200);
    for (double x : {420.0, 430.0, 440.0}) {
        scene.drag(x, 320);
        EXPECT_TRUE(selection->isMediaSelected(picture)) << x;
        EXPECT_TRUE(selection->isMediaSelected(sound)) << x;
    }
}

TEST_F(CanvasStates, PanningFollowsTheWholeMovementAtAnyZoom) {
    scene.info->setScale(2);
    scene.panning->value = true;
    scene.use(PanState::create(scene.info));
    EXPECT_EQ("PanState", scene.stateName());
    scene.press(100, 100);
    scene.drag(110, 100);
    EXPECT_EQ(5, scene.info->offsetX());
    scene.release(110, 100);

    // Ten slow steps of one pixel pan as far as one step of ten.
    scene.press(100, 100);
    for (int i = 1; i <= 10; ++i)
        scene.drag(100 + i, 100 - i);
    EXPECT_EQ(10, scene.info->offsetX());
    EXPECT_EQ(-5, scene.info->offsetY());
    scene.release(110, 90);

    // A drag without a press starts where it is.
    scene.drag(300, 300);
    EXPECT_EQ(10, scene.info->offsetX());
    scene.drag(304, 300);
    EXPECT_EQ(12, scene.info->offsetX());

    // A key leaves once panning is off.
    EXPECT_TRUE(scene.key(TestKey::Space));
    EXPECT_EQ("PanState", scene.stateName());
    scene.panning->value = false;
    EXPECT_TRUE(scene.key(TestKey::Other));
    EXPECT_EQ("NoSelectionState", scene.stateName());
}

class CanvasResize : public CanvasStates {
protected:
    void SetUp() override {
        CanvasStates::SetUp();
        scene.use(CanvasResizeState::create(scene.info, [this] { return preserveAspect; }));
    }
    Size canvas() const {
        auto const timeline = scene.info->timeline();
        return Size(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
    }

    bool preserveAspect = false;
};

// The 640 x 480 canvas in the 800 x 600 view: its top-right handle lies at (720, 540).
TEST_F(CanvasResize, AHandleIsHitCloserThanSixPixels) {
    scene.press(726, 540);
    scene.drag(746, 560);
    EXPECT_EQ(Size(640, 480), canvas());
    scene.release(746, 560);
    scene.press(725, 540);
    scene.drag(745, 560);
    EXPECT_EQ(Size(680, 520), canvas());
    EXPECT_EQ("CanvasResize", scene.stateName());
}

TEST_F(CanvasResize, SizesFromTheRightHandle) {
    struct Case {
        bool preserve;
        long modifiers;
        double dx;
        Size size;
    };
    for (Case const c : {Case{false, 0, 10, Size(660, 480)}, Case{true, 0, 10, Size(660, 495)},
                         Case{true, ShiftModifier, 10, Size(660, 480)}, Case{false, 0, 0.2, Size(640, 480)},
                         Case{false, 0, 0.25, Size(641, 480)}}) {
        preserveAspect = c.preserve;
        auto const before = scene.project.snapshot();
        scene.press(720, 300);
        scene.drag(720 + c.dx, 300, c.modifiers);
        scene.release(720 + c.dx, 300, c.modifiers);
        EXPECT_EQ(c.size, canvas()) << c.preserve << " " << c.modifiers << " " << c.dx;
        scene.project.expectReplays(before);
        scene.project.zu->undo();
    }
}

TEST_F(CanvasResize, TheCanvasNeverShrinksBelowEight) {
    scene.press(400, 540);
    scene.drag(400, -400);
    EXPECT_EQ(Size(640, 8), canvas());
}

// However far the handle goes (past every picture, or past what a number holds), the canvas grows to
// the largest side a project holds, and the project saves and reads back.
TEST_F(CanvasResize, TheCanvasNeverGrowsPastTheLargestSideAProjectHolds) {
    VtMediaLibTest::ScratchFolder folder;
    std::filesystem::path const package = folder.path() / "Resized.vlproj";
    std::filesystem::create_directories(package);
    for (double const far : {1e6, 1e300, std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(far);
        scene.press(720, 540);
        scene.drag(far, far);
        scene.release(far, far);
        EXPECT_EQ(Size(65535, 65535), canvas());
        EXPECT_EQ(ProjectDocumentFile::writeOutXML(*scene.project.zu, package.string(), false, true), 0);
        scene.project.zu->undo();
        EXPECT_EQ(Size(640, 480), canvas());
    }
}

// Shift re-applies the size at once during the drag; after the release it does nothing until the next
// press. The whole drag is one undo step.
TEST_F(CanvasResize, ShiftIsLiveUntilTheReleaseAndADragIsOneStep) {
    preserveAspect = true;
    auto const before = scene.project.snapshot();
    scene.press(720, 300);
    scene.drag(730, 300);
    scene.drag(740, 300);
    EXPECT_EQ(Size(680, 510), canvas());
    scene.modifiers(ShiftModifier);
    EXPECT_EQ(Size(680, 480), canvas());
    scene.release(740, 300, ShiftModifier);
    scene.project.expectReplays(before);
    scene.modifiers(0);
    EXPECT_EQ(Size(680, 480), canvas());

    scene.press(740, 300);
    scene.drag(750, 300);
    EXPECT_EQ(Size(700, 494), canvas());
    scene.modifiers(ShiftModifier);
    EXPECT_EQ(Size(700, 480), canvas());
}

} // namespace

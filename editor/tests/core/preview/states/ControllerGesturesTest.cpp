// The canvas controller with the real canvas states on a real project and renderer: it starts in the
// selection state that fits the selection, and a press, drags and a release on a clip move it as one
// undo step that undo and redo replay byte for byte, the rendered picture following.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/StatefullPreviewController.h"
#include "rendering/core/CPBitmap.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;

namespace {

class ControllerGestures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        EditorObjectFactory::setInstance(&scene.factory);
        scene.setTime(10);
    }
    void TearDown() override {
        controller.reset();
        EditorObjectFactory::setInstance(nullptr);
    }

    void make() {
        controller = std::make_unique<StatefullPreviewController>(
            scene.canvas.widget, std::make_shared<SharedValue<bool>>(false), scene.project.zu,
            scene.canvas.playhead, scene.canvas.playState, scene.project.selection,
            std::make_shared<SharedValue<bool>>(false), scene.crop, scene.panning, scene.changeAll,
            std::make_shared<SharedValue<double>>(1.0), scene.band);
        controller->setIsSnappingEnabled(false);
    }

    void press(double x, double y) {
        scene.refresh();
        MouseEvent event(x, y, 0, 0, 1, 1);
        controller->mousePressEvent(scene.canvas.widget, &event);
    }
    void drag(double x, double y) {
        MouseEvent event(x, y, 0, 0, 1, 1);
        controller->mouseDragEvent(scene.canvas.widget, &event);
    }
    void release(double x, double y) {
        MouseEvent event(x, y, 0, 0, 1, 1);
        controller->mouseReleaseEvent(scene.canvas.widget, &event);
    }

    // How many pixels of the rendered canvas within x0..x1 (and 220..260 high) are not background.
    int picturePixels(int x0, int x1) {
        auto const frame = scene.canvas.renderer->createFrameAtTime(10, 640, 480, false, true);
        int count = 0;
        for (int y = 220; y < 260; ++y)
            for (int x = x0; x < x1; ++x) {
                unsigned char const* bgra = frame->pixels() + (y * 640 + x) * 4;
                count += bgra[0] + bgra[1] + bgra[2] > 30;
            }
        return count;
    }

    VtEditorTest::CanvasScene scene;
    std::unique_ptr<StatefullPreviewController> controller;
};

TEST_F(ControllerGestures, StartsInTheStateThatFitsTheSelection) {
    auto const movie = scene.project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    make();
    EXPECT_EQ("NoSelectionState", controller->state()->name());
    scene.project.selection->selectMedia(movie);
    EXPECT_EQ("SelectedState", controller->state()->name());
    controller.reset();
    make();
    EXPECT_EQ("SelectedState", controller->state()->name());
}

TEST_F(ControllerGestures, ADragOfAClipIsOneUndoStep) {
    auto const movie = scene.project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    make();
    scene.project.selection->selectMedia(movie);
    auto const before = scene.project.snapshot();
    press(320, 240);
    EXPECT_EQ("TranslateState", controller->state()->name());
    for (double x : {330.0, 370.0, 420.0})
        drag(x, 240);
    release(420, 240);
    EXPECT_EQ("SelectedState", controller->state()->name());
    EXPECT_EQ(MPoint(100, 0, 0), scene.translationOf(movie));
    scene.project.expectReplays(before);

    // The picture went with it, and comes back with undo.
    EXPECT_EQ(0, picturePixels(290, 350));
    EXPECT_LT(1000, picturePixels(390, 450));
    scene.project.zu->undo();
    EXPECT_LT(1000, picturePixels(290, 350));
    EXPECT_EQ(0, picturePixels(390, 450));
    scene.project.zu->redo();

    // A click that changes nothing leaves no undo step.
    auto const after = scene.project.snapshot();
    press(330, 250);
    release(330, 250);
    EXPECT_EQ(after.undoEntries, scene.project.undoEntries());
}

// A dragged clip entering the canvas is moved; leaving with nothing selected rests in the state that
// fits, with nothing changed.
TEST_F(ControllerGestures, ADragLeavingWithNothingSelectedRests) {
    auto const movie = scene.project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    make();
    scene.project.selection->selectMedia(movie);
    MouseEvent enter(320, 240, 0, 0, 1, 1);
    controller->mouseDragEnteredEvent(scene.canvas.widget, &enter);
    EXPECT_EQ("TranslateState", controller->state()->name());
    scene.project.selection->deselectAll();
    auto const before = scene.project.snapshot();
    controller->mouseDragExitedEvent(scene.canvas.widget, &enter);
    EXPECT_EQ("NoSelectionState", controller->state()->name());
    scene.project.expectUnchanged(before);
}

} // namespace

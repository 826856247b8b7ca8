// The canvas controller with the editor's own canvas states over a real project and renderer: a drag
// through the canvas widget moves a clip as one undo step; the controller starts in, and a drag that
// leaves the canvas comes back to, the state the selection asks for, also with nothing selected;
// panning enters and leaves the pan state.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/StatefullPreviewController.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VtEditor;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;

namespace {

class ControllerWithStates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        EditorObjectFactory::setInstance(&scene.factory);
        scene.setTime(10);
        movie = scene.project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    }
    void TearDown() override {
        controller.reset();
        EditorObjectFactory::setInstance(nullptr);
    }

    void make() {
        controller = std::make_unique<StatefullPreviewController>(
            scene.canvas.widget, std::make_shared<SharedValue<bool>>(false), scene.project.zu,
            scene.canvas.playhead, scene.canvas.playState, scene.project.selection, resizeMode, scene.crop,
            scene.panning, scene.changeAll, std::make_shared<SharedValue<double>>(1.0), scene.band);
        controller->setIsSnappingEnabled(false);
    }
    std::string stateName() const { return controller->state()->name(); }

    // Through the canvas widget, as the platform delivers them.
    void press(double x, double y) {
        scene.refresh();
        MouseEvent event(x, y, 0, 0, 1, 1);
        scene.canvas.widget->mouseDown(&event);
    }
    void drag(double x, double y) {
        MouseEvent event(x, y, 0, 0, 1, 1);
        scene.canvas.widget->mouseDragged(&event);
    }
    void release(double x, double y) {
        MouseEvent event(x, y, 0, 0, 1, 1);
        scene.canvas.widget->mouseUp(&event);
    }

    VtEditorTest::CanvasScene scene;
    std::shared_ptr<SharedValue<bool>> resizeMode = std::make_shared<SharedValue<bool>>(false);
    std::shared_ptr<VtMediaLib::Media> movie;
    std::unique_ptr<StatefullPreviewController> controller;
};

TEST_F(ControllerWithStates, ADragThroughTheCanvasIsOneUndoStep) {
    make();
    EXPECT_EQ("NoSelectionState", stateName());
    // A click selects the clip and changes nothing else.
    int const entries = scene.project.undoEntries();
    press(330, 250);
    EXPECT_EQ("TranslateState", stateName());
    release(330, 250);
    EXPECT_EQ("SelectedState", stateName());
    EXPECT_EQ(entries, scene.project.undoEntries());
    // A drag from its anchor, at the canvas centre, moves it by the pointer's whole movement.
    auto const before = scene.project.snapshot();
    press(320, 240);
    EXPECT_EQ("TranslateState", stateName());
    for (double x : {340.0, 380.0, 420.0})
        drag(x, 220);
    release(420, 220);
    EXPECT_EQ(MPoint(100, -20, 0), scene.translationOf(movie));
    EXPECT_FALSE(controller->hasCommandCombiner());
    scene.project.expectReplays(before);
}

TEST_F(ControllerWithStates, StartsInTheStateTheSelectionAsksFor) {
    scene.project.selection->selectMedia(movie);
    make();
    EXPECT_EQ("SelectedState", stateName());
    scene.project.selection->deselectAll();
    EXPECT_EQ("NoSelectionState", stateName());
}

TEST_F(ControllerWithStates, ADragLeavingTheCanvasComesBackToTheSelectionsState) {
    make();
    MouseEvent event(330, 250, 0, 0, 1, 1);
    // Nothing selected: no failure, and no gesture left open.
    EXPECT_NO_THROW(controller->mouseDragExitedEvent(scene.canvas.widget, &event));
    EXPECT_EQ("NoSelectionState", stateName());
    EXPECT_FALSE(controller->hasCommandCombiner());
    scene.project.selection->selectMedia(movie);
    controller->mouseDragExitedEvent(scene.canvas.widget, &event);
    EXPECT_EQ("SelectedState", stateName());
}

TEST_F(ControllerWithStates, PanningEntersAndLeavesThePanState) {
    make();
    scene.panning->value = true;
    scene.panning->notify();
    EXPECT_EQ("PanState", stateName());
    scene.panning->value = false;
    scene.panning->notify();
    EXPECT_EQ("NoSelectionState", stateName());
}

TEST_F(ControllerWithStates, CanvasResizeModeComesAndGoes) {
    make();
    resizeMode->value = true;
    resizeMode->notify();
    EXPECT_EQ("CanvasResize", stateName());
    EXPECT_TRUE(controller->showCanvasResizingControls());
    resizeMode->value = false;
    resizeMode->notify();
    EXPECT_EQ("NoSelectionState", stateName());
}

} // namespace

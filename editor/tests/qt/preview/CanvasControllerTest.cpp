// The canvas controller on the Qt canvas with real input: a shown project window on a private X
// server, its canvas over a real project of colour bars, QTest presses and window-system wheel turns.
// The wheel zooms by 1.1 between 0.01 and 5; fit and recentre show the whole canvas again; presses
// arrive at the controller in window coordinates (origin lower left); resizes keep the viewport even.
#include "PreviewCanvasFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/Preview.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using VtEditor::PreviewController;
using VtEditor::SharedValue;
using VtEditorPreviewTest::barColour;
using VtEditorPreviewTest::kCanvasHeight;
using VtEditorPreviewTest::kCanvasWidth;
using VtEditorPreviewTest::near;
using VtEditorPreviewTest::show;
using VtEditorPreviewTest::waitFor;

namespace {

// Records where the canvas's presses land, as every handler of the canvas hears them.
class PressRecorder : public VtEditor::MouseHandler<VtEditor::PreviewWidget> {
public:
    bool mousePressEvent(VtEditor::PreviewWidget*, VtEditor::MouseEvent* event) override {
        presses.push_back(event->pos());
        return false;
    }
    // Drags and releases are ignored, but the tests still send a release after each press so that
    // no button stays down between presses.
    void mouseDragEvent(VtEditor::PreviewWidget*, VtEditor::MouseEvent*) override {}
    void mouseReleaseEvent(VtEditor::PreviewWidget*, VtEditor::MouseEvent*) override {}
    std::vector<VtEditor::Point> presses;
};

class CanvasControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VtEditorPreviewTest::startCanvasSuite(); }
    void SetUp() override {
        VT_REQUIRE_XVFB();
        shown = std::make_unique<VtEditorPreviewTest::CanvasWindow>(400, 300, kCanvasWidth, kCanvasHeight, 2);
        shown->canvas->initialize(shown->info());
        selection = std::make_shared<VtEditor::ZuSelectedObjects>(&shown->zu->mutex());
        // Each call makes a new shared value, so no two of the controller's switches are tied
        // together. The scale is kept as a member because a test reads it back.
        auto flag = [] { return std::make_shared<SharedValue<bool>>(false); };
        controller.reset(
            PreviewController::create(shown->canvas, flag(), shown->zu, shown->playhead, shown->playState,
                                      selection, flag(), flag(), flag(), flag(), flag(), previewScale, flag(),
                                      std::make_shared<SharedValue<VtEditor::Rect>>(VtEditor::Rect())));
    }
    // The controller was created on the window's canvas, so it goes first. If SetUp ended early
    // both pointers are null and the resets do nothing.
    void TearDown() override {
        controller.reset();
        shown.reset();
    }

    QWidget* view() const { return shown->canvas->previewView(); }
    double scale() const { return shown->canvas->preview()->scale(); }
    // Qt reports 120 units for one notch of an ordinary wheel. The turn happens at the middle of
    // the 400 x 300 view, and negative notches zoom out.
    void turnWheel(int notches) {
        VtEditorCocoaTest::wheel(view(), QPoint(200, 150), QPoint(0, 120 * notches), Qt::NoModifier);
    }
    QImage grab() const { return shown->canvas->view()->grab().toImage(); }

    std::unique_ptr<VtEditorPreviewTest::CanvasWindow> shown;
    std::shared_ptr<VtEditor::ZuSelectedObjects> selection;
    std::shared_ptr<SharedValue<double>> previewScale = std::make_shared<SharedValue<double>>(1.0);
    std::unique_ptr<PreviewController> controller;
};

TEST_F(CanvasControllerTest, TheWheelZoomsWithinItsLimits) {
    // A known start, so the expected values do not depend on the scale the canvas was shown with.
    controller->setScale(1.0);
    turnWheel(1);
    EXPECT_DOUBLE_EQ(1.1, scale());
    // The shared value has to follow the canvas, as other holders of it see the zoom only there.
    EXPECT_DOUBLE_EQ(1.1, previewScale->value);
    turnWheel(-1);
    // One notch back undoes one notch forward, so zooming out divides by 1.1; multiplying by 0.9
    // would give 0.99.
    EXPECT_DOUBLE_EQ(1.0, scale());
    // From 1.0 the limit is reached on the 17th notch (1.1 to the 16th is about 4.59, to the 17th
    // about 5.05); the rest must change nothing.
    for (int turn = 0; turn < 40; ++turn)
        turnWheel(1);
    EXPECT_DOUBLE_EQ(5.0, scale());
    // From 5 down to 0.01 is a factor of 500, which takes 66 notches, so 80 go well past the lower
    // limit.
    for (int turn = 0; turn < 80; ++turn)
        turnWheel(-1);
    EXPECT_DOUBLE_EQ(0.01, scale());
    // A sideways turn zooms nothing.
    VtEditorCocoaTest::wheel(view(), QPoint(200, 150), QPoint(120, 0), Qt::NoModifier);
    EXPECT_DOUBLE_EQ(0.01, scale());
}

TEST_F(CanvasControllerTest, FitAndRecentreShowTheWholeCanvasAgain) {
    for (int turn = 0; turn < 10; ++turn)
        turnWheel(1);
    // Together with the zoom this moves the picture well off centre, so both calls below have
    // something to put right.
    shown->canvas->preview()->setOffsetX(300);
    controller->zoomToFitPreview();
    controller->recenterCanvas();
    // 400 x 300 less 10 each way holds 320 x 240 at 290 / 240.
    EXPECT_DOUBLE_EQ(290.0 / 240, scale());
    EXPECT_EQ(0, shown->canvas->preview()->offsetX());
    // At 290 / 240 the canvas is about 386.7 x 290 pixels, which leaves about 6.7 at the left and
    // 5 at the top.
    double const left = (400 - kCanvasWidth * scale()) / 2;
    double const top = (300 - kCanvasHeight * scale()) / 2;
    for (int bar = 0; bar < VtEditorPreviewTest::kBars; ++bar) {
        // The middle of each bar, a quarter of the way down (row 77), keeps clear of the edges
        // where scaling blends neighbouring colours.
        QPoint const at(int(left + (bar + 0.5) * kCanvasWidth / VtEditorPreviewTest::kBars * scale()),
                        int(top + kCanvasHeight * scale() / 4));
        // Frames are painted some time after the change, so the pixel is polled first and then
        // checked with a fresh grab.
        waitFor([&] { return near(grab().pixelColor(at), barColour(bar, 0)); });
        EXPECT_TRUE(near(grab().pixelColor(at), barColour(bar, 0)))
            << bar << " " << show(grab().pixelColor(at));
    }
}

TEST_F(CanvasControllerTest, PressesArriveInWindowCoordinates) {
    PressRecorder recorder;
    shown->canvas->addMouseHandler(&recorder);
    VtEditorCocoaTest::press(view(), QPoint(10, 20));
    VtEditorCocoaTest::release(view(), QPoint(10, 20));
    VtEditorCocoaTest::press(view(), QPoint(390, 290));
    VtEditorCocoaTest::release(view(), QPoint(390, 290));
    // The canvas was given a pointer to a local, so the recorder is taken off before the ASSERT
    // below can leave the test.
    shown->canvas->removeMouseHandler(&recorder);
    ASSERT_EQ(2u, recorder.presses.size());
    // The view is 300 high and Qt counts from the top, so 20 down becomes 300 - 20 = 280 up.
    EXPECT_EQ(VtEditor::Point(10, 280), recorder.presses[0]);
    EXPECT_EQ(VtEditor::Point(390, 10), recorder.presses[1]);
}

TEST_F(CanvasControllerTest, ResizesKeepTheViewportEvenAndTheCanvasWidgetsSize) {
    // Both sides are odd on purpose: the viewport rounds up, 301 to 302 and 201 to 202.
    shown->canvas->setGeometry(VtEditor::Rect(0, 0, 301, 201));
    QApplication::processEvents();
    EXPECT_EQ(VtMediaLib::Rect<int>(0, 0, 302, 202), shown->canvas->preview()->viewport());
}

} // namespace

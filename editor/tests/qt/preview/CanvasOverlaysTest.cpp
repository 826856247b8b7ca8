// The canvas's overlays as the user sees them, on a shown project window on a private X server with
// the real canvas controller over a real project of colour bars (320 x 240 at scale 1 in a 400 x 300
// canvas, so the clip covers x 40..360, y 30..270 of the grab): the selected clip's white outline on
// a dark border with its handles and rotation handle, blue while cropping; yellow snap guides across
// the view while a clip is dragged; the rubber band; the drop zones 3 (yellow) and 4 (green) pixels
// wide; the scale readout beside the pointer while a handle is dragged; a selected text callout's
// faint shape handles and full text handles, and what is left of them beside a second clip; every
// side of selected text boxes whose outlines coincide. Also the drawing toolkit's geometry and the
// readout's text and placement.
#include "PreviewCanvasFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/preview/CocoaPreviewHighlightRenderer.h"
#include "editor/qt/preview/CocoaPreviewSelectionRenderer.h"
#include "editor/qt/preview/CocoaPreviewSnapRenderer.h"
#include "editor/qt/preview/ControlPointRenderUtil.h"
#include "editor/qt/preview/ScaleReadoutPostRenderer.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/Preview.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/CalloutShapes.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using VtEditor::ControlPointRenderUtil;
using VtEditor::PreviewController;
using VtEditor::SharedValue;
using VtEditorPreviewTest::kCanvasHeight;
using VtEditorPreviewTest::kCanvasWidth;
using VtEditorPreviewTest::near;
using VtEditorPreviewTest::show;
using VtEditorPreviewTest::waitFor;
using MPoint = VtMediaLib::Point;

namespace {

// --- the drawing toolkit and the readout, without a display ---------------------------------------------

TEST(ControlPointRenderUtilTest, SidesShorterThanTwiceTheGapAreLeftOut) {
    struct Case {
        double apart;
        std::size_t points;
    };
    // 14 pixels apart give a segment of length zero, 13.9 none; coincident points none either.
    for (Case const& row : {Case{14.0, 2}, Case{13.9, 0}, Case{0.0, 0}, Case{30.0, 2}}) {
        auto const segments =
            ControlPointRenderUtil::calculateLinePoints({MPoint(0, 0, 0), MPoint(row.apart, 0, 0)});
        // The closed polygon of two points has the side there and back.
        EXPECT_EQ(2 * row.points, segments.size()) << row.apart;
        if (row.points && row.apart == 14.0) {
            EXPECT_DOUBLE_EQ(7.0, segments[0].x());
            EXPECT_DOUBLE_EQ(7.0, segments[1].x());
        }
    }
}

TEST(ControlPointRenderUtilTest, AQuadsShortSidesHaveNoOutline) {
    // 100 x 10: each long side is two 50-pixel halves, each short side two 5-pixel halves (none).
    VtMediaLib::Quad const quad(VtMediaLib::Rect<double>(0, 0, 100, 10));
    EXPECT_EQ(8u, ControlPointRenderUtil::calculateLinePoints(quad).size());
}

TEST(ControlPointRenderUtilTest, OnlyTheFirstPointNearTheMouseLights) {
    ControlPointRenderUtil::Points const points = {MPoint(20, 0, 0), MPoint(3, 0, 0), MPoint(1, 1, 0),
                                                   MPoint(0, 2, 0)};
    EXPECT_EQ(1u, ControlPointRenderUtil::pointUnderMouse(points, MPoint(0, 0, 0)).value());
    EXPECT_FALSE(ControlPointRenderUtil::pointUnderMouse(points, MPoint(50, 50, 0)).has_value());
    // The hit radius is exclusive: 6 pixels away is not under the mouse.
    EXPECT_FALSE(ControlPointRenderUtil::pointUnderMouse({MPoint(6, 0, 0)}, MPoint(0, 0, 0)).has_value());
}

TEST(ScaleReadoutTest, TheTextHasTwoDecimals) {
    EXPECT_EQ("100.00%", VtEditor::ScaleReadoutPostRenderer::readoutText(100.0));
    EXPECT_EQ("33.30%", VtEditor::ScaleReadoutPostRenderer::readoutText(0.333 * 100));
    VtEditor::ScaleReadoutPostRenderer::Label const label =
        VtEditor::ScaleReadoutPostRenderer::drawLabel("100.00%");
    EXPECT_GT(label.width, 30);
    EXPECT_EQ(static_cast<std::size_t>(label.width * label.height * 4), label.pixels.size());
}

TEST(ScaleReadoutTest, TheLabelStaysInsideTheViewport) {
    using VtEditor::ScaleReadoutPostRenderer;
    VtMediaLib::Rect<int> const viewport(0, 0, 400, 300);
    // Right of the cursor with its top at the pointer.
    EXPECT_EQ(MPoint(100 + 16 + 30, 200 - 10, 0),
              ScaleReadoutPostRenderer::labelCentre(MPoint(100, 200, 0), viewport, 60, 20, 16));
    // Near the right edge it moves left of the pointer; near the bottom it stays above the edge.
    EXPECT_EQ(MPoint(370, 10, 0),
              ScaleReadoutPostRenderer::labelCentre(MPoint(395, 5, 0), viewport, 60, 20, 16));
}

// --- on screen
// ----------------------------------------------------------------------------------------------

bool bright(QColor const& c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}
bool dark(QColor const& c) {
    return c.red() < 70 && c.green() < 70 && c.blue() < 70;
}
bool yellow(QColor const& c) {
    return c.red() > 200 && c.green() > 200 && c.blue() < 60;
}
bool green(QColor const& c) {
    return c.red() < 60 && c.green() > 200 && c.blue() < 60;
}

class CanvasOverlaysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VtEditorPreviewTest::startCanvasSuite(); }
    void SetUp() override {
        VT_REQUIRE_XVFB();
        showCanvas();
        std::vector<std::shared_ptr<VtMediaLib::VisualMedia const>> clips;
        VtEditor::PreviewUtil::genVisualMediaListAtTime(VtEditor::Veltrano::unifiedMixer(shown->zu), 10,
                                                        clips);
        ASSERT_FALSE(clips.empty());
        clip = clips.front();
        ASSERT_TRUE(shown->showAt(10));
        baseline = settledGrab();
    }
    void TearDown() override { world.reset(); }

    // The canvas window over the project of colour bars, after `prepare` has added to the project.
    void showCanvas(std::function<void(VtEditorPreviewTest::CanvasWindow&)> const& prepare = {}) {
        world = std::make_unique<VtEditorPreviewTest::ControlledCanvas>(400, 300, kCanvasWidth, kCanvasHeight,
                                                                        2, prepare);
        shown = world->shown.get();
        selection = world->selection;
        cropMode = world->switches.cropMode;
        band = world->switches.rubberBand;
        controller = world->controller.get();
    }
    QWidget* overlay() const { return reinterpret_cast<QWidget*>(shown->view()->overlay()); }
    QImage grab() const { return shown->view()->grab().toImage(); }
    // A grab once two frames in a row look the same. A frame the renderer was already drawing when
    // the scene changed still shows the old scene, so the comparison starts after the next one.
    QImage settledGrab() {
        long long const before = shown->view()->paintedFrames();
        shown->tender->setIsDirty();
        if (waitFor([&] { return shown->view()->paintedFrames() > before; })) {
            long long const next = shown->view()->paintedFrames();
            shown->tender->setIsDirty();
            waitFor([&] { return shown->view()->paintedFrames() > next; });
        }
        QImage last = grab();
        waitFor([&] {
            long long const painted = shown->view()->paintedFrames();
            shown->tender->setIsDirty();
            if (!waitFor([&] { return shown->view()->paintedFrames() > painted; }))
                return true;
            QImage const now = grab();
            bool const same = now == last;
            last = now;
            return same;
        });
        return last;
    }
    // The grab's pixel at a point of the canvas's y-up window space.
    static QColor at(QImage const& image, int x, int y) { return image.pixelColor(x, 299 - y); }

    std::unique_ptr<VtEditorPreviewTest::ControlledCanvas> world;
    VtEditorPreviewTest::CanvasWindow* shown = nullptr;
    std::shared_ptr<VtEditor::ZuSelectedObjects> selection;
    std::shared_ptr<SharedValue<bool>> cropMode;
    std::shared_ptr<SharedValue<VtEditor::Rect>> band;
    PreviewController* controller = nullptr;
    std::shared_ptr<VtMediaLib::VisualMedia const> clip;
    QImage baseline;
};

TEST_F(CanvasOverlaysTest, ASelectedClipShowsItsOutlineAndHandles) {
    // Nothing selected: nothing over the frame.
    EXPECT_FALSE(bright(at(baseline, 40, 90))) << show(at(baseline, 40, 90));
    selection->selectMedia(clip);
    QImage const image = settledGrab();
    if (char const* dump = std::getenv("VT_DUMP_CANVAS"))
        image.save(dump);
    // The left side: a white line on a dark border, from 7 pixels above corner 0 (40, 30).
    EXPECT_TRUE(bright(at(image, 40, 90))) << show(at(image, 40, 90));
    EXPECT_TRUE(dark(at(image, 39, 90))) << show(at(image, 39, 90));
    EXPECT_TRUE(dark(at(image, 41, 90))) << show(at(image, 41, 90));
    EXPECT_TRUE(bright(at(image, 40, 38))) << show(at(image, 40, 38));
    // 6 pixels short of the corner the line has stopped: only the handle's ring is there.
    EXPECT_EQ(at(baseline, 40, 37 - 1), at(image, 40, 37 - 1));
    // The handles: the ring of the corner and of the left side's middle (150).
    for (MPoint const& handle : {MPoint(40, 30, 0), MPoint(40, 150, 0), MPoint(360, 270, 0)})
        EXPECT_TRUE(bright(at(image, int(handle.x()) + 3, int(handle.y()))))
            << handle.x() << "," << handle.y() << " "
            << show(at(image, int(handle.x()) + 3, int(handle.y())));
    // The rotation handle 50 pixels right of the anchor at the centre (200, 150), its stem between.
    EXPECT_TRUE(bright(at(image, 253, 150))) << show(at(image, 253, 150));
    EXPECT_TRUE(bright(at(image, 230, 150))) << show(at(image, 230, 150));
    EXPECT_NE(at(baseline, 200 + 4, 150), at(image, 200 + 4, 150));
}

TEST_F(CanvasOverlaysTest, TheOutlineFollowsAMoveAndItsUndoWithThePlayheadWhereItWas) {
    // Where the left side's white line on its dark border crosses the row 90, or -1.
    auto const leftSide = [](QImage const& image) {
        for (int x = 30; x < 120; ++x)
            if (bright(at(image, x, 90)) && dark(at(image, x - 1, 90)) && dark(at(image, x + 1, 90)))
                return x;
        return -1;
    };
    selection->selectMedia(clip);
    ASSERT_EQ(leftSide(settledGrab()), 40);
    // Dragged to the right: the frame's time stays, the project changes.
    VtEditorCocoaTest::move(overlay(), QPoint(150, 120));
    VtEditorCocoaTest::press(overlay(), QPoint(150, 120));
    for (int x = 155; x <= 180; x += 5)
        VtEditorCocoaTest::move(overlay(), QPoint(x, 120));
    VtEditorCocoaTest::release(overlay(), QPoint(180, 120));
    int const moved = leftSide(settledGrab());
    EXPECT_GT(moved, 55);
    EXPECT_LE(moved, 70);
    shown->zu->undo();
    EXPECT_EQ(leftSide(settledGrab()), 40);
}

TEST_F(CanvasOverlaysTest, ANewPreviewsOverlaysFollowTheControllerAndTheOldOnesGo) {
    std::weak_ptr<VtEditor::CocoaPreviewSelectionRenderer> const old = shown->view()->selectionRenderer();
    ASSERT_TRUE(old.lock()->isAttachedToControllerState());
    shown->view()->setupPOPreview();
    EXPECT_TRUE(old.expired());
    auto const renewed = shown->view()->selectionRenderer();
    ASSERT_TRUE(renewed);
    EXPECT_TRUE(renewed->isAttachedToControllerState());
    EXPECT_TRUE(shown->view()->scaleReadoutRenderer()->isAttachedToControllerState());
    EXPECT_TRUE(shown->view()->snapRenderer()->isAttachedToControllerState());
    // The state a selection brings reaches the new overlay, which draws the selection.
    QImage const unselected = settledGrab();
    selection->selectMedia(clip);
    EXPECT_EQ("SelectedState", renewed->stateName());
    EXPECT_TRUE(waitFor([&] {
        shown->tender->setIsDirty();
        return grab() != unselected;
    }));
}

TEST_F(CanvasOverlaysTest, CroppingOutlinesInBlue) {
    selection->selectMedia(clip);
    cropMode->value = true;
    cropMode->notify();
    settledGrab();
    // Dragging the bottom-left handle (40, 30) crops; the edge snaps back to the canvas's.
    VtEditorCocoaTest::move(overlay(), QPoint(40, 269));
    VtEditorCocoaTest::press(overlay(), QPoint(40, 269));
    VtEditorCocoaTest::move(overlay(), QPoint(44, 266));
    QImage const image = settledGrab();
    if (char const* dump = std::getenv("VT_DUMP_CROP"))
        image.save(dump);
    VtEditorCocoaTest::release(overlay(), QPoint(44, 266));
    // The right side, which the drag leaves where it is (a guide may lie over the left one).
    EXPECT_TRUE(near(QColor(38, 147, 186), at(image, 360, 90), 20)) << show(at(image, 360, 90));
}

TEST_F(CanvasOverlaysTest, DraggingAClipShowsYellowGuidesAcrossTheView) {
    selection->selectMedia(clip);
    settledGrab();
    VtEditorCocoaTest::press(overlay(), QPoint(150, 120));
    VtEditorCocoaTest::move(overlay(), QPoint(153, 121));
    VtEditorCocoaTest::move(overlay(), QPoint(152, 122));
    auto across = [](QImage const& image) {
        for (int x = 0; x < 400; ++x)
            if (yellow(at(image, x, 1)) && yellow(at(image, x, 298)))
                return true;
        for (int y = 0; y < 300; ++y)
            if (yellow(at(image, 1, y)) && yellow(at(image, 398, y)))
                return true;
        return false;
    };
    // The drag goes on while the test waits: on a busy machine the first moves alone did not always
    // bring the guides up.
    int step = 0;
    bool const shown = waitFor([&] {
        VtEditorCocoaTest::move(overlay(), QPoint(152 + step++ % 2, 122));
        return across(grab());
    });
    VtEditorCocoaTest::release(overlay(), QPoint(152, 122));
    EXPECT_TRUE(shown);
}

TEST_F(CanvasOverlaysTest, TheRubberBandIsDrawnUnlessItHasNoWidth) {
    band->value = VtEditor::Rect(100, 100, 80, 0);
    band->notify();
    QImage const line = settledGrab();
    EXPECT_TRUE(near(QColor(178, 178, 178), at(line, 140, 100), 12)) << show(at(line, 140, 100));
    band->value = VtEditor::Rect(100, 100, 0, 80);
    band->notify();
    QImage const none = settledGrab();
    EXPECT_EQ(at(baseline, 100, 140), at(none, 100, 140));
    // Dragged up and to the left, a band is drawn like the positive one.
    band->value = VtEditor::Rect(180, 180, -80, -80);
    band->notify();
    QImage const back = settledGrab();
    EXPECT_TRUE(near(QColor(178, 178, 178), at(back, 140, 100), 12)) << show(at(back, 140, 100));
}

TEST_F(CanvasOverlaysTest, DropZonesAreAsManyPixelsWideAsAsked) {
    controller->setDestinationHighlightForMedia(true);
    QImage const image = settledGrab();
    // 3 pixels in from the edges, 3 wide: columns 2, 3 and 4 on the left.
    int widest = 0;
    for (int x = 0; x < 20; ++x)
        widest += yellow(at(image, x, 150)) ? 1 : 0;
    EXPECT_EQ(3, widest);
    controller->setDestinationHighlightForMedia(false);
    auto const effected = VtEditor::CocoaEditorObjectFactory::instance().createPreviewHighlightRenderer(
        VtMediaLib::Color(0, 255, 0, 255), 4);
    shown->canvas->addPostRenderer(effected);
    VtMediaLib::Quad const zone(VtMediaLib::Rect<double>(-100, -50, 200, 100));
    effected->setHighlightDropZones({zone});
    QImage const outlined = settledGrab();
    int wide = 0;
    for (int x = 90; x < 110; ++x)
        wide += green(at(outlined, x, 150)) ? 1 : 0;
    EXPECT_EQ(4, wide);
    effected->setHighlightDropZones({});
    QImage const cleared = settledGrab();
    EXPECT_FALSE(green(at(cleared, 100, 150)));
    shown->canvas->removePostRenderer(effected);
}

TEST_F(CanvasOverlaysTest, StretchingShowsTheScaleBesideThePointer) {
    selection->selectMedia(clip);
    settledGrab();
    // The top-right handle (360, 270) is at (360, 29) of the view.
    VtEditorCocoaTest::move(overlay(), QPoint(360, 29));
    VtEditorCocoaTest::press(overlay(), QPoint(360, 29));
    VtEditorCocoaTest::move(overlay(), QPoint(340, 60));
    QImage const image = settledGrab();
    // The label's dark background right of the cursor, its top at the pointer (340, 239).
    int darker = 0;
    for (int x = 360; x < 400; ++x)
        darker += dark(at(image, x, 239 - 8)) ? 1 : 0;
    VtEditorCocoaTest::release(overlay(), QPoint(340, 60));
    EXPECT_GT(darker, 5);
}

// A text callout over the bars, on a track of its own above theirs: a rounded rectangle whose text
// box is 160 x 80 around the canvas's centre.
class CalloutOverlayTest : public CanvasOverlaysTest {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        auto const addCallout = [this](VtEditorPreviewTest::CanvasWindow& window) {
            auto const mixer =
                std::const_pointer_cast<VtMediaLib::Mixer>(VtEditor::Veltrano::unifiedMixer(window.zu));
            auto track = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1);
            window.zu->execute(track);
            VtEditorTest::Lock const lock(window.project);
            callout = std::shared_ptr<VtMediaLib::Callout>(
                VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 60), lock));
            VtEditorTest::showDrawing(*callout, drawing(lock));
            window.zu->execute(VtMediaLib::AddMediaCmd::create(track->createdTrack(), callout, 0));
        };
        showCanvas(addCallout);
        std::vector<std::shared_ptr<VtMediaLib::VisualMedia const>> clips;
        VtEditor::PreviewUtil::genVisualMediaListAtTime(VtEditor::Veltrano::unifiedMixer(shown->zu), 10,
                                                        clips);
        for (auto const& each : clips)
            if (each != callout)
                clip = each;
        ASSERT_TRUE(clip);
        ASSERT_TRUE(shown->showAt(10));
        baseline = settledGrab();
    }

    // Where a handle of the callout stands in the grab's y-up window space: the callout is neither
    // moved nor scaled, so its origin is the view's centre.
    QPoint handleAt(std::string const& name) const {
        auto const handles = VtEditor::CalloutControlPointCalculator::create()->calcControlPoints(
            callout, callout->toParameterTime(callout->opacity(), VtMediaLib::SafeRational(10)));
        for (VtEditor::ControlPointInfo const& handle : *handles)
            if (handle.name() == name)
                return QPoint(200 + int(std::lround(handle.point().x())),
                              150 + int(std::lround(handle.point().y())));
        ADD_FAILURE() << "no handle " << name;
        return {};
    }

    virtual VtEditorTest::Drawing drawing(VtEditorTest::Lock const& lock) const {
        return VtEditorTest::textCalloutDrawing(lock, "callout-rounded-rectangle", 0, 0, 160, 80);
    }

    std::shared_ptr<VtMediaLib::Callout> callout;
};

// A highlight, a callout without text, in the same place.
class ShapeCalloutOverlayTest : public CalloutOverlayTest {
protected:
    VtEditorTest::Drawing drawing(VtEditorTest::Lock const& lock) const override {
        return VtEditorTest::arrowDrawing(lock, "highlight-rectangle", 100, 50, 50, 20);
    }
};

TEST_F(ShapeCalloutOverlayTest, ACalloutWithoutTextShowsItsShapeHandlesInFullAndASolidBox) {
    QPoint const corner = handleAt("edgeTopLeft");
    QPoint const middle = handleAt("edgeLeftMid");
    ASSERT_EQ(corner.x(), middle.x());
    selection->selectMedia(callout);
    QImage const image = settledGrab();
    if (char const* dump = std::getenv("VT_DUMP_SHAPE"))
        image.save(dump);
    QColor const ring = at(image, corner.x() + 3, corner.y());
    EXPECT_TRUE(bright(ring)) << show(ring);
    // Every pixel of the box's left side between the two handles' gaps is lit: no dashes.
    for (int y = middle.y() + 8; y <= corner.y() - 8; ++y)
        EXPECT_TRUE(bright(at(image, corner.x(), y))) << y << " " << show(at(image, corner.x(), y));
}

TEST_F(CalloutOverlayTest, ATextCalloutShowsFaintShapeHandlesAndFullTextHandles) {
    QPoint const text = handleAt("textTopLeft");
    QPoint const edge = handleAt("edgeTopLeft");
    ASSERT_EQ(QPoint(120, 190), text);
    // The shape box's left side is dashed: some of it is the frame's.
    QPoint const edgeMiddle = handleAt("edgeLeftMid");
    selection->selectMedia(callout);
    QImage const alone = settledGrab();
    if (char const* dump = std::getenv("VT_DUMP_CALLOUT"))
        alone.save(dump);
    // A text handle's ring in full white; a shape handle's at 35 %: lighter than the frame, not white.
    QColor const textRing = at(alone, text.x() + 3, text.y());
    EXPECT_TRUE(bright(textRing)) << show(textRing);
    QColor const edgeRing = at(alone, edge.x() + 3, edge.y());
    EXPECT_NE(at(baseline, edge.x() + 3, edge.y()), edgeRing);
    EXPECT_FALSE(bright(edgeRing)) << show(edgeRing);
    int unlit = 0;
    for (int y = edgeMiddle.y() + 8; y <= edge.y() - 8; ++y)
        unlit += at(alone, edge.x(), y) == at(baseline, edge.x(), y) ? 1 : 0;
    EXPECT_GT(unlit, 0);
    // The text box's outline, solid: its left side between the corner and the middle handle.
    QColor const side = at(alone, 120, 170);
    EXPECT_TRUE(bright(side)) << show(side);
    // The rotation handle 50 pixels right of the anchor at the centre.
    EXPECT_TRUE(bright(at(alone, 253, 150))) << show(at(alone, 253, 150));

    // With the bars selected too the callout keeps its shape handles, its anchor and its rotation
    // handle: no text handles, no text box outline.
    selection->selectMedias({std::shared_ptr<VtMediaLib::Media const>(callout), clip});
    QImage const both = settledGrab();
    EXPECT_EQ(at(baseline, text.x() + 3, text.y()), at(both, text.x() + 3, text.y()))
        << show(at(both, text.x() + 3, text.y()));
    EXPECT_EQ(at(baseline, 120, 170), at(both, 120, 170)) << show(at(both, 120, 170));
    EXPECT_NE(at(baseline, edge.x() + 3, edge.y()), at(both, edge.x() + 3, edge.y()));
    EXPECT_TRUE(bright(at(both, 253, 150))) << show(at(both, 253, 150));
}

// Three text boxes selected together, all about the canvas's centre (200, 150): two of 200 x 80
// lying exactly on one another (x 100..300, y 110..190) and one of 100 x 40 inside them (x 150..250,
// y 130..170).
class StackedTextBoxesOverlayTest : public CanvasOverlaysTest {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        auto const addBoxes = [this](VtEditorPreviewTest::CanvasWindow& window) {
            auto const mixer =
                std::const_pointer_cast<VtMediaLib::Mixer>(VtEditor::Veltrano::unifiedMixer(window.zu));
            for (auto const& [width, height] :
                 {std::pair(200.0f, 80.0f), std::pair(200.0f, 80.0f), std::pair(100.0f, 40.0f)}) {
                auto track = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1);
                window.zu->execute(track);
                auto box = std::make_shared<VtMediaLib::TextBox>(
                    "{\\rtf1 Box}", 60, width, height,
                    std::weak_ptr<VtMediaLib::ThreadSafe const>(window.project));
                window.zu->execute(VtMediaLib::AddMediaCmd::create(track->createdTrack(), box, 0));
                boxes.push_back(box);
            }
        };
        showCanvas(addBoxes);
        ASSERT_TRUE(shown->showAt(10));
        baseline = settledGrab();
    }

    std::vector<std::shared_ptr<VtMediaLib::Media const>> boxes;
};

TEST_F(StackedTextBoxesOverlayTest, EverySideOfEveryBoxIsOutlinedWhereverOutlinesCoincide) {
    for (auto const& box : boxes)
        selection->selectMedia(box);
    QImage const image = settledGrab();
    if (char const* dump = std::getenv("VT_DUMP_STACKED"))
        image.save(dump);
    // A point on each of the outer and the inner outline's eight segments, with whether its side
    // is upright: a white line there on a dark border either side.
    struct OnSide {
        int x;
        int y;
        bool upright;
    };
    for (OnSide const side :
         {OnSide{100, 125, true}, OnSide{100, 175, true}, OnSide{300, 125, true}, OnSide{300, 175, true},
          OnSide{125, 110, false}, OnSide{275, 110, false}, OnSide{125, 190, false}, OnSide{275, 190, false},
          OnSide{150, 140, true}, OnSide{150, 160, true}, OnSide{250, 140, true}, OnSide{250, 160, true},
          OnSide{175, 130, false}, OnSide{225, 130, false}, OnSide{175, 170, false},
          OnSide{225, 170, false}}) {
        int const dx = side.upright ? 1 : 0;
        int const dy = side.upright ? 0 : 1;
        EXPECT_TRUE(bright(at(image, side.x, side.y)))
            << side.x << "," << side.y << " " << show(at(image, side.x, side.y));
        EXPECT_TRUE(dark(at(image, side.x - dx, side.y - dy)))
            << side.x << "," << side.y << " " << show(at(image, side.x - dx, side.y - dy));
        EXPECT_TRUE(dark(at(image, side.x + dx, side.y + dy)))
            << side.x << "," << side.y << " " << show(at(image, side.x + dx, side.y + dy));
    }
}

} // namespace

// The canvas controller with the real canvas states on a real project and renderer: it starts in the
// selection state that fits the selection, and a press, drags and a release on a clip move it as one
// undo step that undo and redo replay byte for byte, the rendered picture following.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/mediafilters/MediaFilter.h"
#include "editor/core/preview/PreviewHighlightRenderer.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/StatefullPreviewController.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Color.h"
#include "rendering/core/CPBitmap.h"

#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::TestKey;
using VtMediaLib::VisualMedia;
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

    void press(double x, double y, long modifiers = 0, int clicks = 1) {
        scene.refresh();
        MouseEvent event(x, y, modifiers, 0, clicks, 1);
        controller->mousePressEvent(scene.canvas.widget, &event);
    }
    void drag(double x, double y, long modifiers = 0) {
        MouseEvent event(x, y, modifiers, 0, 1, 1);
        controller->mouseDragEvent(scene.canvas.widget, &event);
    }
    void release(double x, double y, long modifiers = 0) {
        MouseEvent event(x, y, modifiers, 0, 1, 1);
        controller->mouseReleaseEvent(scene.canvas.widget, &event);
    }
    bool key(VtEditorTest::TestKey::Kind kind, long modifiers = 0) {
        VtEditorTest::TestKey key(kind, modifiers);
        return controller->respondsToKeyEvent(&key);
    }
    // The rendered canvas's pixel at (x, y) is the red of the test's clip.
    bool isRed(int x, int y) {
        auto const frame = scene.canvas.renderer->createFrameAtTime(10, 640, 480, false, true);
        unsigned char const* bgra = frame->pixels() + (y * 640 + x) * 4;
        return bgra[2] > 200 && bgra[1] < 60 && bgra[0] < 60;
    }
    bool isBackground(int x, int y) {
        auto const frame = scene.canvas.renderer->createFrameAtTime(10, 640, 480, false, true);
        unsigned char const* bgra = frame->pixels() + (y * 640 + x) * 4;
        return bgra[0] + bgra[1] + bgra[2] < 30;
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

// A press on the body of a clip already selected keeps the selection state; the drag after it moves
// the clip by the whole distance from the press, its first step included, in one undo step.
TEST_F(ControllerGestures, ADragFromASelectedClipsBodyMovesItByTheWholeDistance) {
    auto const clip = scene.solidMovie(0, 320, 240, "red");
    make();
    scene.project.selection->selectMedia(clip);
    auto const before = scene.project.snapshot();
    press(400, 260);
    EXPECT_EQ("SelectedState", controller->state()->name());
    drag(416, 260);
    EXPECT_EQ(MPoint(16, 0, 0), scene.translationOf(clip));
    for (double x : {450.0, 500.0})
        drag(x, 260);
    release(500, 260);
    EXPECT_EQ(MPoint(100, 0, 0), scene.translationOf(clip));
    EXPECT_TRUE(isRed(570, 240));
    scene.project.expectReplays(before);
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

// A red 320 x 240 clip centred on the 640 x 480 canvas, dragged 100 pixels right, is drawn from 260
// to 580: red at x 570, background at 200; undo brings the picture back. Dragged to 5 pixels from
// the canvas's left edge it snaps onto it, its translation x -160; with Command held it does not.
TEST_F(ControllerGestures, TheRenderedPictureFollowsAMoveAndItsSnap) {
    auto const clip = scene.solidMovie(0, 320, 240, "red");
    make();
    scene.project.selection->selectMedia(clip);
    press(320, 240);
    drag(370, 245);
    drag(420, 240);
    release(420, 240);
    EXPECT_TRUE(isRed(570, 240));
    EXPECT_TRUE(isBackground(200, 240));
    scene.project.zu->undo();
    EXPECT_TRUE(isBackground(570, 240));
    EXPECT_TRUE(isRed(200, 240));

    controller->setIsSnappingEnabled(true);
    struct Case {
        long modifiers;
        double x;
    };
    for (Case const c : {Case{0, -160}, Case{CommandModifier, -155}}) {
        press(320, 240, c.modifiers);
        drag(200, 240, c.modifiers);
        drag(165, 240, c.modifiers);
        release(165, 240, c.modifiers);
        EXPECT_EQ(c.x, scene.translationOf(clip).x()) << c.modifiers;
        scene.project.zu->undo();
    }
}

// Every gesture, with snapping and the change-all-keyframes switch each on and off, is one undo step
// that undo and redo replay byte for byte (the selection with it), and ends in a selection state.
// Each starts where the one before left the clips.
TEST_F(ControllerGestures, EveryGestureIsOneUndoStep) {
    auto const clip = scene.solidMovie(0, 200, 100, "red");
    auto const other = scene.movieAt(1, -200, 150);
    auto const box = scene.clipAt(ClipKind::TextBox, 2, 180, -150);
    make();
    auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
    auto const handle = [&](int placement) {
        return PreviewUtil::getControlPoint(visual, 10, scene.info->timeline(), scene.info->viewport(), 1, 0,
                                            0, placement);
    };
    auto const anchor = [&] {
        MPoint const at = scene.translationOf(clip);
        return Point(320 + at.x(), 240 + at.y());
    };
    struct Gesture {
        char const* name;
        std::vector<std::shared_ptr<VtMediaLib::Media>> selected;
        std::function<void()> run;
    };
    std::vector<Gesture> const gestures = {
        {"move",
         {clip, other},
         [&] {
             Point const at = anchor();
             press(at.x() + 10, at.y() + 10);
             drag(at.x() + 30, at.y() + 15);
             drag(at.x() + 20, at.y() - 10);
             release(at.x() + 20, at.y() - 10);
         }},
        {"nudge", {clip, other}, [&] { EXPECT_TRUE(key(TestKey::Up, ShiftModifier)); }},
        {"stretch",
         {clip},
         [&] {
             Point const at = handle(PreviewUtil::TopRight);
             press(at.x(), at.y());
             drag(at.x() + 20, at.y() + 10);
             drag(at.x() + 30, at.y() + 20);
             release(at.x() + 30, at.y() + 20);
         }},
        {"scale",
         {clip, other},
         [&] {
             controller->modifierFlagsChanged(ControlModifier);
             Point const at = handle(PreviewUtil::TopRight);
             press(at.x(), at.y(), ControlModifier);
             drag(at.x() + 30, at.y() + 10, ControlModifier);
             release(at.x() + 30, at.y() + 10, ControlModifier);
             controller->modifierFlagsChanged(0);
         }},
        {"crop",
         {clip, other},
         [&] {
             scene.crop->value = true;
             scene.crop->notify();
             Point const at = handle(PreviewUtil::RightMid);
             press(at.x(), at.y());
             drag(at.x() - 20, at.y() + 10);
             release(at.x() - 20, at.y() + 10);
             scene.crop->value = false;
             scene.crop->notify();
         }},
        {"rotate",
         {clip, other},
         [&] {
             Point const at = anchor();
             press(at.x() + 50, at.y());
             drag(at.x() + 35, at.y() + 35);
             drag(at.x(), at.y() + 50);
             release(at.x(), at.y() + 50);
         }},
        {"text kept",
         {box},
         [&] {
             press(500, 90, 0, 2);
             release(500, 90);
             EXPECT_EQ("TextEditState", controller->state()->name());
             EXPECT_TRUE(key(TestKey::Return, CommandModifier));
         }},
        {"text kept by Escape",
         {box},
         [&] {
             press(500, 90, 0, 2);
             release(500, 90);
             EXPECT_TRUE(key(TestKey::Escape));
         }},
    };
    for (bool const snapping : {false, true}) {
        for (bool const changeAll : {false, true}) {
            controller->setIsSnappingEnabled(snapping);
            scene.changeAll->value = changeAll;
            for (Gesture const& gesture : gestures) {
                SCOPED_TRACE(std::string(gesture.name) + (snapping ? " snapping" : "") +
                             (changeAll ? " all keyframes" : ""));
                auto const begun = scene.canvas.widget->textEditsBegun.size();
                auto const ended = scene.canvas.widget->textEditsEnded.size();
                scene.project.selection->setSelectedMedia({gesture.selected.begin(), gesture.selected.end()});
                auto const before = scene.project.snapshot();
                gesture.run();
                EXPECT_EQ("SelectedState", controller->state()->name());
                EXPECT_FALSE(controller->hasCommandCombiner());
                if (std::string(gesture.name).rfind("text", 0) == 0) {
                    // Begun once, ended once; the text is the canvas view's, the model unchanged.
                    EXPECT_EQ(begun + 1, scene.canvas.widget->textEditsBegun.size());
                    EXPECT_EQ(ended + 1, scene.canvas.widget->textEditsEnded.size());
                    EXPECT_FALSE(scene.canvas.widget->textEditsEnded.back()) << "kept, not reverted";
                    EXPECT_TRUE(before.document == scene.project.document());
                    continue;
                }
                EXPECT_FALSE(before.document == scene.project.document()) << "nothing changed";
                scene.project.expectReplays(before);
            }
        }
    }
}

// A lone callout offers its own handles: dragging one is one undo step of its drawing's parameters.
TEST_F(ControllerGestures, ACalloutHandleIsOneUndoStep) {
    auto const callout = scene.textCalloutAt(0, 0, 0, 80, 32);
    make();
    scene.project.selection->selectMedia(callout);
    auto const before = scene.project.snapshot();
    // The text rectangle's right middle.
    press(360, 240);
    EXPECT_EQ("EditParametersState", controller->state()->name());
    drag(370, 244);
    drag(380, 240);
    release(380, 240);
    EXPECT_EQ("SelectedState", controller->state()->name());
    EXPECT_FALSE(before.document == scene.project.document()) << "nothing changed";
    scene.project.expectReplays(before);
}

// Bad input leaves the canvas in its selection state with nothing changed and the error for the
// canvas view: a group among the selected clips refuses the visual list a resize and a rotation need.
TEST_F(ControllerGestures, AGroupAmongTheSelectedClipsRefusesAResizeWithNothingChanged) {
    auto const clip = scene.solidMovie(0, 200, 100, "red");
    auto const group = scene.project.kinds.placeOn(VtTest::TrackFamily::Generic, ClipKind::Group, 0, 0, 60);
    make();
    scene.project.selection->setSelectedMedia({clip, group});
    ASSERT_EQ("SelectedState", controller->state()->name());
    for (Point const at : {Point(420, 290), Point(370, 240)}) {
        auto const before = scene.project.snapshot();
        EXPECT_THROW(press(at.x(), at.y()), std::runtime_error) << at;
        EXPECT_EQ("SelectedState", controller->state()->name());
        drag(at.x() + 20, at.y() + 10);
        release(at.x() + 20, at.y() + 10);
        EXPECT_FALSE(controller->hasCommandCombiner());
        scene.project.expectUnchanged(before);
    }
}

// The canvas view's drop-zone outline, recording what it is told to outline.
struct RecordedHighlight : PreviewHighlightRenderer {
    RecordedHighlight(VtMediaLib::Color colour, float width) : colour(colour), width(width) {}
    void render(long long, VtRenderLib::ProjectRenderInfo const&) override {}
    void setHighlightDropZones(std::list<VtMediaLib::Quad> const& given) override { zones = given; }
    VtMediaLib::Color colour;
    float width;
    std::list<VtMediaLib::Quad> zones;
};

struct HighlightFactory : VtEditorTest::CanvasObjectFactory {
    std::shared_ptr<PreviewHighlightRenderer> createPreviewHighlightRenderer(VtMediaLib::Color const& colour,
                                                                             float width) override {
        made.push_back(std::make_shared<RecordedHighlight>(colour, width));
        return made.back();
    }
    std::vector<std::shared_ptr<RecordedHighlight>> made;
};

// Accepts the one clip it was made for.
struct AcceptsOnly : MediaFilter {
    explicit AcceptsOnly(std::shared_ptr<VtMediaLib::Media const> clip) : clip(std::move(clip)) {}
    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override {
        return media == clip;
    }
    std::shared_ptr<VtMediaLib::Media const> clip;
};

// A clip dragged over the canvas outlines the whole view 3 pixels in, in canvas coordinates; an effect
// outlines the clips at the playhead that accept it in yellow and those it has already changed in
// green; both outlines go with the controller.
TEST_F(ControllerGestures, DropZonesAreOutlinedForDragsFromOutside) {
    auto const accepting = scene.solidMovie(0, 100, 50, "red", -100, 0);
    auto const changed = scene.movieAt(1, 150, 100);
    auto const refusing = scene.movieAt(2, 150, -100);
    scene.project.kinds.edit([&](VtMediaLib::CommandHandler&) {
        std::dynamic_pointer_cast<VtMediaLib::SubProject const>(changed)->addMetaData(
            "mediaEffectedMetaDataKey", std::string("1"));
    });
    HighlightFactory factory;
    EditorObjectFactory::setInstance(nullptr);
    EditorObjectFactory::setInstance(&factory);
    make();
    ASSERT_EQ(2u, factory.made.size());
    RecordedHighlight const& media = *factory.made[0];
    RecordedHighlight const& effected = *factory.made[1];
    EXPECT_EQ(VtMediaLib::Color(255, 255, 0, 255), media.colour);
    EXPECT_EQ(3.0f, media.width);
    EXPECT_EQ(VtMediaLib::Color(0, 255, 0, 255), effected.colour);
    EXPECT_EQ(4.0f, effected.width);
    EXPECT_EQ(2u, scene.canvas.widget->postRenderers.size());

    controller->setDestinationHighlightForMedia(true);
    ASSERT_EQ(1u, media.zones.size());
    VtMediaLib::Quad const& zone = media.zones.front();
    EXPECT_TRUE(VtEditorTest::near(MPoint(-317, -237, 0), zone.at(0)));
    EXPECT_TRUE(VtEditorTest::near(MPoint(-317, 237, 0), zone.at(1)));
    EXPECT_TRUE(VtEditorTest::near(MPoint(317, 237, 0), zone.at(2)));
    EXPECT_TRUE(VtEditorTest::near(MPoint(317, -237, 0), zone.at(3)));
    controller->setDestinationHighlightForMedia(false);
    EXPECT_TRUE(media.zones.empty());

    controller->setDestinationHighlightForMediaEffect(true, AcceptsOnly(accepting));
    ASSERT_EQ(1u, media.zones.size());
    EXPECT_TRUE(VtEditorTest::near(MPoint(-150, -25, 0), media.zones.front().at(0)));
    EXPECT_TRUE(VtEditorTest::near(MPoint(-50, 25, 0), media.zones.front().at(2)));
    ASSERT_EQ(1u, effected.zones.size());
    EXPECT_TRUE(VtEditorTest::near(MPoint(118, 76, 0), effected.zones.front().at(0)));
    controller->setDestinationHighlightForMediaEffect(false, AcceptsOnly(accepting));
    EXPECT_TRUE(media.zones.empty());
    EXPECT_TRUE(effected.zones.empty());

    controller.reset();
    EXPECT_TRUE(scene.canvas.widget->postRenderers.empty());
    EditorObjectFactory::setInstance(nullptr);
    EditorObjectFactory::setInstance(&scene.factory);
}

// The main window ends a text edit by force: cancelled it reverts, else it keeps the text; in any
// other state nothing happens.
TEST_F(ControllerGestures, TextEditingEndsByForce) {
    auto const box = scene.clipAt(ClipKind::TextBox, 0, 0, 0);
    make();
    auto& ended = scene.canvas.widget->textEditsEnded;
    for (bool const cancel : {true, false}) {
        scene.project.selection->setSelectedMedia({box});
        press(320, 240, 0, 2);
        release(320, 240);
        ASSERT_EQ("TextEditState", controller->state()->name());
        controller->forceEndTextEditing(cancel);
        EXPECT_EQ("SelectedState", controller->state()->name());
        ASSERT_FALSE(ended.empty());
        EXPECT_EQ(cancel, ended.back());
    }
    auto const count = ended.size();
    controller->forceEndTextEditing(true);
    EXPECT_EQ(count, ended.size());
    EXPECT_EQ("SelectedState", controller->state()->name());
}

// The canvas view asks before opening its context menu on a Control-click: with Control held over a
// scale handle the click scales (true); away from the handles, without Control or outside the scale
// handles' state it does not (false).
TEST_F(ControllerGestures, AControlClickOnAScaleHandleIsTheControllers) {
    auto const clip = scene.solidMovie(0, 100, 50, "red");
    make();
    scene.project.selection->selectMedia(clip);
    MouseEvent onCorner(370, 265, ControlModifier, 0, 1, 1);
    EXPECT_FALSE(controller->willHandleControlClick(&onCorner));
    controller->modifierFlagsChanged(ControlModifier);
    ASSERT_EQ("ScaleSelectedState", controller->state()->name());
    EXPECT_TRUE(controller->willHandleControlClick(&onCorner));
    MouseEvent plain(370, 265, 0, 0, 1, 1);
    EXPECT_FALSE(controller->willHandleControlClick(&plain));
    MouseEvent onBody(330, 250, ControlModifier, 0, 1, 1);
    EXPECT_FALSE(controller->willHandleControlClick(&onBody));
    // Nothing was changed by the trials.
    EXPECT_EQ(MPoint(1, 1, 1), scene.vectorOf(clip, &VisualMedia::scale));
}

} // namespace

// Drags onto the canvas of a real project seen through a real renderer (a window-less OpenGL
// context; 640 x 480 at zoom 1, so window pixels are canvas units plus (320, 240)): an asset-bin clip
// put on the canvas at the playhead where the pointer is and taken off again when it leaves, an
// effect applied live to the topmost clip under the pointer, refused kinds, each drop one undo step
// of the timeline's drop controller.
#include "DragTimeline.h"
#include "core/preview/states/CanvasScene.h"
#include "editor/core/dragndrop/ActionDragObject.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/dragndrop/PreviewDragNDropController.h"
#include "editor/core/dragndrop/TransitionDragObject.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/StatefullPreviewController.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/timeline/MediaController.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"

#include <gtest/gtest.h>
#include <memory>

using VtEditor::Point;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;

namespace {

class CanvasDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        VtEditor::EditorObjectFactory::setInstance(&scene.factory);
        scene.setTime(10);
        window = std::make_unique<VtEditorTest::DragWindow>(scene.project, drags, Point(0, 600));
        controller = std::make_unique<VtEditor::StatefullPreviewController>(
            scene.canvas.widget, std::make_shared<VtEditor::SharedValue<bool>>(false), scene.project.zu,
            scene.canvas.playhead, scene.canvas.playState, scene.project.selection,
            std::make_shared<VtEditor::SharedValue<bool>>(false), scene.crop, scene.panning, scene.changeAll,
            std::make_shared<VtEditor::SharedValue<double>>(1.0), scene.band);
        controller->setIsSnappingEnabled(false);
        drop = std::make_unique<VtEditor::PreviewDragNDropController>(
            &drags, scene.project.zu, scene.canvas.playhead, scene.project.selection, scene.canvas.widget,
            controller.get(), window->hub.get());
    }
    void TearDown() override {
        drop.reset();
        controller.reset();
        window.reset();
        VtEditor::EditorObjectFactory::setInstance(nullptr);
    }

    void moveTo(Point const& point) {
        drags.mouse = point;
        drags.mouseDragEvent(point, 0, false);
    }
    void release(Point const& point) {
        drags.mouse = point;
        drags.mouseReleaseEvent(point);
    }
    int unifiedTracks() const { return scene.project.unifiedMixer()->numTracks(); }

    VtEditorTest::CanvasScene scene;
    VtEditorTest::HeadlessDragController drags;
    std::unique_ptr<VtEditorTest::DragWindow> window;
    std::unique_ptr<VtEditor::StatefullPreviewController> controller;
    std::unique_ptr<VtEditor::PreviewDragNDropController> drop;
};

TEST_F(CanvasDropTest, AnAssetBinClipGoesOnTheCanvasAtThePlayheadWhereThePointerIsAndADropKeepsIt) {
    // The asset bin's clip, of a source the project has.
    auto const clip = scene.project.kinds.detached(ClipKind::Video, 60);
    auto const before = scene.project.snapshot();
    int const tracks = unifiedTracks();
    auto const object = std::make_shared<VtEditor::MediaDragObject>(&drags, clip, scene.project.zu);
    drags.startDrag(nullptr, object, nullptr);
    moveTo(Point(420, 200));
    ASSERT_TRUE(clip->parentTrack().lock());
    EXPECT_GE(unifiedTracks(), tracks);
    EXPECT_EQ(clip->trackRange().start(), 10);
    EXPECT_EQ(scene.translationOf(clip), MPoint(100, -40, 0));
    EXPECT_TRUE(scene.project.selection->isMediaSelected(clip));
    release(Point(420, 200));
    EXPECT_TRUE(clip->parentTrack().lock());
    scene.project.expectReplays(before);
}

TEST_F(CanvasDropTest, AClipDraggedOffTheCanvasAgainLeavesNothingBehind) {
    auto const clip = scene.project.kinds.detached(ClipKind::Video, 60);
    auto const before = scene.project.snapshot();
    auto const object = std::make_shared<VtEditor::MediaDragObject>(&drags, clip, scene.project.zu);
    drags.startDrag(nullptr, object, nullptr);
    moveTo(Point(420, 200));
    ASSERT_TRUE(clip->parentTrack().lock());
    moveTo(Point(1500, 200));
    EXPECT_FALSE(clip->parentTrack().lock());
    EXPECT_FALSE(scene.project.selection->isMediaSelected(clip));
    EXPECT_EQ(scene.translationOf(clip), MPoint(0, 0, 0));
    release(Point(1500, 200));
    scene.project.expectUnchanged(before);
}

TEST_F(CanvasDropTest, AnEffectGoesOnTheTopmostClipUnderThePointerAtThePlayheadTime) {
    auto const movie = scene.clipAt(ClipKind::Video, 0, 0, 0);
    scene.refresh();
    // The clip's widget and its clip-speed flag keep metadata entries the clip gets once, outside any
    // undo step: they are there before the drag, as for a clip the user has seen.
    window->hub->mediaController()->updateMediaWidgets();
    VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(movie);
    auto const before = scene.project.snapshot();
    auto const glow = std::make_shared<VtMediaLib::GenericEffect>(
        "Glow", std::weak_ptr<VtMediaLib::ThreadSafe const>(scene.project.zu));
    auto const object = std::make_shared<VtEditor::EffectDragObject>(&drags, glow, scene.project.zu);
    drags.startDrag(nullptr, object, nullptr);
    auto const glows = [&] {
        int count = 0;
        for (auto const& effect : VtEditor::EffectUtil::effectsOfMedia(movie))
            count += effect->name() == "Glow" ? 1 : 0;
        return count;
    };
    moveTo(Point(320, 240));
    EXPECT_EQ(glows(), 1);
    // Beside the clip (a 64 x 48 picture at the canvas centre) the effect comes off again.
    moveTo(Point(600, 450));
    EXPECT_EQ(glows(), 0);
    moveTo(Point(322, 238));
    release(Point(322, 238));
    EXPECT_EQ(glows(), 1);
    EXPECT_TRUE(scene.project.selection->isMediaSelected(movie));
    scene.project.expectReplays(before);
}

TEST_F(CanvasDropTest, TransitionAndActionDragsAreRefused) {
    auto const before = scene.project.snapshot();
    auto const transition = std::make_shared<VtEditor::TransitionDragObject>(
        &drags, nullptr, scene.project.zu, Point(0, 0), false);
    EXPECT_FALSE(transition->acceptedByDestination(drop.get()));
    EXPECT_FALSE(transition->dragEntered(drop.get(), nullptr));
    drags.endDrag(false);
    auto const action = std::make_shared<VtEditor::ActionDragObject>(
        &drags, ZuMediaLib::ActionDescription(), scene.project.zu->actionBin(), 30, scene.project.zu);
    EXPECT_FALSE(action->acceptedByDestination(drop.get()));
    EXPECT_FALSE(action->dragEntered(drop.get(), nullptr));
    drags.endDrag(false);
    scene.project.expectUnchanged(before);
}

} // namespace

// The canvas overlay's actions on a real project and renderer, each one undo step replayed byte for
// byte: scale to fit with the visible part centred, scale to 100 %, scale onto and crop to the
// recorded front-most window (reported once when a clip cannot), the stacking order, delete, add an
// effect, and the crop-mode and canvas-resize switches.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewOverlayEventHandlerImpl.h"
#include "editor/core/preview/StatefullPreviewController.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/HeadlessErrorDialog.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;
using VtMediaLib::VisualMedia;

namespace {

class OverlayActions : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        EditorObjectFactory::setInstance(&scene.factory);
        VtEditorTest::HeadlessErrorDialog::shown().clear();
        scene.setTime(10);
    }
    void TearDown() override {
        VtEditorTest::HeadlessErrorDialog::shown().clear();
        EditorObjectFactory::setInstance(nullptr);
        VtMediaLib::ScreenMetaData::setLazyLoader(nullptr);
    }

    PreviewOverlayEventHandlerImpl actions() {
        return PreviewOverlayEventHandlerImpl(scene.project.zu, scene.project.selection,
                                              scene.canvas.playhead, scene.changeAll, scene.crop, resizing);
    }
    MPoint scaleOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return scene.vectorOf(clip, &VisualMedia::scale);
    }

    // A screen recording of its own (64 x 48 unless asked) whose recorded front-most window is
    // `window` (screen pixels, origin top-left), on the editor's track over [0, 60).
    std::shared_ptr<VtMediaLib::Media> recording(int track, VtMediaLib::Rect<float> const& window,
                                                 int width = 64, int height = 48) {
        std::string const folder =
            VtEditorTest::CanvasScene::scratch().file("recording" + std::to_string(++made));
        std::filesystem::create_directories(folder);
        std::string const movie = folder + "/screen.mov";
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{120, width, height, 30, "libx264"}},
                                   {});
        auto stats = std::make_shared<VtMediaLib::MediaFileStats>(movie);
        stats->trackStats(0).metaData = {folder + "/cursorlocation.dat", folder + "/cursoraction.dat",
                                         folder + "/frontmost.dat", folder + "/dirtyrect.dat",
                                         folder + "/cursorImageData.dat"};
        loader.serve<MPoint>(folder + "/cursorlocation.dat", {{0, MPoint(14, 14, 0)}});
        loader.serve<int>(folder + "/cursoraction.dat", {{20, 1}});
        loader.serve<VtMediaLib::Rect<float>>(folder + "/frontmost.dat", {{0, window}});
        loader.serve<VtTest::MemoryScreenMetaDataLoader::RectList>(
            folder + "/dirtyrect.dat", {{0, {VtMediaLib::Rect<float>(0, 0, 64, 48)}}});
        loader.serve<double>(folder + "/cursorImageData.dat", {{0, 1.0}});
        loader.serve<VtMediaLib::Rect<float>>(folder, {{0, VtMediaLib::Rect<float>(1, 2, 3, 4)}});
        VtMediaLib::ScreenMetaData::setLazyLoader(&loader);
        auto const project = scene.project.kinds.project;
        auto const source = VtMediaLib::Source::create(project, project, stats);
        project->execute(VtMediaLib::LoadSourceCmd::create(source));
        auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
        VtMediaLib::ParentlessMedia edit(clip);
        edit.trimStart(-clip->trackRange().start());
        edit.trimEnd(clip->trackRange().duration() - 60);
        edit.setTrackStart(0);
        scene.project.zu->execute(
            VtMediaLib::AddMediaCmd::create(scene.project.unifiedTrack(track), clip, 0));
        return clip;
    }

    VtEditorTest::CanvasScene scene;
    std::shared_ptr<SharedValue<bool>> resizing = std::make_shared<SharedValue<bool>>(false);
    VtTest::MemoryScreenMetaDataLoader loader;
    int made = 0;
};

// On the 640 x 480 canvas an 800 x 600 clip fits at 0.8 and a 1000 x 100 one at 0.64 (the width
// binds), both centred; one cropped by 100 on the left fits its 700 x 600 visible part at 0.8, moved
// left by half the crop as scaled, so that the visible part is centred.
TEST_F(OverlayActions, ScaleToFitCentresTheVisiblePart) {
    struct Case {
        int width;
        int height;
        double leftCrop;
        bool changeAll;
        double scale;
        MPoint translation;
    };
    for (Case const& c :
         {Case{800, 600, 0, false, 0.8, MPoint(0, 0, 0)}, Case{1000, 100, 0, true, 0.64, MPoint(0, 0, 0)},
          Case{800, 600, 100, false, 0.8, MPoint(-40, 0, 0)},
          Case{800, 600, 100, true, 0.8, MPoint(-40, 0, 0)}}) {
        auto const clip = scene.solidMovie(0, c.width, c.height, "red", 30, -20);
        scene.setComponent(clip, &VisualMedia::geometryCropParam, 0, c.leftCrop);
        scene.changeAll->value = c.changeAll;
        scene.project.selection->setSelectedMedia({clip});
        auto const before = scene.project.snapshot();
        actions().scaleSelectedVisualMediasToFit();
        EXPECT_TRUE(VtEditorTest::near(MPoint(c.scale, c.scale, 1), scaleOf(clip)))
            << c.width << " " << c.leftCrop;
        EXPECT_TRUE(VtEditorTest::near(c.translation, scene.translationOf(clip)));
        scene.project.expectReplays(before);
        scene.project.removeFromItsTrack(clip);
    }
}

TEST_F(OverlayActions, ScaleTo100PercentLeavesPositionAndRotation) {
    auto const clip = scene.solidMovie(0, 100, 50, "red", 30, -20);
    scene.setVector(clip, &VisualMedia::scale, 2, 0.5);
    scene.setComponent(clip, &VisualMedia::rotation, 2, 0.4);
    scene.project.selection->setSelectedMedia({clip});
    auto const before = scene.project.snapshot();
    actions().scaleSelectedVisualMediasTo100Percent();
    EXPECT_EQ(MPoint(1, 1, 1), scaleOf(clip));
    EXPECT_EQ(MPoint(30, -20, 0), scene.translationOf(clip));
    EXPECT_EQ(0.4, scene.vectorOf(clip, &VisualMedia::rotation).z());
    scene.project.expectReplays(before);

    // Nothing selected: nothing changes, and no undo step.
    scene.project.selection->deselectAll();
    auto const idle = scene.project.snapshot();
    actions().scaleSelectedVisualMediasTo100Percent();
    actions().scaleSelectedVisualMediasToFit();
    actions().cropToFrontmostWindow();
    actions().scaleSelectedVisualMediasToFrontMostWindow();
    scene.project.expectUnchanged(idle);
}

// The window covering the recording's right half: the clip is cropped to it.
TEST_F(OverlayActions, CropToTheFrontMostWindowKeepsThePartInsideTheRecording) {
    struct Case {
        VtMediaLib::Rect<float> window;
        std::vector<double> crops;
    };
    for (Case const& c : {Case{{32, 0, 64, 48}, {32, 0, 0, 0}}, Case{{10, 12, 20, 24}, {10, 12, 34, 12}},
                          Case{{80, 0, 20, 20}, {0, 0, 0, 0}}}) {
        auto const clip = recording(0, c.window);
        auto const movie = scene.movieAt(1, 100, 100);
        scene.project.selection->setSelectedMedia({clip, movie});
        auto const before = scene.project.snapshot();
        actions().cropToFrontmostWindow();
        EXPECT_TRUE(VtEditorTest::near(c.crops, scene.cropsOf(clip))) << c.window.x();
        EXPECT_TRUE(VtEditorTest::near({0, 0, 0, 0}, scene.cropsOf(movie)));
        if (c.crops[0] == 0)
            scene.project.expectUnchanged(before);
        else
            scene.project.expectReplays(before);
        scene.project.removeFromItsTrack(clip);
        scene.project.removeFromItsTrack(movie);
    }
}

// On a 160 x 120 canvas, a 320 x 240 recording whose window is its top-left quarter is zoomed onto it;
// a 64 x 48 one would have to be shown past 100 % to fill the canvas and is not, and the one dialog
// says so with one per cent sign.
TEST_F(OverlayActions, ScaleToTheFrontMostWindowReportsTheClipsThatCannot) {
    auto const timeline = scene.project.zu->timeline();
    scene.project.zu->execute(
        VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 160));
    scene.project.zu->execute(
        VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 120));
    auto const good = recording(0, {0, 0, 160, 120}, 320, 240);
    auto const bad = recording(1, {0, 0, 32, 48});
    scene.setComponent(good, &VisualMedia::rotation, 2, 0.5);
    scene.project.selection->setSelectedMedia({good, bad});
    auto const before = scene.project.snapshot();
    actions().scaleSelectedVisualMediasToFrontMostWindow();
    EXPECT_TRUE(VtEditorTest::near(MPoint(1, 1, 1), scaleOf(good))) << scaleOf(good);
    EXPECT_TRUE(VtEditorTest::near(MPoint(80, -60, 0), scene.translationOf(good)))
        << scene.translationOf(good);
    EXPECT_EQ(0, scene.vectorOf(good, &VisualMedia::rotation).z());
    EXPECT_EQ(MPoint(1, 1, 1), scaleOf(bad));
    auto const& shown = VtEditorTest::HeadlessErrorDialog::shown();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Scaling Error", shown.front().message);
    EXPECT_EQ("Unable to scale to the foreground window past 100%.", shown.front().informativeText);
    scene.project.expectReplays(before);
}

// The stacking order, deletion and an effect, each one command on the selection.
TEST_F(OverlayActions, StackingOrderDeleteAndEffects) {
    auto const bottom = scene.movieAt(0, 0, 0);
    auto const top = scene.movieAt(2, 0, 0);
    scene.project.selection->setSelectedMedia({bottom});
    auto before = scene.project.snapshot();
    // To the front goes above the top track, to the back below the bottom one.
    auto const mixer = scene.project.unifiedMixer();
    auto const trackIndexOf = [&](std::shared_ptr<VtMediaLib::Media const> const& clip) {
        auto const track = clip->parentTrack().lock();
        for (int i = 0; i < mixer->numTracks(); ++i)
            if (mixer->trackAtIndex(i) == track)
                return i;
        return -1;
    };
    actions().moveSelectedItemsToFront();
    EXPECT_GT(trackIndexOf(bottom), trackIndexOf(top));
    scene.project.expectOneUndoStep(before);
    before = scene.project.snapshot();
    actions().moveSelectedItemsToBack();
    EXPECT_LT(trackIndexOf(bottom), trackIndexOf(top));
    scene.project.expectOneUndoStep(before);

    before = scene.project.snapshot();
    actions().addVisualEffectToSelectedVisualMedias("Sepia");
    EXPECT_NE(before.document, scene.project.document());
    scene.project.expectOneUndoStep(before);

    scene.project.selection->setSelectedMedia({top});
    before = scene.project.snapshot();
    actions().deleteSelectedMedias();
    EXPECT_EQ(nullptr, top->parentTrack().lock());
    scene.project.expectOneUndoStep(before);
}

// The switches are the window's: each action notifies their observers, the canvas controller among
// them, which enters and leaves canvas resizing and the crop handles.
TEST_F(OverlayActions, TheSwitchesReachTheController) {
    auto const movie = scene.movieAt(0, 0, 0);
    scene.project.selection->setSelectedMedia({movie});
    StatefullPreviewController controller(
        scene.canvas.widget, std::make_shared<SharedValue<bool>>(false), scene.project.zu,
        scene.canvas.playhead, scene.canvas.playState, scene.project.selection, resizing, scene.crop,
        scene.panning, scene.changeAll, std::make_shared<SharedValue<double>>(1.0), scene.band);
    EXPECT_EQ(controller.overlayEventHandler(), scene.canvas.widget->overlayEventHandler);
    PreviewOverlayEventHandler& overlay = *controller.overlayEventHandler();
    overlay.toggleCropMode();
    EXPECT_TRUE(scene.crop->value);
    EXPECT_EQ("CropSelectedState", controller.state()->name());
    overlay.toggleCropMode();
    EXPECT_EQ("SelectedState", controller.state()->name());
    VtEditorTest::NotificationCount notified(*resizing);
    overlay.contextMenuAdjustCanvas();
    EXPECT_EQ("CanvasResize", controller.state()->name());
    overlay.contextMenuAdjustCanvas();
    EXPECT_EQ(2, notified.count);
    EXPECT_TRUE(resizing->value);
}

} // namespace

// The built-in collections of a real project window's asset bin: effects grouped by kind and in
// name order, cursor effects filtered by the tab, files dragged over a collection switching the bin
// to its media, the tutorial item, and a real drag (the pointer moved through XTest, the window
// system's drag) of an effect tile onto a clip of the timeline or onto the clip on the canvas, which
// lands as one undo step, on the clip drawn under the pointer also away from the canvas's middle.
#include "AssetBinWindow.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/qt/assetBin/AssetBinCursorController.h"
#include "editor/qt/assetBin/CursorDescriptor.h"
#include "editor/qt/assetBin/EffectsDescriptor.h"
#include "editor/qt/assetBin/TransitionDescriptor.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/RecordingBundle.h"

#include <QDragEnterEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

using VtEditor::AssetProtocol;
using VtEditor::AssetPtr;

namespace {

class AssetBinCollectionsTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    static constexpr int transitions = 2;
    static constexpr int videoFX = 4;
    static constexpr int cursorFX = 6;

    VtEditor::AssetBinCursorController& cursors() {
        return dynamic_cast<VtEditor::AssetBinCursorController&>(*collection(cursorFX));
    }
    std::vector<AssetPtr> arranged(int row) { return collection(row)->assetsController().arrangedObjects(); }
    std::shared_ptr<VtMediaLib::Media const> firstClip() {
        auto const medias = VtEditor::Veltrano::unifiedMixer(project())->trackAtIndex(0)->allMedias();
        return medias.empty() ? nullptr : medias.front();
    }
    int effectsNamed(std::string const& name) {
        int count = 0;
        if (auto const clip = firstClip())
            for (auto const& effect : VtEditor::EffectUtil::effectsOfMedia(clip))
                count += effect->name() == name ? 1 : 0;
        return count;
    }
    int undoEntries() const { return static_cast<int>(project()->commandHistory()->numUndoCommands()); }
    // Where the video effect of the library's name stands among the arranged tiles; their count if none.
    std::size_t videoEffectIndex(std::string const& mediaLibName) {
        std::vector<AssetPtr> const effects = arranged(videoFX);
        for (std::size_t i = 0; i < effects.size(); ++i)
            if (dynamic_cast<VtEditor::EffectsDescriptor&>(*effects[i]).mediaLibName() == mediaLibName)
                return i;
        return effects.size();
    }
};

TEST_F(AssetBinCollectionsTest, EffectsStandByKindThenNameAndTheirTilesShowTheirNames) {
    std::vector<AssetPtr> const shown = arranged(videoFX);
    std::vector<AssetPtr> const& provided = loader->videoEffectDescriptors();
    ASSERT_EQ(shown.size(), provided.size());
    ASSERT_GT(shown.size(), 2u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        bool const ordered =
            shown[i - 1]->type() < shown[i]->type() ||
            (shown[i - 1]->type() == shown[i]->type() && shown[i - 1]->name() <= shown[i]->name());
        EXPECT_TRUE(ordered) << shown[i - 1]->name().toStdString() << " / " << shown[i]->name().toStdString();
    }
    // The list's copy: the loader's own order is untouched.
    EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), provided.begin()));
    // A tile writes its name in white along its bottom.
    tileOnScreen(videoFX, 0);
    QWidget* tile = collection(videoFX)->collectionView()->itemAtIndex(0)->view();
    QImage const picture = tile->grab().toImage();
    int white = 0;
    for (int y = picture.height() - 26; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            white += picture.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    EXPECT_GT(white, 10);
    EXPECT_EQ(tile->toolTip(), shown[0]->name());
}

TEST_F(AssetBinCollectionsTest, TheCursorTabsFilterByCursorTypeAndAnInsertionKeepsTheFilter) {
    auto& controller = cursors();
    EXPECT_EQ(controller.cursorType(), 0);
    EXPECT_EQ(controller.predicateString(), "(cursorType == 0) ");
    auto names = [&] {
        std::vector<std::string> all;
        for (AssetPtr const& asset : arranged(cursorFX))
            all.push_back(dynamic_cast<VtEditor::EffectsDescriptor&>(*asset).mediaLibName());
        return all;
    };
    for (std::string const& name : names())
        EXPECT_TRUE(name.find("Left") == std::string::npos && name.find("Right") == std::string::npos)
            << name;

    // The user picks the left-click tab.
    bin().categoryTable()->selectRow(cursorFX);
    VtEditorCocoaTest::settle();
    QTabBar* tabs = controller.tabMatrix();
    QRect const left = tabs->tabRect(1);
    VtEditorCocoaTest::press(tabs, left.center());
    VtEditorCocoaTest::release(tabs, left.center());
    EXPECT_EQ(controller.cursorType(), 1);
    ASSERT_FALSE(names().empty());
    for (std::string const& name : names())
        EXPECT_NE(name.find("Left"), std::string::npos) << name;
    std::vector<AssetPtr> const shown = arranged(cursorFX);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1]->name(), shown[i]->name());

    collection(cursorFX)->assetsController().setSelectionIndexes({0});
    AssetPtr const selected = collection(cursorFX)->selectedAssets().at(0);
    auto inserted = std::make_shared<VtEditor::CursorDescriptor>();
    inserted->handleName("RightClickRings");
    collection(cursorFX)->assetsController().addObject(inserted);
    for (std::string const& name : names())
        EXPECT_NE(name.find("Left"), std::string::npos) << name;
    EXPECT_EQ(collection(cursorFX)->selectedAssets(), std::vector<AssetPtr>{selected});
    controller.setCursorType(2);
    EXPECT_NE(std::find(arranged(cursorFX).begin(), arranged(cursorFX).end(), AssetPtr(inserted)),
              arranged(cursorFX).end());
}

TEST_F(AssetBinCollectionsTest, FilesDraggedOverACollectionSwitchTheBinToItsMediaAndAreNotTaken) {
    bin().showCategoryWithName("transitions");
    VtEditorCocoaTest::settle();
    ASSERT_EQ(bin().categoryTable()->selectedRow(), transitions);
    QWidget* grid = collection(transitions)->collectionView();
    EXPECT_FALSE(fileDragEnterIsAccepted(grid));
    EXPECT_EQ(bin().categoryTable()->selectedRow(), 0);
}

TEST_F(AssetBinCollectionsTest, EachCollectionOffersItsTutorial) {
    struct Case {
        int row;
        char const* title;
    };
    for (Case const& c : {Case{2, "Transitions Tutorials"}, Case{3, "Animations Tutorials"},
                          Case{4, "Video FX Tutorials"}, Case{5, "Audio FX Tutorials"}}) {
        auto& shown = dynamic_cast<VtEditor::AssetBinCollectionController&>(*collection(c.row));
        EXPECT_EQ(shown.tutorialMenuItemTitle().toStdString(), c.title);
        ASSERT_FALSE(shown.contextMenu()->actions().isEmpty());
        EXPECT_EQ(shown.contextMenu()->actions().front()->text().toStdString(), c.title);
    }
    auto& transitionsShown = dynamic_cast<VtEditor::AssetBinCollectionController&>(*collection(2));
    EXPECT_EQ(transitionsShown.helpTag(), "urlForTutorialViewerTransitions");
}

TEST_F(AssetBinCollectionsTest, TheDragPictureIsAHalfTransparentPictureOfTheTile) {
    tileOnScreen(videoFX, 0);
    QWidget* tile = collection(videoFX)->collectionView()->itemAtIndex(0)->view();
    QImage const opaque = tile->grab().toImage();
    QImage const picture = VtEditor::AssetBinUtil::halfTransparentSnapshot(*tile);
    EXPECT_EQ(picture.size(), opaque.size());
    QColor const corner = picture.pixelColor(2, 2);
    EXPECT_NEAR(corner.alpha(), 128, 2);
}

TEST_F(AssetBinCollectionsTest, AnEffectDraggedFromItsTileOntoAClipLandsAsOneUndoStep) {
    addClip();
    std::size_t const glow = videoEffectIndex("Glow");
    ASSERT_LT(glow, arranged(videoFX).size());
    ASSERT_EQ(effectsNamed("Glow"), 0);
    int const before = undoEntries();
    int posted = 0;
    int const registration = VtEditor::DefaultNotificationCenter::instance().addObserver(
        VtEditor::AssetBinController::dragStartedNotification, nullptr, [&](void const*) { ++posted; });

    QPoint const from = tileOnScreen(videoFX, glow);
    QPoint const onClip = timelineOnScreen(45, 0);
    QWidget* timeline = QApplication::widgetAt(onClip);
    ASSERT_TRUE(timeline);
    QImage const clipBefore = timeline->grab().toImage();
    dragOnScreen(from, onClip);
    VtEditor::DefaultNotificationCenter::instance().removeObserver(registration);

    EXPECT_EQ(posted, 1);
    EXPECT_EQ(effectsNamed("Glow"), 1);
    EXPECT_EQ(undoEntries(), before + 1);
    // The clip shows that it carries an effect.
    EXPECT_NE(timeline->grab().toImage(), clipBefore);
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(effectsNamed("Glow"), 0);
    ASSERT_TRUE(firstClip());
    EXPECT_EQ(undoEntries(), before);
}

// The whole project as written, to compare states of the history.
std::string writtenProject(ZuMediaLib::ZuProject const& project) {
    std::ostringstream out;
    project.toXML(out);
    return out.str();
}

TEST_F(AssetBinCollectionsTest, AnEffectDroppedThroughTheWindowSystemsDragReplaysExactlyThroughUndoAndRedo) {
    addClip();
    std::size_t const glow = videoEffectIndex("Glow");
    ASSERT_LT(glow, arranged(videoFX).size());
    std::string const before = writtenProject(*project());
    int const entries = undoEntries();

    dragOnScreen(tileOnScreen(videoFX, glow), timelineOnScreen(45, 0));
    ASSERT_EQ(effectsNamed("Glow"), 1);
    ASSERT_EQ(undoEntries(), entries + 1);
    std::string const after = writtenProject(*project());
    EXPECT_NE(after, before);
    // Undo, redo, undo, redo: before, after, before, after, byte for byte.
    for (int round = 0; round < 2; ++round) {
        project()->undo();
        VtEditorCocoaTest::settle();
        EXPECT_EQ(writtenProject(*project()), before) << "undo " << round + 1;
        EXPECT_EQ(effectsNamed("Glow"), 0);
        project()->redo();
        VtEditorCocoaTest::settle();
        EXPECT_EQ(writtenProject(*project()), after) << "redo " << round + 1;
        EXPECT_EQ(effectsNamed("Glow"), 1);
    }
    EXPECT_EQ(undoEntries(), entries + 1);
}

TEST_F(AssetBinCollectionsTest, ClipSpeedDraggedFromItsTileOntoAClipSwitchesItOnInOneUndoStep) {
    auto const clip = addClip();
    std::size_t const tile = videoEffectIndex(VtEditor::ClipSpeedUtil::clipSpeedEffectName);
    ASSERT_LT(tile, arranged(videoFX).size());
    ASSERT_FALSE(VtEditor::ClipSpeedUtil::hasClipSpeed(clip));
    std::string const before = writtenProject(*project());
    int const entries = undoEntries();
    QPoint const onClip = timelineOnScreen(45, 0);
    QWidget* timeline = QApplication::widgetAt(onClip);
    ASSERT_TRUE(timeline);
    QImage const clipBefore = timeline->grab().toImage();

    dragOnScreen(tileOnScreen(videoFX, tile), onClip);
    EXPECT_TRUE(VtEditor::ClipSpeedUtil::hasClipSpeed(firstClip()));
    EXPECT_EQ(undoEntries(), entries + 1);
    // The clip shows its speed bar, and undo takes it away again.
    QImage const withSpeed = timeline->grab().toImage();
    EXPECT_NE(withSpeed, clipBefore);
    std::string const after = writtenProject(*project());
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(writtenProject(*project()), before);
    EXPECT_FALSE(VtEditor::ClipSpeedUtil::hasClipSpeed(firstClip()));
    EXPECT_NE(timeline->grab().toImage(), withSpeed);
    project()->redo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(writtenProject(*project()), after);
}

// Automatic zoom and pan dragged from its tile onto a screen recording the test writes as the recorder
// leaves it, with the real engine behind the drop.
class AssetBinAutoframeTest : public AssetBinCollectionsTest {
protected:
    static constexpr int animations = 3;

    // The recording of `ticks` on the first track under a canvas smaller than it (room to zoom in).
    void placeRecording(int ticks) {
        VtEditorTest::RecordingBundle const bundle("autoframe " + std::to_string(ticks), {.ticks = ticks});
        VtEditorTest::RecordingBundle::installLoaders();
        auto const source = loadSource(bundle.path);
        ASSERT_TRUE(source);
        auto const track = VtEditor::Veltrano::unifiedMixer(project())->trackAtIndex(0);
        project()->execute(VtMediaLib::AddMediaCmd::create(
            track, VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)), 0));
        auto const timeline = project()->timeline();
        project()->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 80.0f));
        project()->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 60.0f));
        VtEditorCocoaTest::settle();
        clip = firstClip();
        ASSERT_TRUE(clip);
        ASSERT_EQ(actionsOn(), 0u);
        before = writtenProject(*project());
        entries = undoEntries();
        shownTimeline = QApplication::widgetAt(timelineOnScreen(30, 0));
        ASSERT_TRUE(shownTimeline);
        clipBefore = shownTimeline->grab().toImage();
    }
    std::size_t actionsOn() {
        auto const actions = project()->actionBin()->mediasActions(clip);
        return actions ? actions->size() : 0u;
    }
    // Drags the "Autoframe" tile onto the clip with the window system's drag and gives back what
    // every dialog shown meanwhile said (its text and informative text), closing each.
    std::string dropAutoframe(std::function<bool()> const& done) {
        std::size_t tile = arranged(animations).size();
        for (std::size_t i = 0; i < arranged(animations).size(); ++i)
            if (arranged(animations)[i]->name() == "Autoframe")
                tile = i;
        EXPECT_LT(tile, arranged(animations).size());
        std::string said;
        QTimer dialogs;
        QObject::connect(&dialogs, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    said += box->text().toStdString() + " / " + box->informativeText().toStdString() + "\n";
                    box->done(0);
                }
        });
        dialogs.start(50);
        dragOnScreen(tileOnScreen(animations, tile), timelineOnScreen(30, 0));
        EXPECT_TRUE(QTest::qWaitFor(done, 30000));
        VtEditorCocoaTest::settle();
        return said;
    }

    std::shared_ptr<VtMediaLib::Media const> clip;
    std::string before;
    int entries = 0;
    QWidget* shownTimeline = nullptr;
    QImage clipBefore;
};

TEST_F(AssetBinAutoframeTest, OnARecordingItsAnimationsLandInOneUndoStepAndShowOnTheClip) {
    placeRecording(300);
    EXPECT_EQ(dropAutoframe([&] { return actionsOn() > 0; }), "");
    EXPECT_EQ(undoEntries(), entries + 1);
    // The clip shows its animations' arrows.
    QImage const animated = shownTimeline->grab().toImage();
    EXPECT_NE(animated, clipBefore);
    std::string const after = writtenProject(*project());
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(actionsOn(), 0u);
    EXPECT_EQ(writtenProject(*project()), before);
    EXPECT_NE(shownTimeline->grab().toImage(), animated);
    project()->redo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(writtenProject(*project()), after);
}

TEST_F(AssetBinAutoframeTest, OnARecordingTooShortTheEnginesErrorShowsAndNothingIsKept) {
    placeRecording(60);
    std::string const said =
        dropAutoframe([] { return !VtEditor::AssetBinUtil::dragController()->isDragging(); });
    EXPECT_EQ(said,
              "Autoframe Error / Autoframe was unable to generate any animations.  The recording duration "
              "may be too short to apply any Autoframe animations.\n");
    EXPECT_EQ(actionsOn(), 0u);
    EXPECT_EQ(undoEntries(), entries);
    EXPECT_EQ(writtenProject(*project()), before);
}

TEST_F(AssetBinCollectionsTest, AnEffectDraggedFromItsTileOntoTheCanvasOverAClipLandsOnItAsOneUndoStep) {
    addClip();
    std::size_t const sepia = videoEffectIndex("Sepia");
    ASSERT_LT(sepia, arranged(videoFX).size());
    ASSERT_EQ(effectsNamed("Sepia"), 0);
    int const before = undoEntries();
    auto* canvas = dynamic_cast<VtEditor::CocoaWidget*>(root->previewWidget());
    ASSERT_TRUE(canvas && canvas->view());
    // The clip stands in the middle of the canvas.
    QWidget* view = canvas->view();
    QPoint const onCanvas = view->mapToGlobal(QPoint(view->width() / 2, view->height() / 2));

    dragOnScreen(tileOnScreen(videoFX, sepia), onCanvas);

    EXPECT_EQ(effectsNamed("Sepia"), 1);
    EXPECT_EQ(undoEntries(), before + 1);
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(effectsNamed("Sepia"), 0);
    EXPECT_EQ(undoEntries(), before);
}

// Where the canvas's grab shows a colour: the middle of its pixels, in the view; none when it shows
// too few of them to be a clip.
std::optional<QPoint> middleOfColourOnCanvas(QImage const& canvas,
                                             std::function<bool(QColor const&)> const& is) {
    long long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (is(canvas.pixelColor(x, y))) {
                sumX += x;
                sumY += y;
                ++count;
            }
    if (count < 100)
        return std::nullopt;
    return QPoint(int(sumX / count), int(sumY / count));
}

bool isPlainRed(QColor const& c) {
    return c.red() > 180 && c.green() < 70 && c.blue() < 70;
}

bool isPlainBlue(QColor const& c) {
    return c.blue() > 180 && c.red() < 70 && c.green() < 70;
}

class AssetBinCanvasDropTest : public AssetBinCollectionsTest {
protected:
    // A movie of one colour, a quarter of the canvas each way, as a clip at the start of the track (a
    // new track first where the mixer has too few), moved (x, y) canvas units from the middle.
    // The movie of one colour, a quarter of the canvas each way, loaded into the project.
    std::shared_ptr<VtMediaLib::Source const> loadSolidMovie(std::string const& colour) {
        auto const timeline = project()->timeline();
        int const width = int(timeline->attributeWidth()->value()) / 4 / 2 * 2;
        int const height = int(timeline->attributeHeight()->value()) / 4 / 2 * 2;
        std::string const movie = folder.file(colour + ".mov");
        VtMediaLibTest::runFfmpeg(std::vector<std::string>{
            "-f", "lavfi", "-i",
            "color=c=" + colour + ":s=" + std::to_string(width) + "x" + std::to_string(height) + ":r=30:d=3",
            "-c:v", "libx264", "-pix_fmt", "yuv420p", movie});
        return loadSource(movie);
    }
    std::shared_ptr<VtMediaLib::Media const> addSolidClip(std::string const& colour, unsigned track, double x,
                                                          double y) {
        auto const source = loadSolidMovie(colour);
        auto const mixer = VtEditor::Veltrano::unifiedMixer(project());
        while (mixer->numTracks() <= int(track))
            project()->execute(std::make_shared<NewNamedTrackCmd>(mixer, -1));
        auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
        project()->execute(VtMediaLib::AddMediaCmd::create(mixer->trackAtIndex(track), clip, 0));
        auto const placed = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(
            mixer->trackAtIndex(track)->allMedias().front());
        for (int i = 0; i < 2; ++i)
            project()->zuExecute(ZuMediaLib::ZuChangeParameterCmd::createGlobalWithAbsolute(
                VtMediaLib::ParametricHolder(placed), placed->translation()->at(i), project()->actionBin(), 0,
                i == 0 ? x : y));
        VtEditorCocoaTest::settle();
        return placed;
    }
    static int effectsNamedOn(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name) {
        int count = 0;
        for (auto const& effect : VtEditor::EffectUtil::effectsOfMedia(clip))
            count += effect->name() == name ? 1 : 0;
        return count;
    }
};

// Two clips stand one above the other, each a mirror of the other's place: an effect dropped where the
// canvas shows the upper one lands on it, not on the lower one.
TEST_F(AssetBinCanvasDropTest, AnEffectDroppedOnAClipAwayFromTheCanvasMiddleLandsOnTheClipDrawnThere) {
    auto const timeline = project()->timeline();
    double const width = timeline->attributeWidth()->value();
    double const height = timeline->attributeHeight()->value();
    auto const red = addSolidClip("red", 0, -width / 4, height / 4);
    auto const blue = addSolidClip("blue", 1, -width / 4, -height / 4);
    std::size_t const sepia = videoEffectIndex("Sepia");
    ASSERT_LT(sepia, arranged(videoFX).size());
    auto* canvas = dynamic_cast<VtEditor::CocoaWidget*>(root->previewWidget());
    ASSERT_TRUE(canvas && canvas->view());
    QWidget* view = canvas->view();

    // Each clip where the canvas draws it, found from the grabbed pixels once the canvas shows both
    // moved: one in each half, the same distance from the middle, on the same side.
    std::optional<QPoint> redAt, blueAt;
    auto const mirrored = [&] {
        return redAt && blueAt && std::abs(redAt->x() - blueAt->x()) < 3 &&
               std::abs(redAt->y() + blueAt->y() - view->height()) < 4 &&
               std::abs(redAt->y() - blueAt->y()) > view->height() / 4;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QImage const shown = view->grab().toImage();
            redAt = middleOfColourOnCanvas(shown, isPlainRed);
            blueAt = middleOfColourOnCanvas(shown, isPlainBlue);
            return mirrored();
        },
        10000));
    ASSERT_TRUE(mirrored()) << "the canvas does not show the clips in their places: red "
                            << (redAt ? redAt->x() : -1) << ", " << (redAt ? redAt->y() : -1) << ", blue "
                            << (blueAt ? blueAt->x() : -1) << ", " << (blueAt ? blueAt->y() : -1);
    int const before = undoEntries();

    // The upper clip, whichever colour it is.
    bool const redIsUpper = redAt->y() < blueAt->y();
    auto const upper = redIsUpper ? red : blue;
    auto const lower = redIsUpper ? blue : red;
    dragOnScreen(tileOnScreen(videoFX, sepia), view->mapToGlobal(redIsUpper ? *redAt : *blueAt));

    EXPECT_EQ(effectsNamedOn(upper, "Sepia"), 1) << "the effect missed the clip under the pointer";
    EXPECT_EQ(effectsNamedOn(lower, "Sepia"), 0) << "the effect landed on the clip mirrored top to bottom";
    EXPECT_EQ(undoEntries(), before + 1);
    // The clip under the pointer turns sepia on the canvas: its plain colour goes, the other's stays.
    auto const isUpperColour = redIsUpper ? isPlainRed : isPlainBlue;
    auto const isLowerColour = redIsUpper ? isPlainBlue : isPlainRed;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !middleOfColourOnCanvas(view->grab().toImage(), isUpperColour); }, 10000))
        << "the clip under the pointer does not show the effect";
    EXPECT_TRUE(middleOfColourOnCanvas(view->grab().toImage(), isLowerColour));
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(effectsNamedOn(upper, "Sepia"), 0);
    EXPECT_EQ(undoEntries(), before);
}

// The movie's tile of the media row dragged onto the canvas above and right of its middle: the new
// clip stands where the pointer let go (within the last steps of the hand and the canvas's snapping),
// not mirrored top to bottom.
TEST_F(AssetBinCanvasDropTest, AMovieDroppedAwayFromTheCanvasMiddleStandsWhereThePointerLetGo) {
    ASSERT_TRUE(loadSolidMovie("red"));
    auto* canvas = dynamic_cast<VtEditor::CocoaWidget*>(root->previewWidget());
    ASSERT_TRUE(canvas && canvas->view());
    QWidget* view = canvas->view();
    ASSERT_FALSE(middleOfColourOnCanvas(view->grab().toImage(), isPlainRed));
    int const before = undoEntries();
    QPoint const target(view->width() * 3 / 4, view->height() / 4);

    dragOnScreen(tileOnScreen(0, 0), view->mapToGlobal(target));

    EXPECT_EQ(clipsOnTimeline(), 1);
    EXPECT_EQ(undoEntries(), before + 1);
    std::optional<QPoint> redAt;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            redAt = middleOfColourOnCanvas(view->grab().toImage(), isPlainRed);
            return redAt && std::abs(redAt->x() - target.x()) < view->width() / 16 &&
                   std::abs(redAt->y() - target.y()) < view->height() / 16;
        },
        10000))
        << "the clip stands at " << (redAt ? redAt->x() : -1) << ", " << (redAt ? redAt->y() : -1)
        << ", the pointer let go at " << target.x() << ", " << target.y();
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clipsOnTimeline(), 0);
    EXPECT_EQ(undoEntries(), before);
}

} // namespace

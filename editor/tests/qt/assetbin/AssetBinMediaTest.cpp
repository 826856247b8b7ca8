// The asset bin's media row in a real project window: its tiles follow the project's source bin
// (imports, removals, an undo that adds one source and removes another), show the media as pixels,
// delete the selection (asking once when it is on the timeline, one undo step), take the delete keys,
// hide the selection's menu items without a selection, and drag a tile onto the timeline with the
// real pointer. Media an undo brings back while their file is gone show as missing, their clips offline.
#include "AssetBinWindow.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/mediabin/AssetBinMediaController.h"
#include "editor/qt/mediabin/MediaDescriptor.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/UnloadSourceCmd.h"

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using VtEditor::AssetBinMediaController;
using VtEditor::MediaDescriptor;

namespace {

// Where light text drawn here in the font shows on the image's dark ground, as the top left of the
// text's ink: at most a twentieth of its ink pixels fall on the image's ground, or of its ground
// pixels on the image's ink (antialiasing shades the edges of letters differently, never their cores).
std::optional<QPoint> whereLightTextShows(QImage const& shot, QString const& text, QFont const& font) {
    QFontMetrics const metrics(font);
    QImage drawn(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(2, 2 + metrics.ascent(), text);
    }
    enum class Tone { ink, edge, ground };
    auto const tone = [](QImage const& image, int x, int y) {
        int const grey = qGray(image.pixel(x, y));
        return grey > 180 ? Tone::ink : grey < 110 ? Tone::ground : Tone::edge;
    };
    QRect box;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (tone(drawn, x, y) == Tone::ink)
                box |= QRect(x, y, 1, 1);
    QImage const image = shot.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ink += tone(drawn, x, y) == Tone::ink;
    int const allowed = ink / 20;
    for (int top = 0; top + box.height() <= image.height(); ++top)
        for (int left = 0; left + box.width() <= image.width(); ++left) {
            int clashes = 0;
            for (int y = 0; y < box.height() && clashes <= allowed; ++y)
                for (int x = 0; x < box.width() && clashes <= allowed; ++x) {
                    Tone const want = tone(drawn, box.left() + x, box.top() + y);
                    Tone const got = tone(image, left + x, top + y);
                    clashes += (want == Tone::ink && got == Tone::ground) ||
                               (want == Tone::ground && got == Tone::ink);
                }
            if (clashes <= allowed)
                return QPoint(left, top);
        }
    return std::nullopt;
}

class AssetBinMediaTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    AssetBinMediaController* media() { return dynamic_cast<AssetBinMediaController*>(collection(0)); }
    // A still of one colour.
    std::string still(char const* name, QColor colour) {
        std::string const path = folder.file(name);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }
    std::shared_ptr<VtMediaLib::Source const> load(std::string const& path) { return loadSource(path); }
    // The sources the tiles stand for, in the list's order.
    std::vector<std::shared_ptr<VtMediaLib::Source const>> listed() {
        std::vector<std::shared_ptr<VtMediaLib::Source const>> sources;
        for (auto const& asset : media()->assetsController().arrangedObjects())
            if (auto descriptor = std::dynamic_pointer_cast<MediaDescriptor>(asset))
                sources.push_back(descriptor->source());
        return sources;
    }
    std::vector<std::shared_ptr<VtMediaLib::Source const>> inBin() {
        std::vector<std::shared_ptr<VtMediaLib::Source const>> sources;
        auto const bin = project()->sourceBin();
        for (auto it = bin->begin(); it != bin->end(); ++it)
            sources.push_back(*it);
        return sources;
    }
    void place(std::shared_ptr<VtMediaLib::Source const> const& source, long long at) {
        auto track = VtEditor::Veltrano::unifiedMixer(project())->trackAtIndex(0);
        auto clip = VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
        project()->execute(VtMediaLib::AddMediaCmd::create(track, clip, at));
        VtEditorCocoaTest::settle();
    }
    void click(QPoint const& global, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* under = QApplication::widgetAt(global);
        ASSERT_TRUE(under);
        QPoint const local = under->mapFromGlobal(global);
        VtEditorCocoaTest::press(under, local, Qt::LeftButton, modifiers);
        VtEditorCocoaTest::release(under, local);
        VtEditorCocoaTest::settle();
    }
    // Selects the tiles at the indexes with real clicks (the others with Shift held).
    void select(std::vector<std::size_t> const& indexes) {
        for (std::size_t i = 0; i < indexes.size(); ++i)
            click(tileOnScreen(0, indexes[i]), i == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    }
    // Presses the alert's button with the text.
    void answerAlert(QString const& button) {
        QWidget* alert = media()->confirmationAlert();
        ASSERT_TRUE(alert);
        for (QAbstractButton* each : alert->findChildren<QAbstractButton*>())
            if (each->text() == button) {
                QTest::mouseClick(each, Qt::LeftButton);
                VtEditorCocoaTest::settle();
                return;
            }
        FAIL() << "no button " << button.toStdString();
    }
};

TEST_F(AssetBinMediaTest, TheTilesFollowTheSourceBinAndShowTheirMedia) {
    ASSERT_TRUE(media());
    EXPECT_TRUE(listed().empty());
    QColor const colours[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200)};
    std::vector<std::shared_ptr<VtMediaLib::Source const>> sources;
    for (int i = 0; i < 3; ++i)
        sources.push_back(load(still(("s" + std::to_string(i) + ".png").c_str(), colours[i])));
    EXPECT_EQ(listed(), sources);
    // Each tile shows its still, once it has been read.
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    for (std::size_t i = 0; i < 3; ++i) {
        QWidget* tile = media()->collectionView()->itemAtIndex(i)->view();
        auto const shown = [&] { return tile->grab().toImage().pixelColor(tile->width() / 2, 30); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == colours[i]; }, 10000))
            << i << " shows " << shown().name().toStdString();
    }
    // Removing one removes exactly its tile.
    project()->execute(VtMediaLib::UnloadSourceCmd::create(sources[1]));
    VtEditorCocoaTest::settle();
    EXPECT_EQ(listed(), (std::vector{sources[0], sources[2]}));
    // One step that adds a source and removes another, undone and redone: the list follows both ways.
    auto const added = load(still("added.png", QColor(90, 90, 90)));
    project()->execute(VtMediaLib::UnloadSourceCmd::create(sources[0]));
    bin().project()->combineLastCommands();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(listed(), inBin());
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(inBin().size(), 2u);
    EXPECT_EQ(listed().size(), inBin().size());
    for (auto const& source : inBin())
        EXPECT_TRUE(media()->descriptorForKnownSource(source));
    EXPECT_FALSE(media()->descriptorForKnownSource(added));
    project()->redo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(listed().size(), inBin().size());
    EXPECT_TRUE(media()->descriptorForKnownSource(added));
    EXPECT_FALSE(media()->descriptorForKnownSource(sources[0]));
}

// A movie's tile is made without reading the movie: its poster is read on a thread of Qt's pool and
// the tile shows it once it is there. The pool's only thread is kept busy until the tile is made.
TEST_F(AssetBinMediaTest, AMoviesTileShowsItsPosterOnceReadOffTheWindowsThread) {
    ASSERT_TRUE(media());
    std::string const path = folder.file("blue.mov");
    VtMediaLibTest::runFfmpeg(std::vector<std::string>{"-f", "lavfi", "-i",
                                                       "color=c=0x0000ff:s=320x200:r=30:d=1", "-c:v",
                                                       "libx264", "-pix_fmt", "yuv420p", path});
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    struct BusyPool {
        QThreadPool* pool = QThreadPool::globalInstance();
        int const threads = pool->maxThreadCount();
        std::promise<void> release;
        std::shared_ptr<std::atomic<bool>> const started = std::make_shared<std::atomic<bool>>(false);
        bool released = false;
        BusyPool() {
            pool->setMaxThreadCount(1);
            pool->start([done = release.get_future().share(), started = started] {
                *started = true;
                done.wait_for(std::chrono::seconds(60));
            });
        }
        void let() {
            if (!std::exchange(released, true))
                release.set_value();
        }
        ~BusyPool() {
            let();
            pool->waitForDone(60000);
            pool->setMaxThreadCount(threads);
        }
    } busy;
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy.started->load(); }, 10000))
        << "the pool's thread never started";
    load(path);
    VtEditorCocoaTest::settle();
    ASSERT_EQ(listed().size(), 1u);
    QWidget* tile = media()->collectionView()->itemAtIndex(0)->view();
    auto const shown = [&] { return tile->grab().toImage().pixelColor(tile->width() / 2, 30); };
    auto const blue = [](QColor colour) {
        return colour.blue() > 200 && colour.red() < 40 && colour.green() < 40;
    };
    EXPECT_FALSE(blue(shown())) << "the tile shows the poster before anything could read it";
    busy.let();
    EXPECT_TRUE(QTest::qWaitFor([&] { return blue(shown()); }, 20000))
        << "the tile does not show the movie's poster: " << shown().name().toStdString();
}

TEST_F(AssetBinMediaTest, DeletingMediaOnTheTimelineAsksOnceAndIsOneUndoStep) {
    auto const one = load(still("one.png", QColor(200, 0, 0)));
    auto const two = load(still("two.png", QColor(0, 200, 0)));
    place(one, 0);
    place(two, 300);
    ASSERT_EQ(clipsOnTimeline(), 2);
    select({0, 1});
    ASSERT_EQ(media()->selectedAssets().size(), 2u);
    EXPECT_TRUE(media()->areSelectedMediaInUseByTimeline());
    // "Cancel" changes nothing.
    media()->deleteMedia();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return media()->confirmationAlert() && media()->confirmationAlert()->isVisible(); }, 5000));
    auto* alert = dynamic_cast<QMessageBox*>(media()->confirmationAlert());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Selected media is on the timeline");
    EXPECT_EQ(alert->informativeText(), "Delete the media and all occurrences on the timeline?");
    answerAlert("Cancel");
    EXPECT_EQ(inBin().size(), 2u);
    EXPECT_EQ(clipsOnTimeline(), 2);
    // "Delete" takes both sources and their clips, asking once.
    media()->deleteMedia();
    ASSERT_TRUE(QTest::qWaitFor([&] { return media()->confirmationAlert() != nullptr; }, 5000));
    answerAlert("Delete");
    EXPECT_FALSE(media()->confirmationAlert() && media()->confirmationAlert()->isVisible());
    EXPECT_TRUE(inBin().empty());
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(clipsOnTimeline(), 0);
    // One undo brings everything back.
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(inBin().size(), 2u);
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(clipsOnTimeline(), 2);
}

// A save may take a deleted medium's file out of the package while the undo history can still bring
// the medium back: the clips come back without their file and the window goes on, showing the medium
// missing (its tile's red cross, the missing-files sheet naming it once) and its clip offline (the
// canvas draws nothing of it).
TEST_F(AssetBinMediaTest, UndoingADeleteWhoseFileIsGoneKeepsTheWindowAndShowsTheClipsOffline) {
    auto* canvas = dynamic_cast<VtEditor::CocoaWidget*>(root->previewWidget());
    ASSERT_TRUE(canvas && canvas->view());
    QWidget* view = canvas->view();
    // The clip stands small in the middle of the black canvas: the lit pixels there.
    auto const clipPixels = [&] {
        QImage const shown = view->grab().toImage();
        int lit = 0;
        for (int y = shown.height() / 2 - 60; y < shown.height() / 2 + 60; ++y)
            for (int x = shown.width() / 2 - 80; x < shown.width() / 2 + 80; ++x)
                lit += qGray(shown.pixel(x, y)) > 40 ? 1 : 0;
        return lit;
    };
    std::string const movie = folder.file("bars.mp4");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{60}}, {VtMediaLibTest::AudioShape{88200}});
    auto const source = load(movie);
    ASSERT_TRUE(source && source->isOnline());
    place(source, 0);
    ASSERT_GE(clipsOnTimeline(), 1);
    int const placed = clipsOnTimeline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipPixels() > 100; }, 10000)) << "the clip does not show";
    select({0});
    media()->deleteMedia();
    ASSERT_TRUE(QTest::qWaitFor([&] { return media()->confirmationAlert() != nullptr; }, 5000));
    answerAlert("Delete");
    ASSERT_EQ(clipsOnTimeline(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipPixels() == 0; }, 10000));
    ASSERT_TRUE(std::filesystem::remove(movie));

    project()->undo();
    VtEditorCocoaTest::settle();
    document->window()->repaint();
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(document->window()->isVisible());
    EXPECT_EQ(clipsOnTimeline(), placed);
    EXPECT_EQ(inBin().size(), 1u);
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_FALSE(source->isOnline());
    QString const told = alertText("MissingFilesReport");
    EXPECT_TRUE(told.contains("bars.mp4")) << told.toStdString();
    EXPECT_TRUE(alertText("MissingFilesReport").isEmpty()) << "the missing file was reported twice";
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    EXPECT_GT(missingCrossPixels(*media()->collectionView()->itemAtIndex(0)->view()), 20);
    EXPECT_EQ(clipPixels(), 0) << "the canvas draws the clip whose file is gone";

    // The window goes on taking edits: redo takes the media away again, a second undo brings it back.
    project()->redo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clipsOnTimeline(), 0);
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clipsOnTimeline(), placed);
    EXPECT_FALSE(source->isOnline());
}

TEST_F(AssetBinMediaTest, TheDeleteKeysDeleteUnusedMediaWithoutAskingAndOnlyWithASelection) {
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(key);
        auto const source = load(still("key.png", QColor(0, 0, 200)));
        bin().categoryTable()->selectRow(0);
        VtEditorCocoaTest::settle();
        media()->deselectAll();
        // Without a selection the key passes on.
        QKeyEvent unselected(QEvent::KeyPress, key, Qt::NoModifier);
        unselected.setAccepted(false);
        media()->keyDown(&unselected, media()->collectionView());
        EXPECT_FALSE(unselected.isAccepted());
        EXPECT_EQ(inBin().size(), 1u);
        select({0});
        QTest::keyClick(media()->collectionView(), static_cast<Qt::Key>(key));
        VtEditorCocoaTest::settle();
        EXPECT_FALSE(media()->confirmationAlert());
        EXPECT_TRUE(inBin().empty());
        EXPECT_TRUE(listed().empty());
    }
}

TEST_F(AssetBinMediaTest, TheSelectionsMenuItemsShowOnlyWithASelection) {
    load(still("menu.png", QColor(0, 0, 200)));
    QMenu* menu = media()->contextMenu();
    ASSERT_TRUE(menu);
    auto visibleTitles = [&] {
        emit menu->aboutToShow();
        QStringList titles;
        for (QAction* action : menu->actions())
            if (action->isVisible())
                titles << action->text();
        return titles;
    };
    media()->deselectAll();
    EXPECT_EQ(visibleTitles(), (QStringList{"Import Media...", "Media Tutorials"}));
    select({0});
    EXPECT_EQ(visibleTitles(), (QStringList{"Add to Timeline", "Delete", "Rename", "Update File...",
                                            "Show in Folder", "Import Media...", "Media Tutorials"}));
}

TEST_F(AssetBinMediaTest, ATileDraggedOntoTheTimelineLandsAsOneClipAndOneUndoStep) {
    load(still("drag.png", QColor(0, 200, 0)));
    QPoint const from = tileOnScreen(0, 0);
    ASSERT_FALSE(from.isNull());
    dragOnScreen(from, timelineOnScreen(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipsOnTimeline() == 1; }, 5000));
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clipsOnTimeline(), 0);
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(AssetBinMediaTest, UpdateFilePointsTheSourceAtTheChosenFileAndTheTileFollows) {
    std::string const first = still("first.png", QColor(200, 0, 0));
    auto const source = load(first);
    std::string const moved = folder.file("moved.png");
    std::filesystem::rename(first, moved);
    select({0});
    // The open panel is answered with the moved file as soon as it shows.
    int panels = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            ++panels;
            panel->selectFile(QString::fromStdString(moved));
            QMetaObject::invokeMethod(panel, "accept");
        }
    });
    answer.start(10);
    media()->updateFile();
    answer.stop();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(panels, 1);
    auto const descriptor = media()->descriptorForKnownSource(source);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->fullPath().toStdString(), moved);
    // The tile shows the new name.
    QLineEdit* field = media()->collectionView()->itemAtIndex(0)->view()->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "moved");
}

TEST_F(AssetBinMediaTest, ANameWiderThanItsTileShowsItsBeginningAndEndsInAnEllipsis) {
    load(still("Sample Recording.png", QColor(40, 40, 40)));
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    QWidget* tile = media()->collectionView()->itemAtIndex(0)->view();
    QLineEdit* field = tile->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    ASSERT_EQ(field->text(), "Sample Recording");
    ASSERT_GT(QFontMetrics(field->font()).horizontalAdvance(field->text()), field->width())
        << "the name fits its tile: nothing to cut";
    QImage const shown = tile->grab(field->geometry()).toImage();
    // In the tiles' font (DejaVu Sans, 12 pixels) the field has room for "Sample Reco" and the ellipsis.
    EXPECT_TRUE(whereLightTextShows(shown, QString("Sample Reco") + QChar(0x2026), field->font()))
        << "the name does not show from its beginning, cut at the right";
    EXPECT_FALSE(whereLightTextShows(shown, "Recording", field->font())) << "the name's end shows";
}

TEST_F(AssetBinMediaTest, ShowInFolderWithNothingToShowTheFileNamesItsFolderOnTheWindow) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QString const fileManager = QStringLiteral("org.freedesktop.FileManager1");
    if (bus.isConnected() && bus.interface() &&
        (bus.interface()->isServiceRegistered(fileManager).value() ||
         bus.interface()->activatableServiceNames().value().contains(fileManager)))
        GTEST_SKIP() << "a file manager answers on this session bus";
    std::string const path = still("shown.png", QColor(0, 0, 200));
    load(path);
    select({0});
    QMenu* menu = media()->contextMenu();
    ASSERT_TRUE(menu);
    emit menu->aboutToShow();
    QAction* show = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Show in Folder")
            show = action;
    ASSERT_TRUE(show && show->isVisible());
    // Neither the desktop's opener nor any other program Qt knows to open folders with is on the PATH.
    std::string const nothing = folder.file("nothing");
    std::filesystem::create_directories(nothing);
    QByteArray const searched = qgetenv("PATH");
    std::optional<QByteArray> const browser =
        qEnvironmentVariableIsSet("BROWSER") ? std::optional(qgetenv("BROWSER")) : std::nullopt;
    qputenv("PATH", QByteArray::fromStdString(nothing));
    qunsetenv("BROWSER");
    show->trigger();
    qputenv("PATH", searched);
    if (browser)
        qputenv("BROWSER", *browser);
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget);
                    box && box->isVisible() &&
                    box->objectName() == VtEditor::ExportEndedController::revealFailedAlertName)
                    alert = box;
            return alert != nullptr;
        },
        5000))
        << "nothing tells the user that the file could not be shown";
    EXPECT_EQ(alert->parentWidget(), document->window()) << "the alert is on the project window";
    EXPECT_EQ(alert->text().toStdString(), "No file manager could show \"shown.png\".");
    EXPECT_EQ(alert->informativeText().toStdString(),
              "It is in the folder " + std::filesystem::path(path).parent_path().string());
    alert->close();
    VtEditorCocoaTest::settle();
}

} // namespace

// Files and pictures dragged onto the asset bin's media list from another program: a client of the
// X server of its own drags them through the window system's drag protocol with the real pointer, as
// a file manager does. Movies land as media (one undo step, their tiles drawn); files the model cannot
// open are named in the window's alert and nothing of them is added; a file the project holds already
// offers no drop; a picture dragged as image data is written into the project and imported; an
// asset of the bin dragged back onto the list is not taken, and the bin's own drags are never taken
// as pictures.
#include "AssetBinWindow.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/mediabin/AssetBinMediaController.h"
#include "editor/qt/mediabin/AssetBinMediaFileDropHandler.h"
#include "editor/qt/mediabin/AssetBinMediaImageDropHandler.h"
#include "editor/qt/mediabin/MediaDescriptor.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/CommandHistory.h"
#include "support/XdndDragSource.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using KryCaptureTest::XdndDragSource;
using VtEditor::AssetBinMediaController;
using VtEditor::MediaDescriptor;

namespace {

class AssetBinMediaDropTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    AssetBinMediaController* media() { return dynamic_cast<AssetBinMediaController*>(collection(0)); }

    // A movie of one colour, one second long, written with FFmpeg.
    std::string movie(char const* name, char const* colour) {
        std::string const path = folder.file(name);
        VtMediaLibTest::runFfmpeg(std::vector<std::string>{
            "-f", "lavfi", "-i", std::string("color=c=") + colour + ":s=320x200:r=30:d=1", "-c:v", "libx264",
            "-pix_fmt", "yuv420p", path});
        return path;
    }
    std::vector<std::string> sourcePaths() {
        std::vector<std::string> paths;
        auto const bin = project()->sourceBin();
        for (auto it = bin->begin(); it != bin->end(); ++it) {
            auto const descriptor = media()->descriptorForKnownSource(*it);
            paths.push_back(descriptor ? descriptor->fullPath().toStdString() : std::string());
        }
        return paths;
    }
    std::size_t sourceCount() {
        std::size_t count = 0;
        auto const bin = project()->sourceBin();
        for (auto it = bin->begin(); it != bin->end(); ++it)
            ++count;
        return count;
    }

    // The middle of the shown category's grid on the X server's screen: where the media list lies.
    QPoint gridOnScreen(int row) {
        QWidget* const viewport = collection(row)->collectionView()->parentWidget();
        return onXScreen(viewport->mapToGlobal(QPoint(viewport->width() / 2, viewport->height() / 3)));
    }
    // A point beside the project window where the other program's window stands.
    QPoint besideTheWindow() {
        int x = 0, y = 0, width = 0, height = 0;
        VtEditorCocoaTest::xtestPointer().windowBounds(document->window()->winId(), &x, &y, &width, &height);
        QRect const screen = QGuiApplication::primaryScreen()->geometry();
        int const right = std::min(x + width + 40, screen.width() - 20);
        return {right, y + height / 2};
    }

    // Drags the offers from beside the window onto the point in steps and waits for the drag's end
    // while the editor runs.
    XdndDragSource::Outcome dragFromAnotherProgram(std::vector<XdndDragSource::Offer> offers, QPoint to) {
        QPoint const from = besideTheWindow();
        std::vector<std::pair<int, int>> path;
        int const steps = 16;
        for (int i = 0; i <= steps; ++i) {
            QPoint const at = from + (to - from) * i / steps;
            path.emplace_back(at.x(), at.y());
        }
        // Two more steps over the list, as a hand settles before letting go.
        path.emplace_back(to.x() + 3, to.y() + 2);
        path.emplace_back(to.x() + 4, to.y() + 4);
        XdndDragSource drag(std::move(offers));
        drag.start(path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return drag.finished(); }, 60000));
        VtEditorCocoaTest::settle();
        return drag.outcome();
    }

    // The window's alert about files it could not import, when it shows.
    QMessageBox* importAlert() {
        for (QMessageBox* box : document->window()->findChildren<QMessageBox*>())
            if (box->objectName() == "unsupportedImportAlert" && box->isVisible())
                return box;
        return nullptr;
    }
    void closeImportAlert() {
        if (QMessageBox* box = importAlert()) {
            box->close();
            VtEditorCocoaTest::settle();
        }
    }
    // The middle of the first tile's picture, grabbed from the screen.
    QColor firstTileColour() {
        QWidget* tile = media()->collectionView()->itemAtIndex(0)->view();
        return tile->grab().toImage().pixelColor(tile->width() / 2, 30);
    }
    static bool near(QColor const& a, QColor const& b) {
        return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 &&
               std::abs(a.blue() - b.blue()) <= 40;
    }
};

TEST_F(AssetBinMediaDropTest, AMovieAndATextFileFromAnotherProgramImportTheMovieInOneStepAndNameTheText) {
    std::string const blue = movie("blue.mov", "0x0000ff");
    std::string const notes = folder.file("notes.txt");
    VtMediaLibTest::writeText(notes, "not a movie\n");
    // The drag crosses the transitions first: the bin shows its media for the files.
    int const transitions = 2;
    bin().categoryTable()->selectRow(transitions);
    VtEditorCocoaTest::settle();
    auto const top = project()->commandHistory()->getCurrentUndoStackTop();

    XdndDragSource::Outcome const outcome =
        dragFromAnotherProgram({XdndDragSource::uriList({blue, notes})}, gridOnScreen(transitions));
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_TRUE(outcome.reachedTarget);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_TRUE(outcome.finishedAccepted);
    EXPECT_EQ(bin().categoryTable()->currentIndex().row(), 0);
    EXPECT_NE(std::find(outcome.requested.begin(), outcome.requested.end(), "text/uri-list"),
              outcome.requested.end());

    ASSERT_EQ(sourceCount(), 1u);
    EXPECT_EQ(sourcePaths(), std::vector<std::string>{blue});
    EXPECT_TRUE(near(firstTileColour(), QColor(0, 0, 255))) << firstTileColour().name().toStdString();
    // The text file is named, and nothing of it was added.
    QMessageBox* alert = importAlert();
    ASSERT_TRUE(alert);
    EXPECT_NE(alert->informativeText().indexOf("notes.txt"), -1) << alert->informativeText().toStdString();
    EXPECT_EQ(alert->informativeText().indexOf("blue.mov"), -1);
    closeImportAlert();

    // One undo takes the import back, and its tile.
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(sourceCount(), 0u);
    EXPECT_EQ(media()->knownSourceCount(), 0u);
    EXPECT_EQ(project()->commandHistory()->getCurrentUndoStackTop(), top);
}

TEST_F(AssetBinMediaDropTest, FilesTheModelCannotOpenAreNamedAndNothingIsAdded) {
    std::string const notes = folder.file("notes.txt");
    VtMediaLibTest::writeText(notes, "plain words\n");
    std::string const damaged = folder.file("damaged.mov");
    VtMediaLibTest::writeTruncatedCopy(movie("whole.mov", "0xff0000"), damaged, 200);
    // A link whose movie is gone: nothing can be read through it.
    std::string const gone = folder.file("gone.mov");
    std::filesystem::create_symlink(folder.file("moved-away.mov"), gone);
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    auto const top = project()->commandHistory()->getCurrentUndoStackTop();

    XdndDragSource::Outcome const outcome =
        dragFromAnotherProgram({XdndDragSource::uriList({notes, damaged, gone})}, gridOnScreen(0));
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_TRUE(outcome.dropped);
    // The target says it took nothing.
    EXPECT_FALSE(outcome.finishedAccepted);
    EXPECT_EQ(sourceCount(), 0u);
    EXPECT_EQ(media()->knownSourceCount(), 0u);
    EXPECT_EQ(project()->commandHistory()->getCurrentUndoStackTop(), top);
    QMessageBox* alert = importAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Error importing files");
    for (char const* name : {"notes.txt", "damaged.mov", "gone.mov"})
        EXPECT_NE(alert->informativeText().indexOf(name), -1) << name;
    closeImportAlert();
}

TEST_F(AssetBinMediaDropTest, AFileTheProjectHoldsAloneOffersNoDrop) {
    std::string const red = movie("red.mov", "0xff0000");
    loadSource(red);
    ASSERT_EQ(sourceCount(), 1u);
    auto const top = project()->commandHistory()->getCurrentUndoStackTop();

    XdndDragSource::Outcome const outcome =
        dragFromAnotherProgram({XdndDragSource::uriList({red})}, gridOnScreen(0));
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_TRUE(outcome.reachedTarget);
    EXPECT_FALSE(outcome.dropped);
    EXPECT_TRUE(std::none_of(outcome.accepted.begin(), outcome.accepted.end(), [](bool a) { return a; }));
    EXPECT_EQ(sourceCount(), 1u);
    EXPECT_EQ(project()->commandHistory()->getCurrentUndoStackTop(), top);
    EXPECT_FALSE(importAlert());
}

TEST_F(AssetBinMediaDropTest, APictureDraggedAsImageDataIsWrittenIntoTheProjectAndImported) {
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));

    XdndDragSource::Outcome const outcome = dragFromAnotherProgram(
        {{"image/png", std::string(png.constData(), std::size_t(png.size()))}, {"text/plain", "leaf.png"}},
        gridOnScreen(0));
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_TRUE(outcome.dropped);
    EXPECT_TRUE(outcome.finishedAccepted);
    ASSERT_EQ(sourceCount(), 1u);
    std::string const written = sourcePaths().front();
    // Named as the drag's text says, in a new folder of its own.
    EXPECT_EQ(std::filesystem::path(written).filename(), "leaf.png");
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_TRUE(near(firstTileColour(), QColor(0, 200, 0))) << firstTileColour().name().toStdString();
}

// A movie dragged from another program onto the project window's timeline, not the bin: it becomes a
// clip on the track under the pointer, at the time under it, in one undo step, drawn there; one undo
// takes clip and source back.
TEST_F(AssetBinMediaDropTest, AMovieFromAnotherProgramDroppedOnTheTimelineBecomesAClipInOneUndoStep) {
    std::string const blue = movie("blue.mov", "0x0000ff");
    auto const top = project()->commandHistory()->getCurrentUndoStackTop();
    int const undoEntries = project()->commandHistory()->numUndoCommands();
    QWidget* const window = document->window();
    QPoint const target = timelineOnScreen(300, 0);
    QPoint const inWindow = window->mapFromGlobal(target) + QPoint(10, 0);
    QColor const background = window->grab().toImage().pixelColor(inWindow);

    XdndDragSource::Outcome const outcome =
        dragFromAnotherProgram({XdndDragSource::uriList({blue})}, onXScreen(target));
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_TRUE(outcome.reachedTarget);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_TRUE(outcome.finishedAccepted);

    auto const track = VtEditor::Veltrano::unifiedMixer(project())->trackAtIndex(0);
    ASSERT_EQ(clipsOnTimeline(), 1);
    ASSERT_EQ(track->numMedias(), 1);
    auto const clip = track->allMedias().front();
    // The drag's last steps settle a few pixels right of the target: a few ticks at this zoom.
    EXPECT_NEAR(static_cast<double>(clip->trackRange().start()), 300.0, 30.0);
    EXPECT_EQ(clip->trackRange().duration(), 30);
    EXPECT_EQ(sourcePaths(), std::vector<std::string>{blue});
    EXPECT_EQ(project()->commandHistory()->numUndoCommands(), undoEntries + 1);
    EXPECT_NE(window->grab().toImage().pixelColor(inWindow), background);

    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clipsOnTimeline(), 0);
    EXPECT_EQ(sourceCount(), 0u);
    EXPECT_EQ(project()->commandHistory()->getCurrentUndoStackTop(), top);
    EXPECT_EQ(window->grab().toImage().pixelColor(inWindow), background);
}

TEST_F(AssetBinMediaDropTest, AMediaTileDraggedBackOntoTheListIsNotTaken) {
    loadSource(movie("green.mov", "0x00ff00"));
    QPoint const from = tileOnScreen(0, 0);
    ASSERT_FALSE(from.isNull());
    QWidget* const viewport = media()->collectionView()->parentWidget();
    QPoint const to = viewport->mapToGlobal(QPoint(viewport->width() / 2, viewport->height() - 20));
    auto const top = project()->commandHistory()->getCurrentUndoStackTop();
    dragOnScreen(from, to);
    EXPECT_EQ(sourceCount(), 1u);
    EXPECT_EQ(project()->commandHistory()->getCurrentUndoStackTop(), top);
    EXPECT_FALSE(importAlert());
}

TEST_F(AssetBinMediaDropTest, TheHandlersAreAskedInOrderAndTheBinsOwnDragsAreNeverTakenAsPictures) {
    std::shared_ptr<VtEditor::VeltranoProject> const object =
        VtEditor::VeltranoProject::veltranoProjectForProject(project());
    ASSERT_TRUE(object);
    std::string const blue = movie("blue.mov", "0x0000ff");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    struct Case {
        char const* what;
        bool files, image, coreDrag;
        Qt::DropAction file, image_;
    };
    Case const cases[] = {
        {"a movie", true, false, false, Qt::CopyAction, Qt::IgnoreAction},
        {"a picture", false, true, false, Qt::IgnoreAction, Qt::CopyAction},
        {"a movie with its picture", true, true, false, Qt::CopyAction, Qt::CopyAction},
        {"the bin's own drag with a picture", false, true, true, Qt::IgnoreAction, Qt::IgnoreAction},
        {"nothing of either", false, false, false, Qt::IgnoreAction, Qt::IgnoreAction},
    };
    VtEditor::AssetBinMediaFileDropHandler files(object.get());
    VtEditor::AssetBinMediaImageDropHandler images(object.get());
    for (Case const& c : cases) {
        QMimeData data;
        if (c.files)
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(blue))});
        if (c.image)
            data.setImageData(picture);
        if (c.coreDrag)
            data.setData(VtEditor::CocoaDragAdaptor::pasteboardType(), QByteArray());
        EXPECT_EQ(files.dragOperationForDraggingPasteboard(data), c.file) << c.what;
        EXPECT_EQ(images.dragOperationForDraggingPasteboard(data), c.image_) << c.what;
        // The media list asks the file handler first: a movie with its picture is taken as the movie.
        EXPECT_EQ(media()->dragOperationForDraggingPasteboard(data),
                  c.file != Qt::IgnoreAction ? c.file : c.image_)
            << c.what;
    }
}

TEST(AssetBinMediaFileDropHandlerTest, OnlyFilesTheModelOpensAreSupported) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const sound = folder.file("tone.wav");
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{}});
    std::string const notes = folder.file("notes.txt");
    VtMediaLibTest::writeText(notes, "words\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(notes)),
                  QUrl::fromLocalFile(QString::fromStdString(sound)),
                  QUrl("https://example.org/remote.mov")});
    EXPECT_EQ(VtEditor::AssetBinMediaFileDropHandler::supportedFilesInPasteboard(data),
              std::vector<std::string>{sound});
    EXPECT_TRUE(VtEditor::AssetBinMediaFileDropHandler::supportedFilesInPasteboard(QMimeData()).empty());
}

} // namespace

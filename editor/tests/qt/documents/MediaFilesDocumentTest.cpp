// A project package whose outside media moved or went away, opened into a real document and window
// on a private X server: the moved movie is found through the package's media file list, the missing
// one is reported on the window; "Update File..." and an offline clip's "Bring Media Online" through
// the real open panel; an interrupted recording brought back with the recovery window while the Qt
// event loop serves the recording conversion's main-thread work.
#include "DocumentWindowsSupport.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/qt/application/CocoaExecutor.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/FileRecoveryWindow.h"
#include "editor/qt/documents/MissingFileDialogs.h"
#include "editor/qt/documents/UndoAdapter.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtTestApplication.h"
#include "support/PulseServer.h"
#include "support/UnfinishedRecording.h"
#include "support/XvfbServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using VtEditor::CocoaSelectMissingFileUtils;
using VtEditor::DocumentError;
using VtEditor::EditorDocument;
namespace fs = std::filesystem;

namespace {

// Runs the event loop until the test holds or two seconds pass.
bool waitFor(std::function<bool()> const& holds) {
    // The predicate is tried before any event is processed, so a condition that already holds
    // costs no wait. Each pass handles pending events for up to 20 ms and then tries again.
    QElapsedTimer clock;
    clock.start();
    while (!holds() && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The predicate is evaluated once more here, so it runs at least twice even when it held at
    // first. It must be repeatable; one that assigns a pointer leaves the result of this last call
    // behind.
    return holds();
}

// Searches the whole tree below the parent by type and object name. A null parent gives null, so
// the search can be polled before the window or the dialog exists.
template <class Widget> Widget* childNamed(QWidget* parent, char const* name) {
    return parent ? parent->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
}

// While it lives, answers each open panel with the path (cancels it for an empty path) and each alert
// with its first button, noting what the alerts said.
struct PanelAnswer {
    // A modal panel keeps its caller waiting in a nested event loop, so the test cannot answer it
    // in line; this timer fires inside that loop. The lambda holds this object's address, and the
    // connection ends with m_watch, which is a member.
    explicit PanelAnswer(std::string path) : m_path(std::move(path)) {
        QObject::connect(&m_watch, &QTimer::timeout, [this] { answer(); });
        m_watch.start(10);
    }
    // Handles at most one dialog per tick. With no modal widget both casts give null and the tick
    // does nothing.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* panel = qobject_cast<QFileDialog*>(modal)) {
            // Counts answers given, not panels opened: a panel still open at the next tick would
            // be counted again. A count of 1 therefore also shows that a single answer closed it.
            ++panels;
            // Read before the answer below, since the panel may be gone once it is accepted or
            // rejected. A panel without this label leaves the earlier message in place.
            if (auto* message = childNamed<QLabel>(panel, "LocateMissingFileMessage"))
                panelMessage = message->text().toStdString();
            if (m_path.empty()) {
                panel->reject();
                return;
            }
            panel->selectFile(QString::fromStdString(m_path));
            // accept is a protected slot of QFileDialog, so it is reached by name through the
            // meta-object. The file must be selected first, as accept takes the current selection.
            QMetaObject::invokeMethod(panel, "accept");
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Noted before the click, which closes the box. Title and detail are joined with a
            // slash, as in "Unable to recover recording / Veltrano is unable to recover the
            // recording."
            alerts.push_back(box->text().toStdString() + " / " + box->informativeText().toStdString());
            box->buttons().front()->click();
        }
    }

    int panels = 0;
    std::string panelMessage;
    std::vector<std::string> alerts;

private:
    std::string m_path;
    // Declared last and so destroyed first: the timer stops before the path and the notes that
    // answer() uses go away.
    QTimer m_watch;
};

// A package whose project names movies outside it.
struct OutsidePackage {
    OutsidePackage(fs::path const& folder, std::vector<std::string> const& movies)
        : path(folder / "Demo.vlproj") {
        // An output stream does not create folders, so the package folder has to exist before
        // project.xml is written at the end of the constructor.
        fs::create_directories(path / "media");
        fs::create_directories(folder / "outside");
        auto project = ZuMediaLib::ZuProject::create(30, 1);
        project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
        // The mixer command has to run first, because the track command is given the project's
        // unified mixer as it is constructed.
        auto track = std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1);
        project->execute(track);
        // Start position of the next clip, moved on by 40 for each movie: three movies start at 0,
        // 40 and 80, in the order of their names in the list.
        long long at = 0;
        for (std::string const& name : movies) {
            std::string const movie = (folder / "outside" / name).string();
            VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30}}, {});
            auto load = VtMediaLib::LoadSourceCmd::create(movie);
            // The command is executed before its source is asked for: the lines below take the
            // media of the source it loaded and put it on the track.
            project->execute(load);
            project->execute(VtMediaLib::AddMediaCmd::create(
                track->createdTrack(),
                VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)), at));
            at += 40;
        }
        std::ostringstream out;
        VtMediaLib::XMLOptions options(out);
        // Set before toXML, which writes the project with these options.
        options.setRelativePath(path.string());
        project->toXML(options, 0, std::string());
        // The temporary stream is closed at the end of this statement, so the whole document is on
        // disk when the constructor returns and a test may open the package at once.
        std::ofstream(path / "project.xml", std::ios::binary) << out.str();
    }

    std::shared_ptr<VtMediaLib::Source const> sourceNamed(EditorDocument const& document,
                                                          std::string const& name) const {
        // Compares just the last part of the path, so a source is still found after its file moved
        // to another folder under the same name. A relink to a file of another name ends that,
        // which is why tests keep the pointer they got. The first match wins, and no match gives
        // null.
        for (auto const& source : *document.project()->sourceBin())
            if (fs::path(source->mediaFileStats()->filename()).filename() == name)
                return source;
        return nullptr;
    }

    fs::path path;
};

class MediaFilesDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DocumentWindowsSupport::setUpDocumentWindows(); }
    // The scratch folder belongs to the fixture object, and a new one is made for each test, so
    // data kept under XDG_DATA_HOME by one test does not reach the next or the user's own folder.
    void SetUp() override { ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    fs::path folder() const { return m_scratch.path(); }
    std::string outside(std::string const& name) const { return (folder() / "outside" / name).string(); }
    // Opens the package, waves away the report of its missing files, and gives the source of
    // lost.mov, which is offline.
    static void openWithLostMovieOffline(OutsidePackage const& package,
                                         std::unique_ptr<EditorDocument>& document,
                                         std::shared_ptr<VtMediaLib::Source const>& source) {
        // The results go out through references because the ASSERT macros need a function
        // returning void. They leave just this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        DocumentError error;
        document = EditorDocument::initWithContentsOfURL(package.path.string(),
                                                         EditorDocument::ourEditorDocumentTypeName(), &error);
        ASSERT_TRUE(document) << error.code;
        document->showWindows();
        waitFor([&] { return childNamed<QMessageBox>(document->window(), "MissingFilesReport") != nullptr; });
        // The report is closed here because a PanelAnswer made later would take it for the active
        // modal widget, click it and add its text to the alerts.
        if (auto* report = childNamed<QMessageBox>(document->window(), "MissingFilesReport"))
            report->buttons().front()->click();
        source = package.sourceNamed(*document, "lost.mov");
        ASSERT_TRUE(source);
        // Holds because the caller moved lost.mov away before opening the package; with the file
        // still in place this stops the test.
        ASSERT_FALSE(source->isOnline());
    }

    // Constructed before SetUp, which needs its path, and destroyed after the documents and
    // packages local to a test body.
    VtMediaLibTest::ScratchFolder m_scratch;
};

TEST_F(MediaFilesDocumentTest, AMovedMovieIsFoundAndAMissingOneIsReportedOnTheWindow) {
    OutsidePackage const package(folder(), {"kept.mov", "moved.mov", "gone.mov"});
    {
        // The list is filled while both files are still at their old places, and the block ends
        // its life before the document opens the same package. kept.mov gets no entry: it stays
        // where the project names it.
        std::string const path = package.path.string();
        auto list = VtEditor::ProjectFileList::initWithEditorDocument([path] { return path; });
        ASSERT_TRUE(list->addFileWithSourcePath(outside("moved.mov")));
        ASSERT_TRUE(list->addFileWithSourcePath(outside("gone.mov")));
    }
    fs::create_directories(folder() / "outside" / "archive");
    std::string const moved = (folder() / "outside" / "archive" / "moved.mov").string();
    fs::rename(outside("moved.mov"), moved);
    fs::remove(outside("gone.mov"));

    DocumentError error;
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), &error);
    ASSERT_TRUE(document) << error.code;
    // The move kept the file name, so the source is found by it, and the full path then tells the
    // old place from the new one.
    auto const found = package.sourceNamed(*document, "moved.mov");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->mediaFileStats()->filename(), moved);
    EXPECT_TRUE(found->isOnline());
    // The package's document names the movie's new place at once.
    {
        // No save is requested in this test, so the new path can be in the file only because
        // opening the document wrote it there.
        std::ifstream written(package.path / "project.xml", std::ios::binary);
        std::string const text{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find(moved), std::string::npos);
    }
    // Checked before the windows are shown: reporting the names empties this list, as the check
    // after the report confirms. It holds bare file names, not paths.
    EXPECT_EQ(document->badFileList(), std::vector<std::string>{"gone.mov"});
    EXPECT_FALSE(package.sourceNamed(*document, "gone.mov")->isOnline());
    // The list follows the move and forgets the file that is gone.
    EXPECT_EQ(document->projectFileList()->sourcePaths(), std::vector<std::string>{moved});

    document->showWindows();
    QMessageBox* report = nullptr;
    // The report comes up while events run, not necessarily by the time showWindows returns. The
    // lambda both stores the pointer and tests it, so report is set when the wait succeeds.
    ASSERT_TRUE(waitFor(
        [&] { return (report = childNamed<QMessageBox>(document->window(), "MissingFilesReport")); }));
    EXPECT_EQ(report->text().toStdString(), "MediaBin - Files Missing");
    EXPECT_EQ(
        report->informativeText().toStdString(),
        "The following files were moved, deleted, or on an unmounted drive. The missing files will not "
        "show up in the canvas.\n\n    gone.mov\n\nTo locate a missing file, select it in the Media Bin "
        "or the Timeline and use the contextual \u201cUpdate File...\u201d menu option.");
    // Window modality blocks this document's window and leaves other windows of the application
    // usable.
    EXPECT_EQ(report->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(document->badFileList().empty());
    report->buttons().front()->click();
}

// A text editor's own undo (the caption editor's) goes to the project's history itself: a clip it
// brings back whose file went while the window stayed open comes back offline, and the sheet names
// the file, as with the window's own Undo.
TEST_F(MediaFilesDocumentTest, ATextEditorsUndoBringsBackAClipOfAVanishedFileOffline) {
    OutsidePackage const package(folder(), {"clip.mov"});
    DocumentError error;
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), &error);
    ASSERT_TRUE(document) << error.code;
    document->showWindows();
    auto const project = document->project();
    auto const source = package.sourceNamed(*document, "clip.mov");
    ASSERT_TRUE(source && source->isOnline());

    // Works on the project directly, with no reference to the document or its window, so the
    // report expected below has to come from the project's history being undone.
    VtEditor::UndoAdapter adapter(project);
    auto const track = VtEditor::Veltrano::unifiedMixer(project)->trackAtIndex(0);
    ASSERT_EQ(track->numMedias(), 1);
    project->execute(
        VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track, track->allMedias().front()));
    ASSERT_EQ(track->numMedias(), 0);
    // Deleted after the clip left the track and while the document is open, so neither opening nor
    // removal could notice the loss; the undo is the first step that can.
    fs::remove(outside("clip.mov"));

    ASSERT_TRUE(adapter.undoManager()->canUndo());
    adapter.undoManager()->undo();
    EXPECT_EQ(track->numMedias(), 1);
    EXPECT_FALSE(source->isOnline()) << "the clip came back naming a file that is gone";
    QMessageBox* report = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (report = childNamed<QMessageBox>(document->window(), "MissingFilesReport")); }));
    // The indent and the line break are part of the match, so the name must stand on a line of its
    // own in the list, not merely occur in the text.
    EXPECT_NE(report->informativeText().toStdString().find("    clip.mov\n"), std::string::npos)
        << report->informativeText().toStdString();
    report->buttons().front()->click();

    // The undo that found the file missing must leave the history usable: redo takes the clip off
    // again, from 1 to 0.
    adapter.undoManager()->redo();
    EXPECT_EQ(track->numMedias(), 0);
}

TEST_F(MediaFilesDocumentTest, UpdateFileRelinksOnlyToAFileOfTheSameShape) {
    OutsidePackage const package(folder(), {"lost.mov"});
    std::string const lost = outside("lost.mov");
    fs::create_directories(folder() / "found");
    std::string const same = (folder() / "found" / "same.mov").string();
    // same.mov is the original movie under another name, so accepting it later shows that the
    // shape decides and not the name.
    fs::rename(lost, same);
    std::string const longer = (folder() / "found" / "longer.mov").string();
    // Made with a shape of 45 where the package's movies have 30, so it is a readable movie that
    // differs in length.
    VtMediaLibTest::writeMedia(longer, {VtMediaLibTest::VideoShape{45}}, {});

    std::unique_ptr<EditorDocument> document;
    std::shared_ptr<VtMediaLib::Source const> source;
    ASSERT_NO_FATAL_FAILURE(openWithLostMovieOffline(package, document, source));

    {
        // Cancelled: nothing changes and nothing is shown.
        PanelAnswer cancel("");
        // The call returns after the panel has closed; the timer in cancel rejects it meanwhile.
        // False means that the source was not relinked.
        EXPECT_FALSE(CocoaSelectMissingFileUtils::askUserToLocateFileForSource(source, *document));
        EXPECT_EQ(cancel.panels, 1);
        EXPECT_EQ(cancel.panelMessage, "Please select the file named - lost.mov");
        EXPECT_EQ(childNamed<QMessageBox>(document->window(), "IncompatibleFileReport"), nullptr);
    }
    {
        PanelAnswer choose(longer);
        // A file was chosen here, yet the result is false as for a cancelled panel. The message
        // box on the window is what tells the two apart.
        EXPECT_FALSE(CocoaSelectMissingFileUtils::askUserToLocateFileForSource(source, *document));
        QMessageBox* refused = nullptr;
        ASSERT_TRUE(waitFor([&] {
            return (refused = childNamed<QMessageBox>(document->window(), "IncompatibleFileReport"));
        }));
        EXPECT_EQ(refused->text().toStdString(), "Unable to update file");
        EXPECT_EQ(refused->informativeText().toStdString(),
                  "The selected file is not compatible. The file must be the same format and duration as the "
                  "original file.");
        refused->buttons().front()->click();
        // A refused file leaves the source on its old path, so the next block starts from the same
        // offline state.
        EXPECT_EQ(source->mediaFileStats()->filename(), lost);
    }
    {
        PanelAnswer choose(same);
        EXPECT_TRUE(CocoaSelectMissingFileUtils::askUserToLocateFileForSource(source, *document));
        // The source object held since the opening is changed in place, so its holders see the new
        // path without fetching it again.
        EXPECT_EQ(source->mediaFileStats()->filename(), same);
        EXPECT_TRUE(source->isOnline());
    }
}

// "Bring Media Online" in an offline clip's menu on the timeline: the user locates the file in the
// panel "Update File..." shows, and the clip is drawn from its file again.
TEST_F(MediaFilesDocumentTest, BringMediaOnlineFromAnOfflineClipsMenuLocatesItsFile) {
    OutsidePackage const package(folder(), {"lost.mov"});
    fs::create_directories(folder() / "found");
    std::string const found = (folder() / "found" / "lost.mov").string();
    fs::rename(outside("lost.mov"), found);

    std::unique_ptr<EditorDocument> document;
    std::shared_ptr<VtMediaLib::Source const> source;
    ASSERT_NO_FATAL_FAILURE(openWithLostMovieOffline(package, document, source));

    auto const track = VtEditor::Veltrano::unifiedMixer(document->project())->trackAtIndex(0);
    ASSERT_EQ(track->numMedias(), 1);
    auto const clip = track->allMedias().front();
    VtEditor::TimelineController* const timeline = document->mainEditorWindow()->timelineController();
    // The controller hands out a general media widget; the cast gets at the Qt view behind it and
    // gives null for a widget of another kind.
    auto* widget =
        dynamic_cast<VtEditor::CocoaWidget*>(timeline->mediaController()->mediaWidgetForMedia(clip));
    ASSERT_NE(widget, nullptr);
    QWidget* const view = widget->view();
    // The centre point below is computed once and used for every click and pixel, so the view must
    // have its laid-out size first.
    ASSERT_TRUE(waitFor([&] { return view->isVisible() && view->width() > 20; }));
    QPoint const inside(view->width() / 2, view->height() / 2);
    // Both pictures are brought to one pixel format, so that the later comparison of a single
    // pixel sees a change of drawing and not of encoding.
    auto const picture = [&] { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Taken while the source is still offline; it is the reference the picture after the relink
    // must differ from.
    QImage const offline = picture();

    // The item of that title in the clip's context menu, opened by a right click.
    auto const openMenu = [&]() -> std::pair<QMenu*, QAction*> {
        // Only the press is sent, and the popup is looked up right after it. The matching release
        // follows once the menu has been dealt with. A null menu means nothing opened, a null
        // action that the menu lacks the item, so the caller can tell the two failures apart.
        VtEditorCocoaTest::press(view, inside, Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return {nullptr, nullptr};
        for (QAction* action : menu->actions())
            if (action->text() == "Bring Media Online")
                return {menu, action};
        return {menu, nullptr};
    };
    auto [menu, item] = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()) << "the clip is offline";
    {
        PanelAnswer choose(found);
        // The answering timer has to run before this click, which leads to the open panel. The
        // action's rectangle is in the menu's own coordinates, hence the click on the menu widget.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        ASSERT_TRUE(waitFor([&] { return choose.panels == 1 && source->isOnline(); }));
        EXPECT_EQ(choose.panelMessage, "Please select the file named - lost.mov");
        EXPECT_TRUE(choose.alerts.empty());
    }
    VtEditorCocoaTest::release(view, inside, Qt::RightButton);
    EXPECT_EQ(source->mediaFileStats()->filename(), found);
    // The offline pattern gives way to the clip's own drawing.
    EXPECT_TRUE(waitFor([&] { return picture().pixel(inside) != offline.pixel(inside); }));

    // The menu is opened afresh, so the item's state is that of the source now online; the earlier
    // pointers are replaced and not used again.
    std::tie(menu, item) = openMenu();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled()) << "the clip is online";
    VtEditorCocoaTest::closeMenu(view);
}

TEST_F(MediaFilesDocumentTest, TheRecoveryWindowBringsBackARecordingWhileTheEventLoopServesTheConversion) {
    // The recording conversion does its work on the main thread, reached through the executor.
    VtEditor::CocoaExecutor executor;
    // This registers the address of a local object, which the last line of the test withdraws. The
    // checks between are EXPECTs, which do not leave the test; one that returned early would leave
    // a pointer to a destroyed executor.
    LumRec::MainThreadExecutor::install(&executor);
    fs::path const bundle = folder() / "Recording 2.vtrec";
    fs::create_directories(bundle);
    VtEditorTest::writeUnfinishedMovie(bundle / "screen.mov", bundle / "screen.bif", 15);
    // The size before recovery, compared afterwards to show that screen.mov itself was changed at
    // its own path.
    auto const unfinished = fs::file_size(bundle / "screen.mov");

    VtEditor::FileRecoveryWindow window;
    VtEditor::RecordingRecoverer recoverer(window);
    EXPECT_TRUE(recoverer.recoverRecordingAtPath(bundle.string()));
    // Lets events left over from the recovery run before the label, the bar and the visibility are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(window.progressLabel()->text().toStdString(), "Recovering file: screen.mov");
    EXPECT_EQ(window.progressIndicator()->value(), 100);
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(fs::file_size(bundle / "screen.mov"), unfinished);
    EXPECT_TRUE(fs::exists(bundle / "project.xml"));

    // An index no writer made fails the recovery with the alert.
    fs::path const broken = folder() / "Recording 3.vtrec";
    fs::create_directories(broken);
    VtEditorTest::writeUnfinishedMovie(broken / "screen.mov", broken / "screen.bif", 3);
    {
        // Opening for both reading and writing keeps the existing content, so just the four bytes
        // at offsets 12 to 15 change. The block closes the stream, which puts them on disk before
        // the recovery reads the index.
        std::fstream index(broken / "screen.bif", std::ios::in | std::ios::out | std::ios::binary);
        index.seekp(12);
        index.write("ZZZZ", 4);
    }
    // Needed before the call, since the failure alert waits for a click. The empty path plays no
    // part, as no file panel is expected.
    PanelAnswer close("");
    EXPECT_FALSE(VtEditor::FileRecoveryWindow::recoverRecordingAtPath(broken.string()));
    EXPECT_EQ(close.alerts,
              std::vector<std::string>{"Unable to recover recording / Veltrano is unable to recover "
                                       "the recording."});
    // A failed recovery leaves no project document behind, unlike the successful one above.
    EXPECT_FALSE(fs::exists(broken / "project.xml"));
    LumRec::MainThreadExecutor::install(nullptr);
}

} // namespace

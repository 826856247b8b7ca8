// Renaming media in the asset bin's media row of a real project window, and the checks of the media
// files: a tile renamed with the real keyboard renames its FFmpeg-made movie and the movie's clips,
// one undo moves the file back and one redo renames it again; a taken, empty or "/" name, a name the
// project refuses and a file removed behind the editor's back leave file, source and history as they
// were and say why on the window; a file moved while the editor was in the background is followed
// when it becomes active again, and a removed one is reported once; showing a file in the file
// manager and importing through the real panel.
#include "AssetBinWindow.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/mediabin/AssetBinMediaController.h"
#include "editor/qt/mediabin/MediaBinItemView.h"
#include "editor/qt/mediabin/MediaDescriptor.h"
#include "editor/qt/mediabin/RenameMediaMultiCommand.h"
#include "editor/qt/mediabin/RenameProjectSourceCommand.h"
#include "medialib/attributes/Identified.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Timeline.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using VtEditor::AssetBinMediaController;
using VtEditor::MediaDescriptor;

namespace {

// Checks that a rename, or a file change made outside the editor, leaves four records in
// agreement: the file on disk, the path in the source's file stats, the count of undo steps and
// the name on the tile. Each test writes small movies into the fixture's folder, loads them as
// sources, then acts through the tile's name field, the media controller, the document or a
// command run on the project. Events are settled before widgets are read, since tiles follow the
// project. An alert's text is read once and kept, because a later reading is expected to be empty
// unless something new was reported.
class AssetBinMediaRenameTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    // Looked up anew at each call, so no test holds a stale pointer. The result is null if the
    // first collection is of another type, and the helpers below use it unchecked.
    AssetBinMediaController* media() { return dynamic_cast<AssetBinMediaController*>(collection(0)); }
    // A one-second movie written with FFmpeg into the test's folder.
    std::string movie(char const* name) {
        std::string const path = folder.file(name);
        // Thirty frames make the one second. The second list takes audio shapes, so leaving it
        // empty gives a movie with picture only. Calling this again with the name of a deleted
        // file puts a file back at the same path.
        VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{30}}, {});
        return path;
    }
    // The index is a position in the list's arranged order; past the end, or for an asset that is
    // not media, the result is null. Tests with several sources ask for the descriptor by source
    // instead, which does not depend on the order.
    std::shared_ptr<MediaDescriptor> descriptor(std::size_t index) {
        auto const& arranged = media()->assetsController().arrangedObjects();
        return index < arranged.size() ? std::dynamic_pointer_cast<MediaDescriptor>(arranged[index])
                                       : nullptr;
    }
    // Puts two separate clips of the source on the first track, at 0 and 300. Each gets its own
    // copy of the source's media, so a rename has two objects to reach. Each clip is a command of
    // its own, so a test must count its undo steps after this call, not before.
    void placeTwice(std::shared_ptr<VtMediaLib::Source const> const& source) {
        auto track = VtEditor::Veltrano::unifiedMixer(project())->trackAtIndex(0);
        for (long long at : {0LL, 300LL})
            project()->execute(VtMediaLib::AddMediaCmd::create(
                track, VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)), at));
        VtEditorCocoaTest::settle();
    }
    // The names of the source's clips on the timeline.
    std::vector<std::string> clipNames(std::shared_ptr<VtMediaLib::Source const> const& source) {
        std::vector<std::string> names;
        // Asks the timeline for the source's instances rather than keeping the clips placed
        // earlier, so the names are the ones it holds now, also after an undo or redo.
        auto const clips = project()->timeline()->instancesOf(source);
        for (auto const& clip : *clips)
            names.push_back(
                std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip)->identAttribute()->value());
        return names;
    }
    // Compared with a count taken just before the action under test, so that steps left by loading
    // and placing do not matter.
    std::size_t undoSteps() { return project()->commandHistory()->numUndoCommands(); }
    // The index must belong to an existing tile: only the type of the tile's view is checked, and
    // a view of another type gives null.
    QLineEdit* nameField(std::size_t index) {
        auto* tile =
            dynamic_cast<VtEditor::MediaBinItemView*>(media()->collectionView()->itemAtIndex(index)->view());
        return tile ? tile->getNameTextField() : nullptr;
    }
    // The user selects the tile with a click, picks "Rename" from the tile's menu and types the name,
    // then Return.
    void renameWithKeyboard(std::size_t index, QString const& typed) {
        QPoint const at = tileOnScreen(0, index);
        QWidget* under = QApplication::widgetAt(at);
        // An ASSERT in a helper leaves only the helper. The test itself goes on, so its own checks
        // must still notice that no rename took place.
        ASSERT_TRUE(under);
        VtEditorCocoaTest::press(under, under->mapFromGlobal(at), Qt::LeftButton, Qt::NoModifier);
        VtEditorCocoaTest::release(under, under->mapFromGlobal(at));
        VtEditorCocoaTest::settle();
        QAction* rename = nullptr;
        // The menu is never opened on screen. Its items are shown or hidden for the current
        // selection when this signal arrives, so without it "Rename" could still have the
        // visibility of an earlier selection.
        emit media()->contextMenu()->aboutToShow();
        for (QAction* action : media()->contextMenu()->actions())
            if (action->text() == "Rename")
                rename = action;
        ASSERT_TRUE(rename && rename->isVisible());
        rename->trigger();
        // Fetched after the trigger, because the field is read-only until the rename begins.
        QLineEdit* field = nameField(index);
        ASSERT_TRUE(field && !field->isReadOnly());
        // Typing replaces the old name, so "b" typed over "a" gives "b" and not "ab". An empty
        // string would send no keys at all and Return would confirm the old name, so one Backspace
        // clears the field instead.
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        VtEditorCocoaTest::settle();
    }
    // Reads in binary, so no byte is translated. A file that cannot be opened gives an empty
    // string, which differs from the contents of a real movie.
    static std::string bytesOf(std::string const& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(AssetBinMediaRenameTest, ARenamedTileRenamesItsFileAndClipsAndUndoAndRedoAreOneStepEach) {
    std::string const a = movie("a.mov");
    auto const source = loadSource(a);
    placeTwice(source);
    std::vector<std::string> const before = clipNames(source);
    // With two clips the rename changes three things, the file and two clip names, yet the history
    // may grow by only one step.
    ASSERT_EQ(before.size(), 2u);
    std::size_t const steps = undoSteps();

    renameWithKeyboard(0, "b");
    std::string const b = folder.file("b.mov");
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
    EXPECT_EQ(source->mediaFileStats()->filename(), b);
    EXPECT_EQ(clipNames(source), (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(undoSteps(), steps + 1);
    // The field holds the name without its extension: "b" on the tile stands for "b.mov" on disk,
    // and the extension is carried over from the old file.
    EXPECT_EQ(nameField(0)->text(), "b");
    // Return ends the editing, so a later key press cannot change the name.
    EXPECT_TRUE(nameField(0)->isReadOnly());
    // The media file list follows the file.
    if (VtEditor::ProjectFileList* files = document->projectFileList())
        EXPECT_EQ(files->getIndexForSrcPath(a), -1);

    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(source->mediaFileStats()->filename(), a);
    // Compared with the names read before the rename, since a clip's first name need not equal the
    // tile's.
    EXPECT_EQ(clipNames(source), before);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(nameField(0)->text(), "a");

    project()->redo();
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
    EXPECT_EQ(clipNames(source), (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(nameField(0)->text(), "b");
    EXPECT_FALSE(media()->renameFailureAlert());
}

TEST_F(AssetBinMediaRenameTest, RefusedNamesLeaveFileSourceAndHistoryAsTheyWereAndSayWhy) {
    std::string const a = movie("a.mov");
    std::string const taken = movie("taken.mov");
    auto const source = loadSource(a);
    // Existence alone would not show that "taken.mov" was overwritten, because a file system
    // rename can replace its target silently. The bytes would.
    std::string const takenBytes = bytesOf(taken);
    struct Case {
        char const* what;
        QString name;
        // False sends the name straight to the controller. The name field drops a "/" as it is
        // typed, so "../b" could never reach the controller's own check through the keyboard.
        bool typed;
        char const* told; // part of the alert's text; none: no alert
    };
    Case const cases[] = {
        {"a name another file of the folder has", "taken", true, "taken.mov"},
        {"an empty name", "", true, "cannot be empty"},
        {"a name of blanks", "   ", true, "cannot be empty"},
        {"a name with a slash", "../b", false, "\"/\""},
        {"the same name", "a", false, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t const steps = undoSteps();
        if (c.typed)
            renameWithKeyboard(0, c.name);
        else
            media()->renameMediaTo(descriptor(0), c.name);
        // Read in every case, also the one that expects no alert, so that a message from one name
        // cannot be taken for the next one's.
        QString const told = alertText("MediaRenameFailedAlert");
        if (c.told)
            EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        else
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        EXPECT_TRUE(fs::exists(a));
        EXPECT_EQ(source->mediaFileStats()->filename(), a);
        EXPECT_EQ(bytesOf(taken), takenBytes);
        // The same name counts as nothing to do: no alert, but no undo step either.
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(nameField(0)->text(), "a");
    }
    // These are the files that careless handling would leave behind: an empty or blank name joined
    // to the extension gives ".mov", and the last part of "../b" gives "b.mov".
    EXPECT_FALSE(fs::exists(folder.file(".mov")));
    EXPECT_FALSE(fs::exists(folder.file("b.mov")));
}

TEST_F(AssetBinMediaRenameTest, TheNameFieldRefusesSlashesBackslashesAndColons) {
    std::string const a = movie("a.mov");
    loadSource(a);
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    // Clears the selection that loading may have left, so that the click below is what selects the
    // tile.
    media()->deselectAll();
    QPoint const at = tileOnScreen(0, 0);
    QWidget* under = QApplication::widgetAt(at);
    ASSERT_TRUE(under);
    VtEditorCocoaTest::press(under, under->mapFromGlobal(at), Qt::LeftButton, Qt::NoModifier);
    VtEditorCocoaTest::release(under, under->mapFromGlobal(at));
    VtEditorCocoaTest::settle();
    media()->renameMedia();
    QLineEdit* field = nameField(0);
    ASSERT_TRUE(field && !field->isReadOnly());
    // The literal is the seven characters x/y\z:w. The three separators are dropped one by one as
    // they are typed and the letters around them stay, which leaves "xyzw".
    QTest::keyClicks(field, "x/y\\z:w");
    EXPECT_EQ(field->text(), "xyzw");
    QTest::keyClick(field, Qt::Key_Return);
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(fs::exists(folder.file("xyzw.mov")));
    EXPECT_FALSE(fs::exists(a));
}

TEST_F(AssetBinMediaRenameTest, ANameTheProjectRefusesPutsTheFileBack) {
    // Another source of the bin was made from "b.mov", whose file is gone: the file system takes the
    // name, the project does not.
    std::string const a = movie("a.mov");
    std::string const b = movie("b.mov");
    auto const source = loadSource(a);
    auto const other = loadSource(b);
    // The path is now free on disk while the other source still claims it, so a check of the disk
    // alone would allow the name.
    fs::remove(b);
    std::size_t const steps = undoSteps();
    // Looked up by source, because the bin holds two and the rename must go to the one made from
    // "a.mov".
    EXPECT_FALSE(media()->renameMediaTo(media()->descriptorForKnownSource(source), "b"));
    EXPECT_FALSE(alertText("MediaRenameFailedAlert").isEmpty());
    // Both paths are checked, because the file can already have been moved to "b.mov" when the
    // project says no. It has to be back at "a.mov" with nothing left at the other path.
    EXPECT_TRUE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(source->mediaFileStats()->filename(), a);
    EXPECT_EQ(other->mediaFileStats()->filename(), b);
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(AssetBinMediaRenameTest, RenamingAFileRemovedBehindTheEditorsBackReportsItMissing) {
    std::string const a = movie("a.mov");
    auto const source = loadSource(a);
    // The source has to be online first, or finding it offline later would prove nothing about the
    // rename.
    ASSERT_TRUE(source->isOnline());
    fs::remove(a);
    std::size_t const steps = undoSteps();
    renameWithKeyboard(0, "b");
    // A missing file goes into the missing-files report, not the rename alert. The rename attempt
    // is also what turns the source offline, since nothing else looked at the disk after the
    // removal.
    QString const told = alertText("MissingFilesReport");
    EXPECT_TRUE(told.contains("a.mov")) << told.toStdString();
    EXPECT_FALSE(media()->renameFailureAlert());
    EXPECT_FALSE(source->isOnline());
    EXPECT_FALSE(fs::exists(folder.file("b.mov")));
    EXPECT_EQ(undoSteps(), steps);
    // The tile shows the missing-file picture: its red cross.
    VtEditorCocoaTest::settle();
    // A lower bound, not an exact count, so small differences in how the cross is drawn do not
    // matter.
    EXPECT_GT(missingCrossPixels(*media()->collectionView()->itemAtIndex(0)->view()), 20);
}

TEST_F(AssetBinMediaRenameTest, OnActivationAMovedFileIsFollowedAndARemovedOneIsReportedOnce) {
    // A renamed medium is in the media file list, with the file's identity.
    auto const moving = loadSource(movie("moving.mov"));
    auto const removed = loadSource(movie("removed.mov"));
    auto const staying = loadSource(movie("staying.mov"));
    // This rename is what enters the file in the list, so the test depends on it to have the later
    // move followed.
    ASSERT_TRUE(media()->renameMediaTo(media()->descriptorForKnownSource(moving), "listed"));
    VtEditorCocoaTest::settle();
    std::string const listed = folder.file("listed.mov");
    ASSERT_EQ(moving->mediaFileStats()->filename(), listed);
    ASSERT_TRUE(document->projectFileList());
    // In the background another program moves one file into a sub-folder and deletes another.
    fs::create_directory(folder.file("elsewhere"));
    std::string const moved = folder.file("elsewhere/moved.mov");
    // Folder and name change together, so the old path gives no hint. The file can only be
    // recognised by its identity, which a rename within one file system keeps.
    fs::rename(listed, moved);
    fs::remove(folder.file("removed.mov"));

    // Called directly in place of a real switch between programs.
    media()->applicationDidBecomeActive();
    QString const told = alertText("MissingFilesReport");
    EXPECT_TRUE(told.contains("removed.mov")) << told.toStdString();
    // The leading space matters: "removed.mov" contains "moved.mov", so a search without it would
    // match the file that is rightly reported.
    EXPECT_FALSE(told.contains(" moved.mov")) << told.toStdString();
    EXPECT_FALSE(told.contains(" staying.mov")) << told.toStdString();
    // Compared as paths, part by part, so a doubled separator in one of the strings makes no
    // difference.
    EXPECT_EQ(fs::path(moving->mediaFileStats()->filename()), fs::path(moved));
    EXPECT_TRUE(moving->isOnline());
    EXPECT_FALSE(removed->isOnline());
    EXPECT_TRUE(staying->isOnline());
    EXPECT_EQ(media()->descriptorForKnownSource(moving)->name(), "moved");

    // Nothing changed since: the next activation says nothing. The file put back brings its source
    // online again, without a report.
    media()->applicationDidBecomeActive();
    EXPECT_TRUE(alertText("MissingFilesReport").isEmpty());
    // This writes a new file at the old path instead of moving the old one back, so a file at that
    // path is enough to bring the source online.
    movie("removed.mov");
    media()->applicationDidBecomeActive();
    EXPECT_TRUE(alertText("MissingFilesReport").isEmpty());
    EXPECT_TRUE(removed->isOnline());
}

TEST_F(AssetBinMediaRenameTest, AReadOnlyDocumentIsLeftAloneUntilTheNextActivation) {
    std::string const a = movie("a.mov");
    auto const source = loadSource(a);
    fs::remove(a);
    document->isDocumentReadOnly = true;
    media()->applicationDidBecomeActive();
    EXPECT_TRUE(alertText("MissingFilesReport").isEmpty());
    // The source still counts as online although its file is gone: while the document is
    // read-only, the activation neither reports nor records the loss. That is why the next one can
    // still report it.
    EXPECT_TRUE(source->isOnline());
    document->isDocumentReadOnly = false;
    media()->applicationDidBecomeActive();
    EXPECT_TRUE(alertText("MissingFilesReport").contains("a.mov"));
    EXPECT_FALSE(source->isOnline());
}

TEST_F(AssetBinMediaRenameTest, ShowingAFileRevealsItsFullPathOrReportsItMissing) {
    std::string const a = movie("a.mov");
    auto const source = loadSource(a);
    std::vector<std::string> revealed;
    // Stands in for the desktop's file manager: it records the path and answers that the file was
    // shown. It refers to the local list, which must outlive the calls below.
    media()->setFileRevealer([&](std::string const& path) {
        revealed.push_back(path);
        return true;
    });
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    media()->assetsController().setSelectionIndexes({0});
    media()->revealInFinder();
    // The expected path is normalised, as the revealer is handed a path without doubled separators
    // or dot parts.
    EXPECT_EQ(revealed, (std::vector<std::string>{fs::path(a).lexically_normal().string()}));
    EXPECT_TRUE(alertText("MissingFilesReport").isEmpty());
    fs::remove(a);
    media()->revealInFinder();
    // Still one entry: the missing file is caught before the revealer is asked.
    EXPECT_EQ(revealed.size(), 1u);
    EXPECT_TRUE(alertText("MissingFilesReport").contains("a.mov"));
    EXPECT_FALSE(source->isOnline());
}

TEST_F(AssetBinMediaRenameTest, ImportMediaImportsTheFilesChosenInTheImportPanel) {
    std::string const chosen = movie("chosen.mov");
    int panels = 0;
    QTimer answer;
    // Triggering the import does not return until its modal panel closes, so code after it could
    // not answer. The timer fires inside the panel's own event loop and does so from there.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // The cast is null until the panel is up, and for any other modal widget, so early ticks
        // do nothing.
        if (auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            ++panels;
            panel->selectFile(QString::fromStdString(chosen));
            // Invoked by name because QFileDialog declares this slot protected.
            QMetaObject::invokeMethod(panel, "accept");
        }
    });
    answer.start(10);
    QAction* import = nullptr;
    for (QAction* action : media()->contextMenu()->actions())
        if (action->text() == "Import Media...")
            import = action;
    ASSERT_TRUE(import);
    // Importing must be offered without a selection, unlike the menu items that act on selected
    // media.
    media()->deselectAll();
    emit media()->contextMenu()->aboutToShow();
    EXPECT_TRUE(import->isVisible() && import->isEnabled());
    import->trigger();
    // Stopped before events are settled, so it cannot answer a dialog that appears later.
    answer.stop();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(panels, 1);
    ASSERT_EQ(media()->knownSourceCount(), 1u);
    EXPECT_EQ(descriptor(0)->fullPath().toStdString(), chosen);
}

TEST_F(AssetBinMediaRenameTest,
       ARenameInAnotherFolderStaysInTheFilesFolderAndBothCommandsWriteEmptyElements) {
    std::string const a = movie("a.mov");
    auto const source = loadSource(a);
    // The folder exists, so a move into it would succeed. That makes the check for "other/b.mov"
    // below meaningful.
    fs::create_directory(folder.file("other"));
    auto const shared = VtEditor::VeltranoProject::veltranoProjectForProject(project());
    // Only the last part of the target path is used: "other/b.mov" renames "a.mov" to "b.mov" in
    // the folder where it already is.
    auto const command =
        VtEditor::RenameMediaMultiCommand::create(shared, source, a, folder.file("other/b.mov"));
    EXPECT_TRUE(project()->execute(command));
    VtEditorCocoaTest::settle();
    EXPECT_EQ(source->mediaFileStats()->filename(), folder.file("b.mov"));
    EXPECT_FALSE(fs::exists(folder.file("other/b.mov")));
    // No clips: the one step is the file's.
    EXPECT_EQ(command->numUndoCommands(), 1u);
    // The same last component records nothing.
    auto const same = VtEditor::RenameMediaMultiCommand::create(shared, source, folder.file("b.mov"),
                                                                folder.file("other/b.mov"));
    EXPECT_TRUE(project()->execute(same));
    EXPECT_EQ(same->numUndoCommands(), 0u);
    std::ostringstream multi, single;
    command->toXML(multi);
    // Created only to be written out and never executed, so giving the same path twice does no
    // harm.
    VtEditor::RenameProjectSourceCommand::create(shared, source, a, a)->toXML(single);
    EXPECT_NE(multi.str().find("<RenameMediaMultiCommand"), std::string::npos) << multi.str();
    EXPECT_NE(multi.str().find("/>"), std::string::npos) << multi.str();
    EXPECT_NE(single.str().find("<RenameProjectSourceCommand"), std::string::npos) << single.str();
    EXPECT_NE(single.str().find("/>"), std::string::npos) << single.str();
}

TEST_F(AssetBinMediaRenameTest, TheDocumentRenamesASourcesFileAsOneUndoStep) {
    std::string const a = movie("a.mov");
    auto const source = loadSource(a);
    std::size_t const steps = undoSteps();
    // Renaming a file to its own path succeeds and leaves no undo step, so callers need not
    // compare the paths first.
    EXPECT_TRUE(document->renameSource(source, a, a));
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_TRUE(document->renameSource(source, a, folder.file("b.mov")));
    EXPECT_EQ(source->mediaFileStats()->filename(), folder.file("b.mov"));
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(media()->descriptorForKnownSource(source)->name(), "b");
    // A name that is taken: false, nothing changes.
    movie("c.mov");
    EXPECT_FALSE(document->renameSource(source, folder.file("b.mov"), folder.file("c.mov")));
    EXPECT_EQ(source->mediaFileStats()->filename(), folder.file("b.mov"));
    EXPECT_EQ(undoSteps(), steps + 1);
    // A single undo leads back to "a.mov", which also shows that neither the unchanged name nor
    // the refused one left a step in between.
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(source->mediaFileStats()->filename(), a);
    EXPECT_TRUE(fs::exists(a));
}

} // namespace

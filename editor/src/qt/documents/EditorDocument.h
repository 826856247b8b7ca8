// The document of one project package: a new untitled project in a temporary package, or a package
// opened from disk, read through the project reader into the document's project holder (on a thread
// of its own, the event loop going on meanwhile); the question whether autosaved changes are used,
// the read-only test, and the project window set up on a Qt main window that the document owns. A
// process-wide table finds the document of a project. Made and owned by the document controller; main thread
// only.
#pragma once

#include "editor/core/project/ValueHolder.h"
#include "editor/qt/documents/DocumentError.h"

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class Observer;
class Project;
class Source;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AppleScriptProject;
class AutosaveWriter;
class BackingStoreWarmer;
class CocoaMainEditorWindow;
class MissingFileDocument;
class ProjectFileList;
class CocoaSaveDialog;
class EditorDocPrefs;
class SaveProgressSheet;
class VeltranoProject;
class VeltranoZuMainEditorWindow;
class VeltranoZuUndoManager;
class WorkAreaFitter;

class EditorDocument : public QObject {
public:
    using ProjectPtr = std::shared_ptr<ZuMediaLib::ZuProject>;
    using ProjectObserver = ValueChangeObserver<ProjectPtr>;

    // "Veltrano:mac Project", the type of every project document.
    static std::string ourEditorDocumentTypeName();

    // A new untitled project in a new temporary package; its project is made when its window is set
    // up. Never fails: without a temporary package it saves straight into the place the user chooses.
    static std::unique_ptr<EditorDocument> initWithType(std::string const& type, DocumentError* error);
    // The package at the path opened: null when it holds no readable project, with the Cocoa-domain
    // error -32000, or with the Cocoa-domain error 0 when a quit came while it was read (its package
    // is left as it was).
    static std::unique_ptr<EditorDocument>
    initWithContentsOfURL(std::string const& packagePath, std::string const& type, DocumentError* error);
    ~EditorDocument() override;
    EditorDocument(EditorDocument const&) = delete;
    EditorDocument& operator=(EditorDocument const&) = delete;

    // Reads the package's "project.xml" into the project holder; false with the OSStatus-domain error
    // -19 when it does not read. The file is read and parsed on a thread of its own while the event
    // loop goes on; a quit meanwhile gives the reading up: false with the Cocoa-domain error 0.
    bool readFromData(std::string const& type, DocumentError* error);
    // Offers the package's autosaved changes; true when reading may go on as planned. An autosave
    // that does not read back stays where it is (the saved document opens), so that no work is
    // deleted on the way.
    bool askUserIfTheyWantToUseAutoSaveWithAutoSavePath(std::string const& autoSavePath);
    // While set, a package's autosave that reads back is opened without asking: the start-up
    // recovery has asked already, for every project at once.
    static bool& takesAutosavesWithoutAsking();
    void checkIfDocumentIsReadOnly(std::string const& packagePath);
    void displayReadOnlyError(std::string const& projectPath);
    // Reads a written project document back; 0, or 237 after copying it to the package's
    // "ErrorProject.xml".
    static int verifyXMLPath(std::string const& documentPath, std::string const& packagePath);
    // A document that start-up recovery opened from a temporary package: it asks for a place on save,
    // and it holds unsaved changes, to the window's title and to scripts alike.
    void markDocAsRecovered();

    // Makes the project of an untitled document, the Qt window and the project's editor on it,
    // configured with the project. `showing`: the window shows once it is set up, and is given its
    // screen memory meanwhile.
    void setUpWindow(bool showing = false);
    // Shows the window and brings it to the front.
    void showWindows();
    VeltranoZuMainEditorWindow* window() const;
    CocoaMainEditorWindow* mainEditorWindow() const { return m_mainWindow; }
    // False while a widget kind of the editor's layout has no Qt half and configuring failed.
    bool isEditorConfigured() const { return m_editorConfigured; }

    std::string displayName() const;
    std::string windowTitleForDocumentDisplayName() const;

    // The package the document stands for: the save location, else the temporary package, else the
    // recovered package, else the opened path; empty when there is none.
    std::string getCurrentDocPath() const;
    std::string const& filePath() const { return m_filePath; }
    void setPath(std::string const& path) { m_filePath = path; }
    std::string const& fileType() const { return m_fileType; }

    ProjectPtr project() const { return m_projectHolder.value(); }
    ValueHolder<ProjectPtr>& projectHolder() { return m_projectHolder; }
    // The document whose window shows the project; null for a project that never had a window.
    static EditorDocument* editorDocumentForProject(std::weak_ptr<ZuMediaLib::ZuProject> const& project);

    // The number of untitled documents made in this run.
    static unsigned docCount() { return s_docCount; }

    std::string currentSavePath;
    std::string projectTempPath;
    std::string recoveredProjectPath;
    bool isDocumentReadOnly = false;
    bool isDocumentTemporary = false;
    bool isRecoveredProject = false;
    bool isSaving = false;
    bool shouldSaveProjectChanges = false;
    double standaloneProject = 1.0;

    // Called when the user has closed the window; the controller lets the document go.
    std::function<void(EditorDocument*)> onWindowClosed;
    // Asked before a window with unsaved changes closes, by whatever road the close came (its close
    // button, the window manager, File > Close): false keeps the window and its changes. Unset: the
    // window closes.
    std::function<bool(EditorDocument*)> onCloseAsked;
    // Closes the window without the question: the caller has dealt with the unsaved changes (the
    // quit's questions, a script's choice).
    void closeWindowWithChangesDealtWith();
    // Whether the window's close has begun with its unsaved changes dealt with (asked about, or none).
    bool isCloseAnswered() const { return m_closeAnswered; }
    // Runs `closed` once the window has closed, its project gone from the scripting bus with it (the
    // document itself is let go a few turns later), or once the document went without its window
    // closing; at once when the window has closed already.
    void whenClosed(std::function<void()> closed);
    // Whether the question about unsaved changes is on the screen for this document.
    bool isAskingToClose() const { return m_askingToClose; }
    // A call of the document that runs an event loop of its own is on the stack: a save (its copies,
    // its questions, its error box) or the Save As panel. A close accepted meanwhile ends the
    // document's questions as their Cancel does and closes the window once the call is over; the
    // document is let go only after that.
    bool isBusy() const { return m_busy > 0; }
    // The modal dialogs on the window that were up when a close of it was accepted, those still
    // alive: the call that showed one may still hold it after its answer has hidden it.
    std::vector<QPointer<QWidget const>> const& dialogsUpAtClose() const { return m_dialogsUpAtClose; }
    // Called when the window is made, before the editor is laid out in it.
    std::function<void(EditorDocument*)> onWindowMade;

    // --- the package's media files ---
    // The package's media file list; null when it could not be read (the document works without).
    ProjectFileList* projectFileList() const { return m_projectFileList.get(); }
    // The names of the media files that were missing when the project was read, until reported.
    std::vector<std::string> const& badFileList() const { return m_badFileList; }
    // Shows the missing files on the window, once; called half a second after reading.
    void reportBadFileList();
    // A source's file came back, went away, was replaced or renamed (false, logged, on an error).
    bool onlineSource(std::shared_ptr<VtMediaLib::Source const> const& source);
    bool offlineSource(std::shared_ptr<VtMediaLib::Source const> const& source);
    bool updateSource(std::shared_ptr<VtMediaLib::Source const> const& source, std::string const& oldPath,
                      std::string const& newPath);
    bool renameSource(std::shared_ptr<VtMediaLib::Source const> const& source, std::string const& oldPath,
                      std::string const& newPath);
    // Media whose files went while the window stayed open go offline before an undo or redo brings
    // back clips of them (those clips would fail to open their files); the missing-files sheet names
    // them once the history has changed.
    void takeMediaWithGoneFilesOffline();
    // The same for an undo or redo from an editor's own undo manager (the canvas text editor's, the
    // caption editor's), which go to the project's history directly; nothing when no document shows
    // the project.
    static void
    takeMediaWithGoneFilesOfflineBeforeUndoRedo(std::shared_ptr<VtMediaLib::Project> const& project);
    // --- end the package's media files ---
    // --- saving ---
    // File > Save: a document without a place (untitled, recovered) asks for one first. True when
    // the project was saved.
    bool saveDocument();
    // File > Save As: asks for a place with the standalone check box.
    bool saveDocumentAs();
    // A script's saves: nothing shows, and a save that cannot go ahead or fails answers false with
    // the error and its reason. In place, or as Save As into the package at the path with the
    // project's own standalone choice; `replacing` lets it write over a package whose document
    // changed on disk since it was read or saved.
    bool saveDocumentQuietly(DocumentError* error);
    bool saveDocumentAs(std::string const& path, bool replacing, DocumentError* error);
    // The other open document that stands for the package, null when none does: a save never writes
    // over a package another window shows.
    EditorDocument* otherDocumentAt(std::string const& packagePath) const;
    // Whether the package's project document is no longer the one this document read or last wrote
    // there (another editor saved it); false for any other package.
    bool savedDocumentChangedOnDisk(std::string const& packagePath) const;
    // The save into the package at the path, in stages: the temporary package moved into place, the
    // view settings, outside media copied in (a progress sheet on the window), the project document
    // written and verified. On failure the previous document and location stay; a package that
    // already held a document gets the "Revert"/"Continue" question. `saveAs` makes the package's
    // skeleton first.
    bool writeSafelyToURL(std::string const& path, bool saveAs, DocumentError* error);
    // Writes the project document ("~project.xml" when autosaving) into the package: 0, -20, or 237
    // for a document that did not read back (then in the OSStatus domain through `error`).
    int writeOutXMLWithPath(std::string const& packagePath, bool autoSaving, bool shouldVerify,
                            DocumentError* error);
    // After a source was relinked: "project.xml" of the save location rewritten and verified; 0
    // without a save location.
    int writeOutProjXMLForSourcePathChanges();
    // Goes back to the package's saved document: the document closes and opens again from the path.
    // A type other than ours fails with the OSStatus-domain error -19.
    bool revertToContentsOfURL(std::string const& path, std::string const& type, DocumentError* error);
    void handleRevertWithPath(std::string const& path);
    // Unsaved changes since the last save.
    bool isDocumentEdited() const;
    // An export or a share of the project runs: the window's, or a script's.
    bool isExporting() const;
    // The moment the last save ended, and whether it succeeded; the window's title and edited mark
    // follow it.
    std::function<void(EditorDocument*, bool saved)> onSaveEnded;
    // Runs the save panel set up for this document and answers the chosen path, none when
    // cancelled; tests answer it themselves. Unset: the panel is shown.
    std::function<std::optional<std::string>(CocoaSaveDialog& panel)> runSavePanel;
    // The free bytes where a save goes; none when unknown (then there is room). Unset: the file
    // system's own answer. Tests give the small numbers no real disk has.
    std::function<std::optional<std::uint64_t>(std::string const& folder)> freeBytesAt;
    // The progress sheet of the running save; null outside a save.
    SaveProgressSheet* saveProgressSheet() const { return m_saveProgressSheet.get(); }
    // The sheet of the last save that went through while it still shows, emptied, for a moment after
    // the save; null otherwise.
    SaveProgressSheet* endingSaveProgressSheet() const;

    // --- save panel ---
    // A Save As panel starts in "~/Documents" when the panels last showed a folder inside a project or
    // recording bundle, or for a recovered project; empty: where the panels were last.
    std::string savePanelStartFolder(std::string const& lastFolder) const;
    // True when the path or one of its parent folders has an extension containing the text.
    static bool containsExtension(std::string const& extension, std::string const& path);
    // For a read-only document: its own name turns into a unique one, its own package is refused.
    std::string panelUserEnteredFilename(std::string const& enteredName) const;
    bool panelIsValidFilename(std::string const& path) const;
    // A package another window shows is refused, naming that window, on a box over the panel.
    bool panelIsNotOpenElsewhere(std::string const& path);
    // "<path without extension> <n>.<extension>" for the first n from 2 on at which nothing exists.
    static std::string generateUniqueProjectNameFromProjectName(std::string const& packagePath);

    // The window's Undo and Redo, through the project's history; made with the window. Its entries
    // start after the commands that built the project as it was read.
    VeltranoZuUndoManager* undoManager() const { return m_undoManager.get(); }

    // --- view settings ---
    void initDocPrefs();
    EditorDocPrefs* docPrefs() const { return m_docPrefs.get(); }
    // The window frame and the editor's view data into the settings (not to disk).
    void updateDocPrefs();
    // The settings and the standalone choice into the save location's "docPrefs"; a project without a
    // save location yet keeps them in memory.
    void writeDocPrefs();
    // The standalone choice as the save panel's check box shows it.
    double standaloneDocProjForSheet = 1.0;

    // --- autosave ---
    // Writes "~project.xml" into the document's package on a thread of its own and, once written,
    // lists the package for start-up recovery; nothing for a read-only, saving or unchanged document,
    // or while the last autosave still writes.
    void autoSaveZuProject();
    // Waits for an autosave still being written and lists its package; saves, clean-ups and the
    // document's end do it first.
    void finishAutosave();
    // Drops the document's autosave data and temporary folders: after a save, at release and quit.
    void cleanupTempAndAutoSaveData();
    // Deletes a recovered project's temporary package that was not saved elsewhere.
    void cleanupRecoveredProjectPath();
    static void removePathFromTrackedAutoSaves(std::string const& packagePath);
    static void removeAutoSaveProjectFile(std::string const& packagePath);

    // --- accessors of the menus and the scripting layer ---
    // File > Revert: unsaved changes of a document that has a package of its own.
    bool validateRevertToSaved() const;
    // Whether nothing of the timeline ends after tick 0.
    bool isTimelineEmpty() const;
    // The playhead in ticks as the scripting layer sees it; a new time is truncated to whole ticks and
    // kept within the timeline.
    float playheadTime() const;
    void setPlayheadTime(float ticks);

    // The project as scripts reach it on the bus; made with the window, let go when the document goes.
    std::shared_ptr<AppleScriptProject> scriptingProject() const { return m_scriptingProject; }

    // --- the platform views' project object and the window's end ---
    // The project's object for the platform views; null without a project.
    std::shared_ptr<VeltranoProject> veltranoProject() const;
    // The window went: playback stops, an untitled window's frame becomes the next untitled one's, the
    // view settings go into the package, a recovered copy that was not saved elsewhere is dropped, and
    // scripts no longer find the project.
    void windowWillClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorDocument();

    void setProject(ProjectPtr project);
    void initProjectTempPath();
    void createNewProject();
    void registerProjectObservers();
    bool copyTempPackageToDest();
    void createZuProjAtCurSavePath();
    void removeInternalFilesNoLongerInProject();
    // The temporary files of saves that were killed before they ended, in the package and its media.
    static void removeLeftoverTemporaries(std::string const& packagePath);
    void restoreProjectAfterFailedSave(std::string const& previousPath, double previousStandalone);
    bool checkNotEnoughDiskSpaceAndReportError(std::uint64_t copySize);
    static bool deleteFolderAtPathIfSafe(std::string const& path);
    void endSaveProgressSheet();
    // Ends the sheet of the running save; with `reset` (the copies are done) it shows "0.0" and an
    // empty bar and goes a moment later, without holding the window; otherwise the save's failure
    // code is logged and the sheet goes at once.
    void endSaveProgressSheetShouldReset(bool reset, int fileErr);
    void savePanelChoices(CocoaSaveDialog& panel, bool saveAs);
    // Holds the document busy while it lives.
    struct BusyScope;
    void endBusy();
    // A question of the document as a sheet on its window; -1 (no button) once a close waits for
    // the document's call to end, and without a dialog factory.
    int askOnWindow(std::string const& title, std::string const& message, std::string const& first,
                    std::string const& second);
    // Ends the document's questions and panel as their Cancel does; a save's progress sheet goes on.
    void endQuestions();
    // Whether a save into the package may go ahead: not over another window's package, not over a
    // document changed on disk unless the user (or `replacing`) says so. Says why when not.
    bool mayWriteInto(std::string const& packagePath, bool replacing, DocumentError* error);
    // Notes the package's project document as this document read or wrote it.
    void stampSavedDocument(std::string const& packagePath);
    void modeUpdate();
    void setWindowFrame();
    QString windowFrameText() const;
    void reportWindowSize();

    static unsigned s_docCount;

    QPointer<QMainWindow> m_window;
    // Owned by the window.
    QPointer<WorkAreaFitter> m_workAreaFitter;
    std::unique_ptr<BackingStoreWarmer> m_backingStoreWarmer;
    CocoaMainEditorWindow* m_mainWindow = nullptr;
    bool m_editorConfigured = false;
    bool m_windowClosed = false;
    // The unsaved changes were answered for (or there were none) once the window began to close: a
    // close the window itself put off (its preview still rendering) does not ask again.
    bool m_closeAnswered = false;
    bool m_askingToClose = false;
    int m_busy = 0;
    // A close came while the document was busy: the window closes once it is not.
    bool m_closeWhenIdle = false;
    // The running save shows nothing (a script's): its failure goes back through its error.
    bool m_quietSave = false;
    // The running quiet save may write over a document changed on disk.
    bool m_replacingChanged = false;
    // The project document of the package as this document last read or wrote it: the file's
    // device, inode, size and modification time.
    struct DocumentStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(DocumentStamp const&) const = default;
    };
    static std::optional<DocumentStamp> documentStampAt(std::string const& packagePath);
    std::string m_stampedPackage;
    std::optional<DocumentStamp> m_documentStamp;
    std::vector<std::function<void()>> m_whenClosed;
    std::vector<QPointer<QWidget const>> m_dialogsUpAtClose;
    // The window's own size limits while the canvas-resizing mode holds its size.
    std::optional<std::pair<QSize, QSize>> m_sizeLimits;
    // Tells the document when the editor enters or leaves the canvas-resizing mode.
    std::unique_ptr<VtMediaLib::Observer> m_modeObserver;
    bool m_needToCreateProject = true;
    // The project was read from the package's autosave: it opens as changes not yet saved.
    bool m_readsAutosave = false;
    ValueHolder<ProjectPtr> m_projectHolder;
    std::vector<std::unique_ptr<ProjectObserver>> m_projectObservers;
    std::string m_filePath;
    std::string m_fileType;
    std::vector<std::string> m_badFileList;
    // --- the package's media files ---
    void initProjFileList();
    std::unique_ptr<ProjectFileList> m_projectFileList;
    std::unique_ptr<MissingFileDocument> m_missingFileDocument;
    // --- end the package's media files ---
    std::unique_ptr<EditorDocPrefs> m_docPrefs;
    std::unique_ptr<VeltranoZuUndoManager> m_undoManager;
    std::unique_ptr<SaveProgressSheet> m_saveProgressSheet;
    // The sheet of the last save that went through, kept until the next save or the document's end;
    // it hides itself when its moment is over.
    std::unique_ptr<SaveProgressSheet> m_endingSaveProgressSheet;
    // Set while a Save As panel is open: the first save of an untitled project is a plain save.
    bool m_saveAs = false;
    // Recording bundles moved into the package by the running save: a failed save moves them back.
    std::vector<std::pair<std::string, std::string>> m_movedBundles;
    std::uint64_t m_copySize = 0;
    std::uint64_t m_lastFileTotal = 0;
    std::uint64_t m_bytesDone = 0;
    std::unique_ptr<VtMediaLib::Observer> m_autosaveObserver;
    std::unique_ptr<AutosaveWriter> m_autosaveWriter;
    std::shared_ptr<AppleScriptProject> m_scriptingProject;
};

} // namespace VtEditor

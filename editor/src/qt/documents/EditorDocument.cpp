#include "editor/qt/documents/EditorDocument.h"

#include "actionlib/TextBoxToTextCalloutConverter.h"
#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/qt/application/OpenTrace.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/application/VeltranoZuSingleInstance.h"
#include "editor/qt/dialogs/CocoaFileDialogs.h"
#include "editor/qt/documents/BackingStoreWarmer.h"
#include "editor/qt/documents/DocumentReadThread.h"
#include "editor/qt/documents/PromisedFileHandler.h"
#include "editor/qt/documents/SaveProgressSheet.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/documents/WaveformReaderCollectionRegistrar.h"
#include "editor/qt/documents/WorkAreaFitter.h"
#include "editor/qt/mediabin/RenameMediaMultiCommand.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaChoiceDialog.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/project/AppPackage.h"
#include "editor/core/project/AutosaveWriter.h"
#include "editor/core/project/EditorDocPrefs.h"
#include "editor/core/project/MediaCopyStage.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "editor/core/project/OpenedRecording.h"
#include "editor/core/project/PackageFiles.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/project/ProjectReadAhead.h"
#include "editor/core/project/SourceRelinker.h"
#include "editor/core/project/TrackAutoSavedDocuments.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/documents/MissingFileDialogs.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/parser/Parser.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/movie/MoviesOpenedAhead.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>

namespace VtEditor {

namespace fs = std::filesystem;

unsigned EditorDocument::s_docCount = 0;

struct EditorDocument::BusyScope {
    explicit BusyScope(EditorDocument& document) : m_document(document) { ++m_document.m_busy; }
    ~BusyScope() { m_document.endBusy(); }
    BusyScope(BusyScope const&) = delete;
    BusyScope& operator=(BusyScope const&) = delete;

private:
    EditorDocument& m_document;
};

namespace {

// The smallest project window at which every control of the toolbar and the transport bar shows.
constexpr int kMinimumWindowWidth = 800;
constexpr int kMinimumWindowHeight = 600;

using ProjectTable = std::map<std::weak_ptr<ZuMediaLib::ZuProject>, EditorDocument*,
                              std::owner_less<std::weak_ptr<ZuMediaLib::ZuProject>>>;

// The documents of the projects that have a window, by project; the keys keep no project alive.
ProjectTable& editorDocumentsForProjects() {
    static ProjectTable table;
    return table;
}

std::string documentText(std::string const& key) {
    return Localizer::localizeString(key, "EditorDocument");
}

// Fills the first "%@" of a string-table text.
std::string withName(std::string const& format, std::string const& name) {
    std::string::size_type const at = format.find("%@");
    return at == std::string::npos ? format : format.substr(0, at) + name + format.substr(at + 2);
}

// Why a path that opened no package is no project, in words about what the user chose: a plain
// file, a folder without a project document, or nothing at all.
std::string notAProjectReason(std::string const& path) {
    std::string const name = fs::path(path).filename().string();
    std::error_code error;
    fs::file_status const status = fs::status(path, error);
    if (!fs::exists(status))
        return withName(
            documentText("There is no \u201c%@\u201d: it may have been moved, renamed or deleted."), name);
    if (!fs::is_directory(status))
        return withName(documentText("\u201c%@\u201d is not a Veltrano project. A project is a package whose "
                                     "name ends in .vlproj."),
                        name);
    return withName(documentText("\u201c%@\u201d is not a Veltrano project: the folder holds no project "
                                 "document."),
                    name);
}

// The package folder's own name, as the user sees it in a file manager.
std::string packageName(std::string const& packagePath) {
    return fs::path(packagePath).lexically_normal().filename().string().empty()
               ? fs::path(packagePath).lexically_normal().parent_path().filename().string()
               : fs::path(packagePath).lexically_normal().filename().string();
}

int askChoice(std::string const& title, std::string const& message, std::string const& first,
              std::string const& second) {
    AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
    AbstractWidgetFactory* widgets = factory ? factory->widgetFactory() : nullptr;
    if (!widgets) {
        VtLog::warn("No dialog to ask: ", title);
        return -1;
    }
    std::unique_ptr<ChoiceDialog> dialog(widgets->createChoiceDialog());
    return dialog ? dialog->choose(title, message, first, second, std::string()) : -1;
}

// The canvas size of a new project: the application's canvas preference. Without a recording region
// to take a share of (no recorder window yet) the preference answers nothing; then half the first
// screen, the share a full-screen recording gets by default.
std::pair<float, float> newProjectCanvasSize() {
    VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
    double const width = prefs.canvasPrefsWidth();
    double const height = prefs.canvasPrefsHeight();
    if (width > 0 && height > 0)
        return {float(width), float(height)};
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {640.0f, 360.0f};
    QSizeF const size = QSizeF(screen->size()) * screen->devicePixelRatio();
    return {float(size.width()) * 0.5f, float(size.height()) * 0.5f};
}

// Calls a function at every notification of what it observes.
class ObserverRelay : public VtMediaLib::Observer {
public:
    explicit ObserverRelay(std::function<void()> function) : m_function(std::move(function)) {}
    void observerUpdate() override { m_function(); }

private:
    std::function<void()> m_function;
};

// The document as its missing-file handler sees it.
class DocumentMissingFiles : public MissingFileDocument {
public:
    explicit DocumentMissingFiles(EditorDocument& document) : m_document(document) {}
    ProjectFileList* projectFileList() override { return m_document.projectFileList(); }
    void setShouldSaveProjectChanges(bool shouldSave) override {
        m_document.shouldSaveProjectChanges = shouldSave;
    }

private:
    EditorDocument& m_document;
};

} // namespace

// Closing the Qt window closes the document. The window may keep itself open a while (its preview
// still rendering), so the document looks once the close event is over whether the window went.
// While the canvas is being resized the window neither closes (a beep) nor changes its size. Every
// close asks about unsaved changes first, whichever road it came by; a Cancel keeps the window.
bool EditorDocument::eventFilter(QObject* watched, QEvent* event) {
    // A window going to the dock stops playing.
    if (event->type() == QEvent::WindowStateChange && watched == static_cast<QObject*>(m_window.data()) &&
        m_window->isMinimized() && m_mainWindow && m_editorConfigured)
        m_mainWindow->stopPlayback();
    if (event->type() == QEvent::Close && watched == static_cast<QObject*>(m_window.data())) {
        if (m_mainWindow && m_editorConfigured && m_mainWindow->canvasMode()) {
            QApplication::beep();
            event->ignore();
            return true;
        }
        // A second close while the question shows (the close button pressed again) waits for it.
        if (m_askingToClose) {
            event->ignore();
            return true;
        }
        if (!m_closeAnswered) {
            if (m_mainWindow && m_editorConfigured)
                m_mainWindow->stopPlayback();
            bool keep = false;
            if (onCloseAsked) {
                QPointer<EditorDocument> const alive(this);
                m_askingToClose = true;
                auto const asked = onCloseAsked;
                keep = !asked(this);
                if (!alive)
                    return true;
                m_askingToClose = false;
            }
            if (keep) {
                event->ignore();
                return true;
            }
            m_closeAnswered = true;
        }
        // A save of the document is on the stack (its copies, a question, its error box): the
        // window and the document stay until it is over, its questions going as their Cancel does,
        // and then the window closes.
        if (m_busy > 0) {
            m_closeWhenIdle = true;
            endQuestions();
            event->ignore();
            return true;
        }
        // Noted now: the document is let go some turns later, when an answer may already have hidden
        // a dialog whose call still holds it. So is a close the window puts off until its preview has
        // stopped rendering: that close's own event comes later still. A modal dialog may run its own
        // loop; the others delete themselves on close.
        for (QWidget* const top : QApplication::topLevelWidgets())
            if (top != m_window && top->isVisible() && top->isModal() &&
                std::find(m_dialogsUpAtClose.begin(), m_dialogsUpAtClose.end(), top) ==
                    m_dialogsUpAtClose.end())
                for (QObject const* held = top->parent(); held; held = held->parent())
                    if (held == m_window) {
                        m_dialogsUpAtClose.emplace_back(top);
                        break;
                    }
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_window && !m_window->isVisible() && !m_windowClosed) {
                    m_windowClosed = true;
                    windowWillClose();
                    for (auto const& closed : std::exchange(m_whenClosed, {}))
                        closed();
                    if (onWindowClosed) {
                        auto const handler = onWindowClosed;
                        handler(this);
                    }
                }
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void EditorDocument::endBusy() {
    if (--m_busy > 0 || !m_closeWhenIdle)
        return;
    // The close goes on once the call that held the document has returned to the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_closeWhenIdle || m_busy > 0)
                return;
            m_closeWhenIdle = false;
            if (m_window)
                m_window->close();
        },
        Qt::QueuedConnection);
}

void EditorDocument::endQuestions() {
    if (!m_window)
        return;
    for (QWidget* const top : QApplication::topLevelWidgets()) {
        auto* const dialog = qobject_cast<QDialog*>(top);
        if (!dialog || !dialog->isVisible() || !dialog->isModal() ||
            dialog->objectName() == QLatin1String(SaveProgressSheet::objectName))
            continue;
        for (QObject const* held = dialog->parent(); held; held = held->parent())
            if (held == m_window) {
                dialog->reject();
                break;
            }
    }
}

int EditorDocument::askOnWindow(std::string const& title, std::string const& message,
                                std::string const& first, std::string const& second) {
    // A close waits for the running call: it asks nothing more.
    if (m_closeWhenIdle)
        return -1;
    AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
    if (!factory || !factory->widgetFactory()) {
        VtLog::warn("No dialog to ask: ", title);
        return -1;
    }
    CocoaChoiceDialog dialog;
    dialog.window = m_window.data();
    return dialog.choose(title, message, first, second, std::string());
}

void EditorDocument::closeWindowWithChangesDealtWith() {
    m_closeAnswered = true;
    if (m_window)
        m_window->close();
}

void EditorDocument::whenClosed(std::function<void()> closed) {
    if (m_windowClosed)
        closed();
    else
        m_whenClosed.push_back(std::move(closed));
}

void EditorDocument::windowWillClose() {
    // The last save's sheet goes with the window it lies on.
    m_endingSaveProgressSheet.reset();
    if (m_mainWindow && m_editorConfigured) {
        m_mainWindow->disconnectPlayhead();
        m_mainWindow->stopPlayback();
    }
    // The next untitled window opens where this one was left.
    if (isDocumentTemporary && m_window)
        VeltranoZuPrefs::sharedPrefs().setUntitledWinSizPos(windowFrameText());
    writeDocPrefs();
    cleanupRecoveredProjectPath();
    if (ProjectPtr const current = project())
        VeltranoProject::projectWindowWillClose(current);
    // A closed project is gone for scripts at once, as its window is, though the document is let go
    // only once the dialogs that were up on its window have ended.
    if (m_scriptingProject)
        m_scriptingProject->setDocument(nullptr);
    m_scriptingProject.reset();
}

bool EditorDocument::validateRevertToSaved() const {
    return isDocumentEdited() && !isDocumentTemporary && !m_filePath.empty();
}

bool EditorDocument::isTimelineEmpty() const {
    ProjectPtr const current = project();
    return !current || !current->timeline() || current->timeline()->endTime() <= 0;
}

float EditorDocument::playheadTime() const {
    return m_mainWindow ? float(m_mainWindow->playheadTime()) : 0.0f;
}

void EditorDocument::setPlayheadTime(float ticks) {
    if (m_mainWindow)
        m_mainWindow->setPlayheadTime(static_cast<long long>(ticks));
}

std::shared_ptr<VeltranoProject> EditorDocument::veltranoProject() const {
    ProjectPtr const current = project();
    return current ? VeltranoProject::veltranoProjectForProject(current) : nullptr;
}

std::string EditorDocument::ourEditorDocumentTypeName() {
    return "Veltrano:mac Project";
}

EditorDocument::EditorDocument()
    : m_missingFileDocument(std::make_unique<DocumentMissingFiles>(*this)),
      m_autosaveWriter(std::make_unique<AutosaveWriter>()) {
    m_fileType = ourEditorDocumentTypeName();
    registerProjectObservers();
    // Quitting drops the autosave data and temporary folders as closing does.
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, this,
                         [this] { cleanupTempAndAutoSaveData(); });
}

EditorDocument::~EditorDocument() {
    // The sheets go before the window they lie on.
    m_endingSaveProgressSheet.reset();
    m_saveProgressSheet.reset();
    // Scripts lose the project first: nothing reaches it while it goes.
    if (m_scriptingProject)
        m_scriptingProject->setDocument(nullptr);
    m_scriptingProject.reset();
    for (auto const& closed : std::exchange(m_whenClosed, {}))
        closed();
    if (m_mainWindow && m_modeObserver && m_mainWindow->canvasResizingMode())
        m_mainWindow->canvasResizingMode()->detach(m_modeObserver.get());
    m_modeObserver.reset();
    cleanupTempAndAutoSaveData();
    if (m_mainWindow) {
        Widget::deleteWidget(m_mainWindow);
        m_mainWindow = nullptr;
    }
    if (ProjectPtr const current = project())
        editorDocumentsForProjects().erase(current);
    setProject(nullptr);
    m_autosaveObserver.reset();
    for (auto const& observer : m_projectObservers)
        m_projectHolder.removeObserver(observer.get());
    m_projectObservers.clear();
    if (QMainWindow* window = m_window.data()) {
        // The window's own teardown sends events; none of them is the user's closing any more.
        window->removeEventFilter(this);
        delete window;
    }
}

std::unique_ptr<EditorDocument> EditorDocument::initWithType(std::string const& type, DocumentError*) {
    std::unique_ptr<EditorDocument> document(new EditorDocument());
    document->m_fileType = type;
    document->isDocumentTemporary = true;
    document->initProjectTempPath();
    document->initProjFileList();
    document->initDocPrefs();
    return document;
}

void EditorDocument::initProjectTempPath() {
    if (!projectTempPath.empty())
        return;
    ++s_docCount;
    AppPackage package;
    package.initTempDocPackageWithDocCount(s_docCount);
    projectTempPath = package.lastTempDocumentPackagePath();
}

std::unique_ptr<EditorDocument> EditorDocument::initWithContentsOfURL(std::string const& packagePath,
                                                                      std::string const& type,
                                                                      DocumentError* error) {
    std::unique_ptr<EditorDocument> document(new EditorDocument());
    document->shouldSaveProjectChanges = false;
    document->m_filePath = fs::absolute(packagePath).lexically_normal().string();
    if (!document->m_filePath.empty() && document->m_filePath.back() == '/')
        document->m_filePath.pop_back();
    document->m_fileType = type;
    document->initProjFileList();

    std::ifstream probe(fs::path(document->m_filePath) / AppPackage::projectFileName, std::ios::binary);
    if (!probe || fs::is_directory(fs::path(document->m_filePath) / AppPackage::projectFileName)) {
        VtLog::debug("initWithContentsOfURL ERROR no project.xml inside fileURL = ", document->m_filePath);
        if (error) {
            *error = DocumentError::cocoa(kPackageOpenErrorCode);
            error->reason = notAProjectReason(document->m_filePath);
        }
        return nullptr;
    }
    probe.close();
    DocumentError readError;
    if (!document->readFromData(type, &readError)) {
        VtLog::debug("initWithContentsOfURL ERROR on reading project xml for fileURL = ",
                     document->m_filePath);
        if (readError == DocumentError::cocoa(0)) {
            // Given up as the editor quits: the document goes without its package, whose autosave
            // and temporary files it would otherwise clear on its way.
            document->m_filePath.clear();
            if (error)
                *error = readError;
            return nullptr;
        }
        if (error) {
            *error = DocumentError::cocoa(kPackageOpenErrorCode);
            std::string const why =
                readError.reason.empty() ? documentText("it does not read") : readError.reason;
            error->reason = documentText("Its project document cannot be read:") + " " + why +
                            (why.back() == '.' ? "" : ".");
        }
        return nullptr;
    }
    // Read with a missing medium relinked: the package gets the new path at once.
    // Autosaved changes are not written over the saved document before the user saves them.
    if (document->shouldSaveProjectChanges && !document->m_readsAutosave)
        document->writeOutXMLWithPath(document->m_filePath, false, false, nullptr);
    document->currentSavePath = document->m_filePath;
    // What saves killed before they ended left in the package goes; the media only when the saved
    // document was read, since autosaved changes may no longer use media it still names.
    if (!document->isDocumentReadOnly) {
        removeLeftoverTemporaries(document->m_filePath);
        if (!document->m_readsAutosave)
            document->removeInternalFilesNoLongerInProject();
    }
    document->initDocPrefs();
    document->isDocumentTemporary = false;
    document->stampSavedDocument(document->m_filePath);
    OpenTrace::mark("document");
    return document;
}

bool EditorDocument::readFromData(std::string const&, DocumentError* error) {
    std::string const package = m_filePath;
    MacChangedFileHandler changedFiles;
    MacMissingFileHandler missingFiles;
    missingFiles.setEditorDoc(m_missingFileDocument.get());
    ZuMediaLib::ZuParser parser(&missingFiles, &changedFiles);
    parser.setPathPrefix(package);
    // Opening a project is no edit to undo: the commands that build it go as they run, and the
    // history starts empty, keeping the user's edits from here on.
    parser.setKeepsCommands(false);
    bool read = false;
    std::string reason;
    try {
        checkIfDocumentIsReadOnly(package);
        std::string const autoSave = (fs::path(package) / AppPackage::autoSaveFileName).string();
        VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController();
        bool const reopening = controller && controller->isDocumentBeingReopened();
        std::error_code ignored;
        if (fs::exists(autoSave, ignored) && !reopening &&
            !askUserIfTheyWantToUseAutoSaveWithAutoSavePath(autoSave))
            VtLog::error("Error using auto-saved data");

        std::string const savedPath = (fs::path(package) / AppPackage::projectFileName).string();
        // Autosaved changes the user chose to open are read in place of the saved document, which
        // stays as it is until the user saves.
        std::string const projectPath = m_readsAutosave ? autoSave : savedPath;
        // The saved document may have been read at the program's start already: the wait for that
        // read counts as reading.
        OpenTrace::mark("reading");
        ProjectPtr project = m_readsAutosave ? nullptr : ProjectReadAhead::take(package);
        bool opened = project != nullptr;
        // The file is read and parsed on a thread of its own: the windows and the bus go on meanwhile.
        // The missing-file handler reaches only this document's media list, which nothing else uses
        // before the document is kept.
        bool const abandoned = !project && DocumentReadThread::run(
                                               [&] {
                                                   std::ifstream stream(projectPath, std::ios::binary);
                                                   if (!stream) {
                                                       reason = projectPath + ": " + std::strerror(errno);
                                                       return;
                                                   }
                                                   opened = true;
                                                   project = parser.parseProject(stream);
                                                   // The canvas's render graph takes its movies
                                                   // opened here rather than on the window's thread.
                                                   if (project)
                                                       VtRenderLib::MoviesOpenedAhead::openMoviesOf(*project);
                                               },
                                               [] { return AppleScriptBus::isQuitting(); }) ==
                                               DocumentReadThread::Outcome::Abandoned;
        // The editor quits, or a quit was decided while the document was read (its questions
        // answered, the windows closing): nothing opens, and nothing of the package is touched.
        if (abandoned || AppleScriptBus::isQuitting()) {
            VtLog::info("The opening of ", package, " ended with the editor");
            VtRenderLib::MoviesOpenedAhead::dropWaiting();
            m_needToCreateProject = true;
            if (error)
                *error = DocumentError::cocoa(0);
            return false;
        }
        if (!opened) {
            VtLog::error("readFromData - couldn't open project file = ", projectPath);
        } else {
            OpenTrace::mark("read");
            if (project) {
                ZuMediaLib::TextBoxToTextCalloutConverter::convertTextBoxToTextCalloutWithProject(project);
                setProject(project);
            }
            m_needToCreateProject = false;
            displayReadOnlyError(savedPath);
            read = true;
            m_badFileList = missingFiles.badFileList();
            if (!m_badFileList.empty())
                QTimer::singleShot(500, this, [this] { reportBadFileList(); });
        }
    } catch (std::exception const& exception) {
        VtLog::error("Parser Exception = ", exception.what());
        reason = VtMediaLib::Parser::refusalReason(exception);
    } catch (...) {
        VtLog::error("UNKNOWN Parser Exception");
        reason = "an unknown error";
    }
    if (!read) {
        VtRenderLib::MoviesOpenedAhead::dropWaiting();
        if (error) {
            *error = DocumentError::osStatus(kProjectReadErrorCode);
            error->reason = reason;
        }
        m_needToCreateProject = true;
        return false;
    }
    return true;
}

int EditorDocument::verifyXMLPath(std::string const& documentPath, std::string const& packagePath) {
    return ProjectDocumentFile::verifyXMLPath(documentPath, packagePath);
}

bool& EditorDocument::takesAutosavesWithoutAsking() {
    static bool takes = false;
    return takes;
}

bool EditorDocument::askUserIfTheyWantToUseAutoSaveWithAutoSavePath(std::string const& autoSavePath) {
    std::string const package = m_filePath;
    std::error_code error;
    if (verifyXMLPath(autoSavePath, package) != 0) {
        // The changes cannot be opened, yet they are the user's: the file stays for a later reader.
        VtLog::error("The autosaved changes in ", autoSavePath, " do not read back; they stay there");
        return true;
    }
    if (takesAutosavesWithoutAsking()) {
        m_readsAutosave = true;
        return true;
    }
    std::string const name = packageName(package);
    int const answer =
        askChoice(withName(documentText("%@ - Autosave Changes"), name),
                  withName(Localizer::localizeString(
                               "Veltrano found unsaved changes to %@.  Do you want to open the changes?",
                               "Preferences"),
                           name),
                  Localizer::localizeString("Yes", ""), Localizer::localizeString("No", ""));
    if (answer == 0) {
        // The changes open as unsaved ones: the saved document is replaced only when the user saves
        // them, and the autosave stays until then, so that neither version is lost before the user
        // has decided.
        m_readsAutosave = true;
        return true;
    }
    fs::remove(autoSavePath, error);
    return true;
}

void EditorDocument::checkIfDocumentIsReadOnly(std::string const& packagePath) {
    fs::path const probe = fs::path(packagePath) / AppPackage::writableTestFileName;
    std::ofstream stream(probe, std::ios::trunc);
    if (stream.is_open()) {
        stream.close();
        isDocumentReadOnly = false;
        std::error_code ignored;
        fs::remove(probe, ignored);
    } else {
        isDocumentReadOnly = true;
    }
}

void EditorDocument::displayReadOnlyError(std::string const& projectPath) {
    if (!isDocumentReadOnly)
        return;
    std::string const name = fs::path(projectPath).parent_path().filename().string();
    askChoice(
        withName(documentText("'%@' is read-only."), name),
        documentText("To save changes, save the project to a new location or save as a different project "
                     "name.\n\nNote: Autosave is disabled for read-only projects.\n"),
        Localizer::localizeString("Continue", ""), std::string());
}

void EditorDocument::markDocAsRecovered() {
    isRecoveredProject = true;
    recoveredProjectPath = getCurrentDocPath();
    m_filePath.clear();
    if (m_window)
        m_window->setWindowFilePath(QString::fromStdString(recoveredProjectPath));
    if (m_mainWindow)
        m_mainWindow->markOpenedWithUnsavedChanges();
    // Scripts hear that the project has unsaved changes, as the title shows.
    if (m_scriptingProject)
        m_scriptingProject->documentSaved();
}

std::string EditorDocument::getCurrentDocPath() const {
    for (std::string const* path : {&currentSavePath, &projectTempPath, &recoveredProjectPath, &m_filePath})
        if (!path->empty())
            return *path;
    return {};
}

std::string EditorDocument::displayName() const {
    std::string const path = getCurrentDocPath();
    if (path.empty())
        return documentText("Untitled");
    return fs::path(packageName(path)).stem().string();
}

std::string EditorDocument::windowTitleForDocumentDisplayName() const {
    if (isDocumentReadOnly)
        return displayName() + " " + documentText(" (Read-Only)");
    return displayName();
}

void EditorDocument::setProject(ProjectPtr project) {
    m_projectHolder.setValue(std::move(project));
}

EditorDocument*
EditorDocument::editorDocumentForProject(std::weak_ptr<ZuMediaLib::ZuProject> const& project) {
    ProjectTable& table = editorDocumentsForProjects();
    auto const found = table.find(project);
    return found == table.end() ? nullptr : found->second;
}

void EditorDocument::createNewProject() {
    auto const [width, height] = newProjectCanvasSize();
    setProject(OpenedRecording::newProject(Size(width, height)));
    m_needToCreateProject = false;
}

VeltranoZuMainEditorWindow* EditorDocument::window() const {
    return static_cast<VeltranoZuMainEditorWindow*>(m_window.data());
}

void EditorDocument::setUpWindow(bool showing) {
    if (m_needToCreateProject)
        createNewProject();
    if (m_window)
        return;
    auto* window = new VeltranoZuMainEditorWindow();
    m_window = window;
    window->setObjectName("EditorDocumentWindow");
    window->installEventFilter(this);
    m_workAreaFitter = new WorkAreaFitter(window);
    // Below this size the transport bar's controls run into one another; a screen smaller still
    // gets a window that fits it with the window manager's frame.
    m_workAreaFitter->setLeastSize(QSize(kMinimumWindowWidth, kMinimumWindowHeight));
    // "[*]" marks where the window shows unsaved changes.
    window->setWindowTitle(QString::fromStdString(windowTitleForDocumentDisplayName()) + "[*]");
    // File > Save and Save As; the application's menus reach the same actions by their names.
    auto* save = new QAction(QString::fromStdString(Localizer::localizeString("Save", "")), window);
    save->setObjectName("saveDocument");
    save->setShortcut(QKeySequence::Save);
    QObject::connect(save, &QAction::triggered, this, [this] { saveDocument(); });
    window->addAction(save);
    auto* saveAs = new QAction(QString::fromStdString(Localizer::localizeString("Save As…", "")), window);
    saveAs->setObjectName("saveDocumentAs");
    saveAs->setShortcut(QKeySequence::SaveAs);
    QObject::connect(saveAs, &QAction::triggered, this, [this] { saveDocumentAs(); });
    window->addAction(saveAs);
    // Undo and Redo of the window go to the project's history.
    if (ProjectPtr const current = project()) {
        // Clips an undo or redo takes off their tracks leave the selection with the document's menu
        // actions; until then nothing more happens after either.
        m_undoManager = std::make_unique<VeltranoZuUndoManager>(current, std::function<void()>());
        m_undoManager->setBeforeUndoRedo([this] {
            // Playback ends before the undo takes the project's lock: the sound output, stopped,
            // waits for its thread, which may be waiting to read the project.
            if (m_mainWindow)
                m_mainWindow->stopPlayback();
            takeMediaWithGoneFilesOffline();
        });
        auto* undo = new QAction(QString::fromStdString(VeltranoZuUndoManager::undoMenuItemTitle()), window);
        undo->setObjectName("undo");
        undo->setShortcut(QKeySequence::Undo);
        QObject::connect(undo, &QAction::triggered, this, [this] { m_undoManager->undo(); });
        window->addAction(undo);
        auto* redo = new QAction(QString::fromStdString(VeltranoZuUndoManager::redoMenuItemTitle()), window);
        redo->setObjectName("redo");
        redo->setShortcut(QKeySequence::Redo);
        QObject::connect(redo, &QAction::triggered, this, [this] { m_undoManager->redo(); });
        window->addAction(redo);
    }
    ProjectPtr const current = project();
    if (!current)
        return;
    editorDocumentsForProjects()[current] = this;
    // The window takes its frame first and the editor is laid out for it: a canvas fitted to a
    // smaller first layout would stay at that scale in the zoomed window.
    setWindowFrame();
    if (onWindowMade)
        onWindowMade(this);
    if (showing) {
        if (!m_backingStoreWarmer)
            m_backingStoreWarmer = std::make_unique<BackingStoreWarmer>();
        m_backingStoreWarmer->warm(*window);
    }
    m_mainWindow = new CocoaMainEditorWindow(window);
    // Reads that came for the main thread while the window is built are answered between its parts;
    // the project is on the bus only once its window is built (below).
    VeltranoZuSingleInstance::answerWaitingReads();
    m_mainWindow->setBetweenBuildParts([] { VeltranoZuSingleInstance::answerWaitingReads(); });
    OpenTrace::mark("configuring");
    try {
        m_mainWindow->configure(current);
        m_editorConfigured = true;
        if (m_readsAutosave)
            m_mainWindow->markOpenedWithUnsavedChanges();
    } catch (std::logic_error const& notBuilt) {
        // A widget kind of the window's layout without its Qt half: the window opens without it.
        VtLog::warn("The project window cannot show its editor yet: ", notBuilt.what());
    }
    if (m_editorConfigured && m_mainWindow->canvasResizingMode()) {
        m_modeObserver = std::make_unique<ObserverRelay>([this] { modeUpdate(); });
        m_mainWindow->canvasResizingMode()->attach(m_modeObserver.get());
    }
    // The view as the package's settings left it, over the layout the frame gave.
    if (m_editorConfigured && m_docPrefs && m_docPrefs->docPrefsDictionary() &&
        m_docPrefs->docPrefsDictionary()->size() > 1)
        m_mainWindow->setEditorViewData(m_docPrefs->editorViewData());
    m_mainWindow->setBetweenBuildParts({});
    OpenTrace::mark("configured");
    VeltranoZuSingleInstance::answerWaitingReads();
    m_scriptingProject = AppleScriptProject::create(current, this);
    // The canvas's graph has taken the movies opened ahead that it draws; the others close.
    VtRenderLib::MoviesOpenedAhead::dropWaiting();
}

// The frame the package's settings hold, else the one the user left an untitled window at, when the
// defaults hold one ("x y width height" first); otherwise the window is zoomed to fill the screen's
// free area. An editor already laid out hears the new size at once, as a resize.
void EditorDocument::setWindowFrame() {
    // A package's own frame first, from its view settings.
    std::string const stored = m_docPrefs ? m_docPrefs->windowFrame() : std::string();
    QStringList const parts = (stored.empty() ? VeltranoZuPrefs::sharedPrefs().untitledWinSizePos()
                                              : QString::fromStdString(stored))
                                  .split(' ', Qt::SkipEmptyParts);
    if (parts.size() >= 4) {
        bool allNumbers = true;
        int numbers[4] = {};
        for (int i = 0; i < 4; ++i) {
            bool number = false;
            numbers[i] = int(parts[i].toDouble(&number));
            allNumbers = allNumbers && number;
        }
        if (allNumbers && numbers[2] > 0 && numbers[3] > 0) {
            QRect const stored(numbers[0], numbers[1], numbers[2], numbers[3]);
            // A frame left on a bigger screen (or one no longer there) is brought onto the screen the
            // window opens on; one too big for it, or as big as its free area (a maximised window's:
            // placed under its title bar, its bottom would go below the screen), gives way to the
            // maximised window.
            QScreen const* screen = QGuiApplication::screenAt(stored.center());
            if (!screen)
                screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
            QRect const area = screen ? screen->availableGeometry() : stored;
            if (stored.width() < area.width() && stored.height() < area.height()) {
                QRect placed = stored;
                placed.moveLeft(std::clamp(stored.left(), area.left(), area.right() + 1 - stored.width()));
                placed.moveTop(std::clamp(stored.top(), area.top(), area.bottom() + 1 - stored.height()));
                // Placed by its frame, as it was kept: the window manager's title bar stays where
                // it was, on the screen.
                m_window->resize(placed.size());
                m_window->move(placed.topLeft());
                // The frame's size is known once the window manager has framed the window: then the
                // window is fitted to the free area with it.
                if (m_workAreaFitter)
                    m_workAreaFitter->fitWhenFramed();
                reportWindowSize();
                return;
            }
        }
    }
    // The size is set as well as the state, so the window fills the screen also where no window
    // manager maximises it.
    if (QScreen const* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen())
        m_window->resize(screen->availableGeometry().size());
    m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    reportWindowSize();
}

// The window's place as it is kept: the top left of its frame on the screen (the window manager's
// title bar included) and the size of its content, "x y width height ".
QString EditorDocument::windowFrameText() const {
    QPoint const origin = m_window->pos();
    QSize const size = m_window->size();
    return QString("%1 %2 %3 %4 ").arg(origin.x()).arg(origin.y()).arg(size.width()).arg(size.height());
}

// A hidden window lays its content out only when it shows: the layout runs now, and the editor's
// view takes the size it gives.
void EditorDocument::reportWindowSize() {
    if (QLayout* layout = m_window->layout())
        layout->activate();
    if (m_mainWindow && m_editorConfigured)
        m_mainWindow->view()->setFrame(m_mainWindow->view()->geometry());
}

// While the canvas is being resized nothing stays selected and nothing can be undone.
void EditorDocument::modeUpdate() {
    bool const resizing = m_mainWindow && m_mainWindow->canvasResizingMode()->value;
    if (resizing && m_mainWindow->selection())
        m_mainWindow->selection()->deselectAll();
    // The window keeps its size while the canvas is being resized. A maximised or full-screen window
    // already has the size its screen gives: fixing it would make the window manager take it out of
    // that state, so it is left as it is.
    if (m_window) {
        if (resizing && !m_sizeLimits) {
            m_sizeLimits = std::make_pair(m_window->minimumSize(), m_window->maximumSize());
            if (!(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                m_window->setFixedSize(m_window->size());
        } else if (!resizing && m_sizeLimits) {
            m_window->setMinimumSize(m_sizeLimits->first);
            m_window->setMaximumSize(m_sizeLimits->second);
            m_sizeLimits.reset();
        }
    }
    if (m_undoManager) {
        if (resizing)
            m_undoManager->disable();
        else
            m_undoManager->enable();
    }
}

void EditorDocument::showWindows() {
    if (!m_window)
        setUpWindow(true);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    OpenTrace::mark("shown");
}

// --- the package's media files ---
void EditorDocument::initProjFileList() {
    m_projectFileList = ProjectFileList::initWithEditorDocument([this] { return getCurrentDocPath(); });
    if (!m_projectFileList)
        VtLog::error("initProjFileList == NULL");
}

void EditorDocument::reportBadFileList() {
    if (m_badFileList.empty())
        return;
    CocoaSelectMissingFileUtils::reportMissingFilesWithBadFileList(m_badFileList, m_window.data());
    m_badFileList.clear();
}

void EditorDocument::takeMediaWithGoneFilesOffline() {
    std::vector<std::string> const goneNames =
        SourceRelinker(project(), projectFileList()).offlineSourcesWhoseFilesAreGone();
    if (goneNames.empty() || !m_window)
        return;
    QMetaObject::invokeMethod(
        m_window.data(),
        [window = m_window, goneNames] {
            if (window)
                CocoaSelectMissingFileUtils::reportMissingFilesWithBadFileList(goneNames, window.data());
        },
        Qt::QueuedConnection);
}

void EditorDocument::takeMediaWithGoneFilesOfflineBeforeUndoRedo(
    std::shared_ptr<VtMediaLib::Project> const& project) {
    auto const zuProject = std::dynamic_pointer_cast<ZuMediaLib::ZuProject>(project);
    if (EditorDocument* const document = zuProject ? editorDocumentForProject(zuProject) : nullptr)
        document->takeMediaWithGoneFilesOffline();
}

bool EditorDocument::onlineSource(std::shared_ptr<VtMediaLib::Source const> const& source) {
    return SourceRelinker(project(), projectFileList()).onlineSource(source);
}

bool EditorDocument::offlineSource(std::shared_ptr<VtMediaLib::Source const> const& source) {
    return SourceRelinker(project(), projectFileList()).offlineSource(source);
}

bool EditorDocument::updateSource(std::shared_ptr<VtMediaLib::Source const> const& source,
                                  std::string const& oldPath, std::string const& newPath) {
    return SourceRelinker(project(), projectFileList()).updateSource(source, oldPath, newPath);
}

bool EditorDocument::renameSource(std::shared_ptr<VtMediaLib::Source const> const& source,
                                  std::string const& oldPath, std::string const& newPath) {
    SourceRelinker relinker(project(), projectFileList());
    relinker.setRenameCommandMaker([this](std::shared_ptr<VtMediaLib::Source const> const& renamed,
                                          std::string const& from, std::string const& to) {
        return RenameMediaMultiCommand::create(VeltranoProject::veltranoProjectForProject(project()), renamed,
                                               from, to);
    });
    return relinker.renameSource(source, oldPath, newPath);
}
// --- end the package's media files ---

} // namespace VtEditor

// ------------------------------------------------------------------------------------------------
// Saving

namespace VtEditor {

namespace {

constexpr int kSourceSwitchErrorCode = -43;
// How long the sheet of a save that went through stays, emptied, before it goes.
constexpr std::chrono::milliseconds kSaveSheetEndTime{1000};

// Counts the sources of the project's bin and autosaves the document when they grew. The bin grows
// in the middle of an import, before the import places the new source's clips: the autosave waits
// for the import to finish (the end of the event that runs it), so that what it keeps for a crash
// holds the placed clips too. Several sources of one import are one autosave.
class AutosaveObserver : public VtMediaLib::Observer {
public:
    AutosaveObserver(EditorDocument* document, EditorDocument::ProjectPtr project)
        : m_document(document), m_project(std::move(project)) {
        m_project->sourceBin()->attach(this);
    }
    ~AutosaveObserver() override { m_project->sourceBin()->detach(this); }

    void observerUpdate() override {
        int count = 0;
        {
            VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(m_project->mutex());
            for (auto it = m_project->sourceBin()->begin(); it != m_project->sourceBin()->end(); ++it)
                ++count;
        }
        if (count > m_seen && !*m_pending) {
            *m_pending = true;
            QTimer::singleShot(0, m_document, [document = m_document, pending = m_pending] {
                *pending = false;
                document->autoSaveZuProject();
            });
        }
        m_seen = count;
    }

private:
    EditorDocument* m_document;
    EditorDocument::ProjectPtr m_project;
    int m_seen = 0;
    std::shared_ptr<bool> m_pending = std::make_shared<bool>(false);
};

// Gives each new project of the document its autosave observer.
class AutosaveObserverSetter : public EditorDocument::ProjectObserver {
public:
    AutosaveObserverSetter(EditorDocument* document, std::unique_ptr<VtMediaLib::Observer>& slot)
        : m_document(document), m_slot(slot) {}
    void valueChangeUpdate(EditorDocument::ProjectPtr const&,
                           EditorDocument::ProjectPtr const& project) override {
        if (project)
            m_slot = std::make_unique<AutosaveObserver>(m_document, project);
    }

private:
    EditorDocument* m_document;
    std::unique_ptr<VtMediaLib::Observer>& m_slot;
};

std::string expandHome(std::string const& path) {
    if (path.empty() || path.front() != '~')
        return path;
    char const* home = std::getenv("HOME");
    return std::string(home ? home : "") + path.substr(1);
}

void beep() {
    QApplication::beep();
}

} // namespace

void EditorDocument::registerProjectObservers() {
    // The waveform caches hear of each project first: the observers after it may make readers.
    auto registrar = std::make_unique<WaveformReaderCollectionRegistrar>();
    m_projectHolder.addObserver(registrar.get());
    m_projectObservers.push_back(std::move(registrar));
    auto setter = std::make_unique<AutosaveObserverSetter>(this, m_autosaveObserver);
    m_projectHolder.addObserver(setter.get());
    m_projectObservers.push_back(std::move(setter));
}

bool EditorDocument::isDocumentEdited() const {
    return m_mainWindow && !m_mainWindow->isAtSavedHistoryState();
}

bool EditorDocument::isExporting() const {
    return (m_mainWindow && m_editorConfigured && m_mainWindow->isExporting()) ||
           (m_scriptingProject && m_scriptingProject->isExporting());
}

// --- view settings

void EditorDocument::initDocPrefs() {
    m_docPrefs = EditorDocPrefs::initWithDocPath(getCurrentDocPath());
    if (!m_docPrefs)
        return;
    standaloneProject = m_docPrefs->standaloneChoice();
    standaloneDocProjForSheet = standaloneProject;
}

void EditorDocument::updateDocPrefs() {
    if (!m_docPrefs)
        return;
    std::string const frame = m_window ? windowFrameText().toStdString() : std::string();
    std::shared_ptr<EditorViewData> const view =
        m_mainWindow && m_editorConfigured ? m_mainWindow->editorViewData() : nullptr;
    m_docPrefs->storeViewData(frame, view.get());
}

void EditorDocument::writeDocPrefs() {
    // A project without a place of its own yet keeps its settings in memory until it is saved.
    if (!m_docPrefs || currentSavePath.empty())
        return;
    updateDocPrefs();
    m_docPrefs->setDocPrefObject(standaloneProject, EditorDocPrefs::saveAsStandaloneProjectKey);
    m_docPrefs->writeDocPrefsToPath(currentSavePath);
}

// --- save panel

bool EditorDocument::containsExtension(std::string const& extension, std::string const& path) {
    for (fs::path current(path); current.string().size() > 1; current = current.parent_path()) {
        if (current.extension().string().find(extension) != std::string::npos)
            return true;
        if (current.parent_path() == current)
            break;
    }
    return false;
}

std::string EditorDocument::savePanelStartFolder(std::string const& lastFolder) const {
    if ((!lastFolder.empty() &&
         (containsExtension("vlrec", lastFolder) || containsExtension("vlproj", lastFolder))) ||
        isRecoveredProject)
        return expandHome("~/Documents");
    return lastFolder;
}

std::string EditorDocument::generateUniqueProjectNameFromProjectName(std::string const& packagePath) {
    fs::path const path(packagePath);
    std::string const stem = (path.parent_path() / path.stem()).string();
    std::string const extension = path.extension().string();
    for (int n = 2;; ++n) {
        std::string const candidate = stem + " " + std::to_string(n) + extension;
        std::error_code error;
        if (!fs::exists(candidate, error))
            return candidate;
    }
}

std::string EditorDocument::panelUserEnteredFilename(std::string const& enteredName) const {
    if (!isDocumentReadOnly)
        return enteredName;
    std::string const package = getCurrentDocPath();
    if (enteredName != fs::path(package).stem().string())
        return enteredName;
    beep();
    return fs::path(generateUniqueProjectNameFromProjectName(package)).stem().string();
}

bool EditorDocument::panelIsValidFilename(std::string const& path) const {
    if (!isDocumentReadOnly)
        return true;
    if (fs::path(path).lexically_normal() != fs::path(getCurrentDocPath()).lexically_normal())
        return true;
    beep();
    return false;
}

bool EditorDocument::panelIsNotOpenElsewhere(std::string const& path) {
    EditorDocument const* const other = otherDocumentAt(path);
    if (!other)
        return true;
    beep();
    QWidget* const panel = QApplication::activeModalWidget();
    QMessageBox box(QMessageBox::Warning, QString(),
                    QString::fromStdString(withName(documentText("\u201c%@\u201d is open in another window."),
                                                    other->displayName())),
                    QMessageBox::Ok, panel ? panel : m_window.data());
    box.setObjectName("PackageOpenElsewhereAlert");
    box.setInformativeText(QString::fromStdString(
        documentText("Close that window to save over its project, or choose another name.")));
    box.exec();
    return false;
}

void EditorDocument::savePanelChoices(CocoaSaveDialog& panel, bool saveAs) {
    panel.window = m_window.data();
    // Every panel refuses a package another window shows.
    panel.isValidFilename = [this](std::string const& path) { return panelIsNotOpenElsewhere(path); };
    panel.defaultSuffix = "vlproj";
    panel.nameFilter = documentText("Veltrano projects (*.vlproj)");
    panel.fileName = displayName();
    if (!saveAs)
        return;
    std::string const package = getCurrentDocPath();
    std::string const lastFolder = package.empty() ? std::string() : fs::path(package).parent_path().string();
    panel.directory = savePanelStartFolder(lastFolder);
    panel.accessoryCheckBoxTitle =
        documentText("Save as standalone project (copy all media into the project)");
    panel.accessoryChecked = standaloneDocProjForSheet == 1.0;
    panel.userEnteredFilename = [this](std::string const& name) { return panelUserEnteredFilename(name); };
    panel.isValidFilename = [this](std::string const& path) {
        return panelIsValidFilename(path) && panelIsNotOpenElsewhere(path);
    };
}

// --- saving

bool EditorDocument::saveDocument() {
    if (isSaving)
        return false;
    BusyScope const busy(*this);
    // Views that edit in place (a media name) end their editing before the project is written.
    DefaultNotificationCenter::instance().post(QStringLiteral("KRY_WILL_SAVE_EDITORDOC"), this);
    // A package the document was saved to or opened from is saved in place; a new or recovered
    // project asks where first (as a plain save: no standalone choice).
    if (!currentSavePath.empty() && !isRecoveredProject && !isDocumentReadOnly) {
        standaloneDocProjForSheet = standaloneProject;
        DocumentError error;
        return writeSafelyToURL(currentSavePath, false, &error);
    }
    return saveDocumentAs();
}

bool EditorDocument::saveDocumentAs() {
    if (isSaving)
        return false;
    BusyScope const busy(*this);
    DefaultNotificationCenter::instance().post(QStringLiteral("KRY_WILL_SAVE_EDITORDOC"), this);
    standaloneDocProjForSheet = standaloneProject;
    // The first save of an untitled project shows the plain panel.
    m_saveAs = !isDocumentTemporary;
    CocoaSaveDialog panel;
    savePanelChoices(panel, m_saveAs);
    std::optional<std::string> chosen;
    if (runSavePanel)
        chosen = runSavePanel(panel);
    else if (panel.run())
        chosen = panel.path();
    if (!chosen) {
        m_saveAs = false;
        return false;
    }
    if (!panel.accessoryCheckBoxTitle.empty())
        standaloneDocProjForSheet = panel.accessoryChecked ? 1.0 : 0.0;
    DocumentError error;
    bool const saved = writeSafelyToURL(*chosen, m_saveAs, &error);
    m_saveAs = false;
    return saved;
}

namespace {

// Sets a flag for the scope's length.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : m_flag(flag), m_before(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_before; }
    FlagScope(FlagScope const&) = delete;
    FlagScope& operator=(FlagScope const&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

DocumentError failure(int code, std::string reason) {
    DocumentError error = DocumentError::cocoa(code);
    error.reason = std::move(reason);
    return error;
}

} // namespace

bool EditorDocument::saveDocumentQuietly(DocumentError* error) {
    if (isSaving) {
        if (error)
            *error = failure(kSaveCancelledErrorCode, "a save of " + displayName() + " is running");
        return false;
    }
    BusyScope const busy(*this);
    FlagScope const quiet(m_quietSave, true);
    FlagScope const replacing(m_replacingChanged, false);
    DefaultNotificationCenter::instance().post(QStringLiteral("KRY_WILL_SAVE_EDITORDOC"), this);
    standaloneDocProjForSheet = standaloneProject;
    return writeSafelyToURL(currentSavePath, false, error);
}

bool EditorDocument::saveDocumentAs(std::string const& path, bool replacing, DocumentError* error) {
    if (isSaving) {
        if (error)
            *error = failure(kSaveCancelledErrorCode, "a save of " + displayName() + " is running");
        return false;
    }
    BusyScope const busy(*this);
    FlagScope const quiet(m_quietSave, true);
    FlagScope const replacingChanged(m_replacingChanged, replacing);
    DefaultNotificationCenter::instance().post(QStringLiteral("KRY_WILL_SAVE_EDITORDOC"), this);
    standaloneDocProjForSheet = standaloneProject;
    m_saveAs = !isDocumentTemporary;
    bool const saved = writeSafelyToURL(path, m_saveAs, error);
    m_saveAs = false;
    return saved;
}

EditorDocument* EditorDocument::otherDocumentAt(std::string const& packagePath) const {
    VeltranoZuDocController const* const controller = VeltranoZuDocController::sharedDocumentController();
    if (!controller || packagePath.empty())
        return nullptr;
    auto const canonical = [](std::string const& path) {
        std::error_code error;
        fs::path const absolute = fs::absolute(path, error).lexically_normal();
        fs::path const resolved = fs::weakly_canonical(absolute, error);
        std::string text = (error ? absolute : resolved).string();
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        return text;
    };
    std::string const wanted = canonical(packagePath);
    for (EditorDocument* const document : controller->documents()) {
        if (document == this)
            continue;
        std::string const path = document->getCurrentDocPath();
        if (!path.empty() && canonical(path) == wanted)
            return document;
    }
    return nullptr;
}

std::optional<EditorDocument::DocumentStamp> EditorDocument::documentStampAt(std::string const& packagePath) {
    struct stat info {};
    std::string const file = (fs::path(packagePath) / AppPackage::projectFileName).string();
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return DocumentStamp{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::uint64_t(info.st_size),
                         std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void EditorDocument::stampSavedDocument(std::string const& packagePath) {
    m_stampedPackage = fs::absolute(packagePath).lexically_normal().string();
    m_documentStamp = documentStampAt(packagePath);
}

bool EditorDocument::savedDocumentChangedOnDisk(std::string const& packagePath) const {
    if (m_stampedPackage.empty() || fs::absolute(packagePath).lexically_normal().string() != m_stampedPackage)
        return false;
    return documentStampAt(packagePath) != m_documentStamp;
}

bool EditorDocument::mayWriteInto(std::string const& packagePath, bool replacing, DocumentError* error) {
    if (EditorDocument const* const other = otherDocumentAt(packagePath)) {
        std::string const why =
            withName(documentText("\u201c%@\u201d is open in another window"), other->displayName()) + ": " +
            documentText("close that window to save over its project");
        VtLog::error("The save into ", packagePath, " is refused: ", why);
        if (error)
            *error = failure(kPackageInUseErrorCode, why);
        if (!m_quietSave) {
            beep();
            askOnWindow(documentText("Error Saving"), why + ".", Localizer::localizeString("Close", ""),
                        std::string());
        }
        return false;
    }
    if (!savedDocumentChangedOnDisk(packagePath) || replacing)
        return true;
    std::string const why =
        withName(documentText("the project document of \u201c%@\u201d changed on disk since it was opened "
                              "or last saved here (another program saved it)"),
                 packageName(packagePath));
    if (m_quietSave) {
        if (error)
            *error = failure(kPackageChangedErrorCode, why);
        return false;
    }
    int const answer = askOnWindow(
        withName(documentText("\u201c%@\u201d was changed by another program."), packageName(packagePath)),
        documentText("Its project document changed on disk since you opened or last saved it. Saving "
                     "replaces those changes with this window's project."),
        documentText("Save Anyway"), Localizer::localizeString("Cancel", "Cancel"));
    if (answer == 0)
        return true;
    if (error)
        *error = failure(kSaveCancelledErrorCode, why);
    return false;
}

int EditorDocument::writeOutXMLWithPath(std::string const& packagePath, bool autoSaving, bool shouldVerify,
                                        DocumentError* error) {
    ProjectPtr const current = project();
    int code = current ? ProjectDocumentFile::writeOutXML(*current, packagePath, autoSaving, shouldVerify)
                       : kProjectWriteErrorCode;
    if (code != 0 && error)
        *error = DocumentError::osStatus(code);
    // What this document wrote is the package's document as it knows it.
    if (code == 0 && !autoSaving)
        stampSavedDocument(packagePath);
    shouldSaveProjectChanges = false;
    return code;
}

int EditorDocument::writeOutProjXMLForSourcePathChanges() {
    if (currentSavePath.empty())
        return 0;
    finishAutosave();
    return writeOutXMLWithPath(currentSavePath, false, true, nullptr);
}

void EditorDocument::createZuProjAtCurSavePath() {
    fs::path const package(currentSavePath);
    for (fs::path const& folder :
         {package, package / AppPackage::recordingsFolderName, package / AppPackage::mediaFolderName}) {
        std::error_code error;
        if (fs::exists(folder, error) && !fs::is_directory(folder, error))
            fs::remove(folder, error);
        fs::create_directories(folder, error);
    }
}

// The temporary package of an untitled project becomes the chosen package in one rename (a copy
// across file systems). A package already standing there is set aside first and deleted only once
// the new one is in place; when the move fails, it goes back and the save fails with both kept.
bool EditorDocument::copyTempPackageToDest() {
    if (!isDocumentTemporary)
        return true;
    if (projectTempPath.empty())
        return true;
    fs::path const destination(currentSavePath);
    std::error_code error;
    std::string aside;
    if (fs::exists(destination, error)) {
        aside = destination.string() + ".replaced-" + AppPackage::timeNumberName(double(std::time(nullptr)));
        if (std::rename(destination.c_str(), aside.c_str()) != 0) {
            VtLog::error("Could not set aside the package at ", destination.string());
            return false;
        }
    }
    fs::create_directories(destination.parent_path(), error);
    if (MediaCopyStage::moveItem(projectTempPath, destination.string()) != 0) {
        VtLog::error("Could not move the temporary package to ", destination.string());
        if (!aside.empty())
            std::rename(aside.c_str(), destination.c_str());
        return false;
    }
    if (!aside.empty())
        fs::remove_all(aside, error);
    fs::remove_all(fs::path(projectTempPath).parent_path(), error);
    removePathFromTrackedAutoSaves(projectTempPath);
    isDocumentTemporary = false;
    projectTempPath.clear();
    return true;
}

void EditorDocument::removeInternalFilesNoLongerInProject() {
    ProjectPtr const current = project();
    if (!current)
        return;
    fs::path const media = fs::path(currentSavePath) / AppPackage::mediaFolderName;
    std::error_code error;
    std::vector<fs::path> found;
    for (fs::directory_iterator folder(media, error), end; !error && folder != end; folder.increment(error)) {
        if (!folder->is_directory())
            continue;
        std::error_code inner;
        // A copy still being written by a live save is no leftover.
        for (fs::directory_iterator item(folder->path(), inner), last; !inner && item != last;
             item.increment(inner))
            if (!PackageFiles::isHeldByAWriter(item->path().string()))
                found.push_back(item->path());
    }
    // A file stays while any open project uses it, this one or another window's (a movie imported
    // from inside this package).
    std::vector<ProjectPtr> projects{current};
    if (VeltranoZuDocController const* const controller = VeltranoZuDocController::sharedDocumentController())
        for (EditorDocument const* const document : controller->documents())
            if (ProjectPtr const other = document != this ? document->project() : nullptr)
                projects.push_back(other);
    std::vector<fs::path> unused;
    for (fs::path const& item : found) {
        bool used = false;
        for (ProjectPtr const& project : projects) {
            VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(project->mutex());
            if ((used = project->sourceBin()->isFileLoaded(item.string())))
                break;
        }
        if (!used)
            unused.push_back(item);
    }
    for (fs::path const& item : unused)
        fs::remove_all(item, error);
}

void EditorDocument::removeLeftoverTemporaries(std::string const& packagePath) {
    PackageFiles::removeLeftoverTemporaries(packagePath);
    PackageFiles::removeLeftoverTemporaries((fs::path(packagePath) / AppPackage::mediaFolderName).string());
}

void EditorDocument::restoreProjectAfterFailedSave(std::string const& previousPath,
                                                   double previousStandalone) {
    currentSavePath = previousPath;
    standaloneProject = previousStandalone;
    standaloneDocProjForSheet = standaloneProject;
}

bool EditorDocument::deleteFolderAtPathIfSafe(std::string const& path) {
    fs::path const folder(expandHome(path));
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return false;
    std::set<std::string> seen;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string const name = it->path().filename().string();
        bool const known = name == AppPackage::docPrefsFileName || name == AppPackage::mediaFolderName ||
                           name == AppPackage::recordingsFolderName;
        if (!known || !seen.insert(name).second)
            return false;
    }
    fs::remove_all(folder, error);
    return !error;
}

void EditorDocument::endSaveProgressSheet() {
    if (m_saveProgressSheet)
        m_saveProgressSheet->endSheet();
}

void EditorDocument::endSaveProgressSheetShouldReset(bool reset, int fileErr) {
    if (!m_saveProgressSheet || !m_saveProgressSheet->isSheetShown())
        return;
    if (!reset) {
        VtLog::error("continueAysncWriting - m_fileErr = ", fileErr, " - end save sheet");
        m_saveProgressSheet->endSheet();
        return;
    }
    // The sheet ends empty, with nothing left to wait for, and stays so for a moment: a save without
    // copies is over too soon to be seen otherwise. Nothing waits for that moment: the keys typed
    // right after a save (a Quit, another save) reach the window at once.
    m_saveProgressSheet->setProgressEstimatedTimeText("0.0");
    m_saveProgressSheet->setProgress(0.0);
    m_saveProgressSheet->endSheetAfter(kSaveSheetEndTime);
    m_endingSaveProgressSheet = std::move(m_saveProgressSheet);
}

SaveProgressSheet* EditorDocument::endingSaveProgressSheet() const {
    return m_endingSaveProgressSheet && m_endingSaveProgressSheet->isSheetShown()
               ? m_endingSaveProgressSheet.get()
               : nullptr;
}

bool EditorDocument::checkNotEnoughDiskSpaceAndReportError(std::uint64_t copySize) {
    std::string const folder = fs::path(currentSavePath).parent_path().string();
    std::optional<std::uint64_t> const freeBytes =
        freeBytesAt ? freeBytesAt(folder) : MediaCopyStage::freeBytesAt(folder);
    if (!freeBytes || MediaCopyStage::enoughFreeSpace(*freeBytes, copySize))
        return false;
    VtLog::error("not enough free space on disk, free space is = ", *freeBytes);
    VtLog::error(
        "checkNotEnoughDiskSpaceAndReportError - Not enough disk space - dismissing the save progress sheet");
    endSaveProgressSheet();
    if (!m_quietSave)
        askOnWindow(
            documentText("Error Saving"),
            documentText("Not enough free disk space to save the project. Choose a different hard drive "
                         "or delete some files and try saving again."),
            Localizer::localizeString("Close", ""), std::string());
    return true;
}

bool EditorDocument::writeSafelyToURL(std::string const& path, bool saveAs, DocumentError* error) {
    ProjectPtr const current = project();
    if (!current || path.empty() || isSaving)
        return false;
    BusyScope const busy(*this);
    std::string const destination = fs::absolute(path).lexically_normal().string();
    // A document changed on disk that the user chose to save over may be another editor's, whose
    // project may use media this one does not: this save deletes none of them.
    bool const overChangedDocument = savedDocumentChangedOnDisk(destination);
    if (!mayWriteInto(destination, m_replacingChanged, error))
        return false;
    finishAutosave();
    // 1-3: the saving state.
    std::string const previousPath = currentSavePath;
    double const previousStandalone = standaloneProject;
    standaloneProject = standaloneDocProjForSheet;
    isSaving = true;
    m_copySize = m_lastFileTotal = m_bytesDone = 0;
    m_movedBundles.clear();
    // The last save's sheet gives way to this one's.
    m_endingSaveProgressSheet.reset();
    m_saveProgressSheet = std::make_unique<SaveProgressSheet>(m_window.data());
    m_saveProgressSheet->setProgressIndeterminate();
    m_saveProgressSheet->showSheet();
    currentSavePath = destination;
    bool backup = false;
    int fileErr = 0;
    // Why the save failed, in words for the user; empty until something fails.
    std::string cause;
    bool const newPlace = !previousPath.empty() && previousPath != currentSavePath;

    // 4: the package's skeleton for a save-as.
    if (saveAs && m_saveAs)
        createZuProjAtCurSavePath();
    // 6: an untitled project's temporary package moved into place.
    if (!copyTempPackageToDest()) {
        fileErr = kProjectWriteErrorCode;
        cause = "the project could not be moved to " + currentSavePath;
    }
    if (fileErr == 0) {
        std::error_code ignored;
        fs::create_directories(currentSavePath, ignored);
        removeLeftoverTemporaries(currentSavePath);
        // 7: the view settings.
        writeDocPrefs();
    }
    // 8: the media to copy.
    MediaCopyStage stage;
    MediaCopyStage::Settings settings;
    settings.savePath = currentSavePath;
    settings.standalone = standaloneProject;
    settings.applicationPath = VtBase::platform::programDirectory().string();
    settings.temporaryMediaDir = PromisedFileHandler::temporaryMediaDirectory();
    settings.temporaryRecordingsDir =
        fs::path(expandHome(VeltranoZuPrefs::sharedPrefs().recordingsPathAsStoredInPrefs().toStdString()))
            .append(VeltranoZuPrefs::recordingsVeltranoTempLastPathComponent().toStdString())
            .string();
    if (fileErr == 0) {
        stage.setup(*current, settings);
        m_copySize = stage.copySize();
        // 10: room for the copies and the document.
        if (checkNotEnoughDiskSpaceAndReportError(m_copySize)) {
            // The folders made for the copies go again.
            for (MediaCopyStage::Operation const& operation : stage.operations()) {
                std::error_code ignored;
                if (fs::is_empty(operation.destinationFolder, ignored))
                    fs::remove(operation.destinationFolder, ignored);
            }
            if (newPlace)
                deleteFolderAtPathIfSafe(currentSavePath);
            restoreProjectAfterFailedSave(previousPath, previousStandalone);
            isSaving = false;
            m_saveProgressSheet.reset();
            if (error)
                *error = failure(kProjectWriteErrorCode, "there is not enough free disk space to save it");
            return false;
        }
        // 11: the document before this save, kept until the save is over.
        fs::path const package(currentSavePath);
        std::error_code ignored;
        // Only a document is kept: a folder another program put in its place cannot be read back.
        if (fs::is_regular_file(package / AppPackage::projectFileName, ignored)) {
            fs::remove(package / AppPackage::oldProjectFileName, ignored);
            int const copied =
                MediaCopyStage::copyItem((package / AppPackage::projectFileName).string(),
                                         (package / AppPackage::oldProjectFileName).string(), {});
            backup = copied == 0;
            if (!backup) {
                // Without room for the copy of the old document there is none for the new one
                // either; the save stops before it writes anything.
                fileErr = kProjectWriteErrorCode;
                cause = "the previous project document could not be kept while saving: " +
                        std::generic_category().message(copied);
            }
        }
    }
    // 12-13: the copies, one after the other, each on a thread of its own while the sheet's event
    // loop serves the window; each copied source is switched to its new path as soon as its copy
    // ends, and the first failure ends the stage. Then the document.
    if (fileErr == 0) {
        for (MediaCopyStage::Operation& operation : stage.operations()) {
            MediaCopyStage::Result result;
            bool done = false;
            std::thread worker([&, this] {
                result = MediaCopyStage::execute(
                    operation, settings, [this](std::uint64_t bytes, std::uint64_t rate) {
                        QMetaObject::invokeMethod(
                            this,
                            [this, bytes, rate] {
                                m_bytesDone = m_lastFileTotal + bytes;
                                if (!m_saveProgressSheet)
                                    return;
                                m_saveProgressSheet->setProgress(
                                    m_copySize ? double(m_bytesDone) / double(m_copySize) * 100.0 : 0.0);
                                m_saveProgressSheet->setProgressEstimatedTimeText(
                                    MediaCopyStage::estimatedTimeText(m_copySize, m_bytesDone, rate));
                            },
                            Qt::QueuedConnection);
                    });
                QMetaObject::invokeMethod(
                    this,
                    [this, &done] {
                        done = true;
                        if (m_saveProgressSheet)
                            m_saveProgressSheet->stopModal();
                    },
                    Qt::QueuedConnection);
            });
            while (!done) {
                if (m_saveProgressSheet->isSheetShown())
                    m_saveProgressSheet->runSheetModal();
                else
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            worker.join();
            QCoreApplication::sendPostedEvents(this);
            m_lastFileTotal = m_bytesDone;
            operation.completed = true;
            operation.status = result.status;
            if (result.moved)
                m_movedBundles.emplace_back(operation.sourcePath, result.fullPath);
            if (result.status != 0) {
                fileErr = result.status;
                cause = operation.name + " could not be copied into the project: " +
                        std::generic_category().message(result.status);
                VtLog::error("notifyOnCompletion - err, end save progress sheet");
                break;
            }
            if (result.changed && operation.source) {
                try {
                    {
                        VtMediaLib::ReadWriteMutex::ScopedWriteLock const lock(current->mutex());
                        current->changeSourcesFile(operation.source, result.fullPath);
                    }
                    // The package's media list follows the source to its copy, so that the copy is the
                    // file found again when the package opens, not the one it was copied from.
                    if (m_projectFileList)
                        m_projectFileList->updateOldSrcPath(operation.sourcePath, result.fullPath);
                } catch (std::exception const& exception) {
                    VtLog::error("***** Error trying to change source file path error = ", exception.what(),
                                 " *****");
                    fileErr = kSourceSwitchErrorCode;
                    cause = operation.name +
                            " was copied into the project but could not take its place: " + exception.what();
                    break;
                }
            }
        }
    }
    bool const copiesDone = fileErr == 0;
    if (copiesDone) {
        m_saveProgressSheet->setProgressIndeterminate();
        fileErr = writeOutXMLWithPath(currentSavePath, false, true, nullptr);
        if (fileErr == kProjectVerifyErrorCode)
            cause = "the written project document does not read back";
        else if (fileErr != 0)
            cause = "the project document could not be written" +
                    (PackageFiles::lastWriteFailure().empty() ? std::string()
                                                              : ": " + PackageFiles::lastWriteFailure());
        if (fileErr != 0)
            VtLog::error("writeSafelyToURL - error, end save progress sheet");
    }
    endSaveProgressSheetShouldReset(copiesDone, fileErr);

    bool answer = false;
    fs::path const package(currentSavePath);
    std::error_code ignored;
    if (fileErr != 0) {
        // 14: the previous document and location come back; bundles moved in go back out.
        for (auto const& [from, to] : m_movedBundles)
            if (MediaCopyStage::moveItem(to, from) != 0)
                VtLog::error("Could not move the recording back to ", from);
        // The old document goes back in one rename over the place, so that a package never stands
        // without one.
        if (backup) {
            std::ifstream old(package / AppPackage::oldProjectFileName, std::ios::binary);
            std::string const previous{std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()};
            std::string const temporary =
                old ? PackageFiles::writeTemporaryBeside((package / AppPackage::projectFileName).string(),
                                                         previous)
                    : std::string();
            if (temporary.empty() || !PackageFiles::replaceWithTemporary(
                                         temporary, (package / AppPackage::projectFileName).string()))
                VtLog::error("Could not put the previous project document back in ", package.string());
            // The document put back is the one this save found there.
            if (fs::absolute(package).lexically_normal().string() == m_stampedPackage)
                stampSavedDocument(package.string());
        }
        std::string const failedPath = currentSavePath;
        restoreProjectAfterFailedSave(previousPath, previousStandalone);
        // The code is for the log; the alert says in words that the save failed.
        VtLog::error("The save of ", failedPath, " failed with code ", fileErr);
        if (cause.empty())
            cause = documentText("the save did not complete");
        // Every failed save says so, and why: the project on disk is as it was. A script hears it in
        // the save's error.
        if (!m_quietSave && backup) {
            int const choice = askOnWindow(
                documentText("Error Saving"),
                documentText("Unable to save and verify the project. Would you like to "
                             "revert to previously saved version?") +
                    "\n\n" + cause,
                Localizer::localizeString("Revert", ""), Localizer::localizeString("Continue", ""));
            if (choice == 0) {
                handleRevertWithPath(failedPath);
                answer = true;
            }
        } else if (!m_quietSave) {
            askOnWindow(
                documentText("Error Saving"),
                withName(documentText("The project \u201c%@\u201d could not be saved."), displayName()) +
                    "\n\n" + cause,
                Localizer::localizeString("Close", ""), std::string());
        }
        isSaving = false;
        if (error) {
            *error = DocumentError::cocoa(fileErr);
            error->reason = cause;
        }
    } else {
        // 15: the package is the document's now; dropped media copied in leave the temporary folder.
        MediaCopyStage::cleanupTempMediaAfterSave(stage.operations(), settings);
        cleanupTempAndAutoSaveData();
        // The package saved to keeps its own list of the outside media, so that a file moved later is
        // found again when this package opens; a package new to the project has none yet.
        if (m_projectFileList && !m_projectFileList->writeProjectFileList())
            VtLog::error("writeSafelyToURL - failed to write project file list to path ",
                         getCurrentDocPath());
        // Media the project no longer uses go only once the new document is in place.
        if (!overChangedDocument)
            removeInternalFilesNoLongerInProject();
        isRecoveredProject = false;
        isDocumentReadOnly = false;
        isDocumentTemporary = false;
        m_filePath = currentSavePath;
        if (newPlace)
            removeAutoSaveProjectFile(previousPath);
        if (m_mainWindow)
            m_mainWindow->documentSaved();
        if (m_window)
            m_window->setWindowTitle(QString::fromStdString(windowTitleForDocumentDisplayName()) + "[*]");
        isSaving = false;
        answer = true;
    }
    // 16.
    fs::remove(package / AppPackage::oldProjectFileName, ignored);
    m_movedBundles.clear();
    m_saveProgressSheet.reset();
    if (onSaveEnded)
        onSaveEnded(this, fileErr == 0);
    // Every save that got past the free-space check is announced, whether it succeeded or not.
    DefaultNotificationCenter::instance().post(QStringLiteral("KRY_DID_SAVE_EDITORDOC"), this);
    // A save changes whether the project has unsaved changes, which scripts are told.
    if (m_scriptingProject)
        m_scriptingProject->documentSaved();
    return answer;
}

bool EditorDocument::revertToContentsOfURL(std::string const& path, std::string const& type,
                                           DocumentError* error) {
    if (type != ourEditorDocumentTypeName()) {
        if (error)
            *error = DocumentError::osStatus(kProjectReadErrorCode);
        return false;
    }
    handleRevertWithPath(path);
    return true;
}

void EditorDocument::handleRevertWithPath(std::string const& path) {
    if (m_mainWindow)
        m_mainWindow->documentSaved();
    if (VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController())
        controller->closeAndReopenDelayedThisDoc(this, path);
}

// --- autosave

void EditorDocument::removePathFromTrackedAutoSaves(std::string const& packagePath) {
    if (TrackAutoSavedDocuments* list = TrackAutoSavedDocuments::shared())
        list->removeAutoSavedPath(packagePath);
}

void EditorDocument::removeAutoSaveProjectFile(std::string const& packagePath) {
    fs::path const file = fs::path(expandHome(packagePath)) / AppPackage::autoSaveFileName;
    std::error_code error;
    if (fs::is_regular_file(file, error))
        fs::remove(file, error);
}

// The document is made and written on the autosave writer's thread: the interface goes on meanwhile.
// A tick that comes while the last autosave still writes is skipped.
void EditorDocument::autoSaveZuProject() {
    if (isDocumentReadOnly || isSaving || !isDocumentEdited() || m_autosaveWriter->writing())
        return;
    std::string const package = getCurrentDocPath();
    if (package.empty()) {
        VtLog::error("*** autoSaveZuProject - document path is NULL, shouldn't be possible ***");
        return;
    }
    ProjectPtr const current = project();
    if (!current)
        return;
    finishAutosave();
    updateDocPrefs();
    shouldSaveProjectChanges = false;
    // The list names the package before its autosave can be in place: the writer's thread renames it
    // there while the interface may still be busy, and a process killed in between would leave an
    // autosave no start offers. A package listed with no autosave in it is not offered.
    if (TrackAutoSavedDocuments* list = TrackAutoSavedDocuments::shared())
        list->addAutoSavedPath(package);
    m_autosaveWriter->start(current, package, [document = QPointer<EditorDocument>(this)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [document] {
                if (document)
                    document->finishAutosave();
            },
            Qt::QueuedConnection);
    });
}

void EditorDocument::finishAutosave() {
    std::optional<AutosaveWriter::Result> const result = m_autosaveWriter->take();
    if (!result || result->code != 0)
        return;
    if (TrackAutoSavedDocuments* list = TrackAutoSavedDocuments::shared())
        list->addAutoSavedPath(result->packagePath);
}

void EditorDocument::cleanupTempAndAutoSaveData() {
    // An autosave still being written ends first, so that nothing is written after the clean-up.
    finishAutosave();
    std::string const path = getCurrentDocPath();
    if (!path.empty()) {
        removePathFromTrackedAutoSaves(path);
        removeAutoSaveProjectFile(path);
    }
    std::error_code error;
    if (!projectTempPath.empty()) {
        fs::path const package(projectTempPath);
        if (fs::is_directory(package, error)) {
            fs::remove_all(package, error);
            fs::remove_all(package.parent_path(), error);
        }
        projectTempPath.clear();
    }
    if (!recoveredProjectPath.empty()) {
        removePathFromTrackedAutoSaves(recoveredProjectPath);
        fs::path const recovered(recoveredProjectPath);
        if (recovered.parent_path().parent_path().string() ==
                AppPackage::pathForApplicationSupportArdenwickVeltranoTemporaryProjectsFolder() &&
            fs::is_directory(recovered.parent_path(), error)) {
            fs::remove_all(recovered.parent_path(), error);
            recoveredProjectPath.clear();
        }
    }
}

void EditorDocument::cleanupRecoveredProjectPath() {
    finishAutosave();
    std::error_code error;
    if (recoveredProjectPath.empty() || !fs::is_directory(recoveredProjectPath, error) ||
        recoveredProjectPath != getCurrentDocPath())
        return;
    fs::path const recovered(recoveredProjectPath);
    fs::remove_all(recovered, error);
    fs::remove_all(recovered.parent_path(), error);
}

} // namespace VtEditor

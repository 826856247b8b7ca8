/*
 * Ties a project package on disk to its editor window, from opening or creating it to removing its
 * temporary package. A document begins either with initWithType, which only sets up a temporary
 * package, or with initWithContentsOfURL, which checks the package, settles leftover autosaved
 * changes and parses the project. showWindows then leads to setUpWindow, which creates a project
 * if one is still needed, enters it in a table that finds documents by project, and configures the
 * editor. The destructor takes this apart in a fixed order, because observers, editor and Qt
 * window depend on one another.
 */
#include "editor/cocoa/documents/EditorDocument.h"

#include "actionlib/TextBoxToTextCalloutConverter.h"
#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/cocoa/application/VeltranoZuDocController.h"
#include "editor/cocoa/application/VeltranoZuMainEditorWindow.h"
#include "editor/cocoa/application/VeltranoZuPrefs.h"
#include "editor/cocoa/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/cocoa/widgets/TOCEntryEditor.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/project/AppPackage.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QScreen>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

unsigned EditorDocument::s_docCount = 0;

namespace {

using ProjectTable = std::map<std::weak_ptr<ZuMediaLib::ZuProject>, EditorDocument*,
                              std::owner_less<std::weak_ptr<ZuMediaLib::ZuProject>>>;

// The documents of the projects that have a window, by project; the keys keep no project alive.
ProjectTable& editorDocumentsForProjects() {
    // Keys are ordered by owner and not by the address they point to, so a key keeps its place in
    // the map even after its project has expired.
    static ProjectTable table;
    return table;
}

std::string documentText(std::string const& key) {
    return Localizer::localizeString(key, "EditorDocument");
}

// Fills the first "%@" of a string-table text.
std::string withName(std::string const& format, std::string const& name) {
    // Without a placeholder the format is returned unchanged and the name does not appear.
    std::string::size_type const at = format.find("%@");
    return at == std::string::npos ? format : format.substr(0, at) + name + format.substr(at + 2);
}

// The package folder's own name, as the user sees it in a file manager.
std::string packageName(std::string const& packagePath) {
    // A trailing slash leaves an empty file name after normalising, so the parent's name is used:
    // "/a/Demo.x/" and "/a/Demo.x" both give "Demo.x".
    return fs::path(packagePath).lexically_normal().filename().string().empty()
               ? fs::path(packagePath).lexically_normal().parent_path().filename().string()
               : fs::path(packagePath).lexically_normal().filename().string();
}

// Returns the dialog's answer, or -1 when there is no factory, no widget factory or no dialog.
// That value stays distinct from 0, which stands for the first button.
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
    // A 1920 x 1080 screen gives a canvas of 960 x 540; without any screen the size is fixed at
    // 640 x 360.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {640.0f, 360.0f};
    QSize const size = screen->size();
    return {float(size.width()) * 0.5f, float(size.height()) * 0.5f};
}

// Calls a function at every notification of what it observes.
class ObserverRelay : public VtMediaLib::Observer {
public:
    // The function runs at each notification, so whatever it captures must live until the relay is
    // detached. The document captures itself and therefore detaches the relay in its destructor.
    explicit ObserverRelay(std::function<void()> function) : m_function(std::move(function)) {}
    void observerUpdate() override { m_function(); }

private:
    std::function<void()> m_function;
};

} // namespace

// Closing the Qt window closes the document. The window may keep itself open a while (its preview
// still rendering), so the document looks once the close event is over whether the window went.
bool EditorDocument::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == static_cast<QObject*>(m_window.data())) {
        // With this document as the context object, Qt drops the queued call if the document is
        // destroyed before it runs.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_window && !m_window->isVisible() && onWindowClosed) {
                    // The handler may destroy this document and onWindowClosed with it, so a local
                    // copy is called. Nothing after the call may touch a member.
                    auto const handler = onWindowClosed;
                    handler(this);
                }
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

std::string EditorDocument::ourEditorDocumentTypeName() {
    return "Veltrano:mac Project";
}

EditorDocument::EditorDocument() {
    m_fileType = ourEditorDocumentTypeName();
}

EditorDocument::~EditorDocument() {
    // The relay is detached before it is destroyed, and while the editor through which the mode is
    // reached still exists. Otherwise a later notification would call into a destroyed relay.
    if (m_mainWindow && m_modeObserver && m_mainWindow->canvasResizingMode())
        m_mainWindow->canvasResizingMode()->detach(m_modeObserver.get());
    m_modeObserver.reset();
    cleanupTempData();
    // The editor was built on the Qt window and configured with the project, so it goes before
    // either of them.
    if (m_mainWindow) {
        Widget::deleteWidget(m_mainWindow);
        m_mainWindow = nullptr;
    }
    // The table entry is found through the project itself, so it has to be erased before
    // setProject(nullptr) lets go of that project.
    if (ProjectPtr const current = project())
        editorDocumentsForProjects().erase(current);
    setProject(nullptr);
    // The holder is given plain pointers, so each observer is removed from it before clear()
    // destroys them.
    for (auto const& observer : m_projectObservers)
        m_projectHolder.removeObserver(observer.get());
    m_projectObservers.clear();
    if (QMainWindow* window = m_window.data()) {
        // The window's own teardown sends events; none of them is the user's closing any more.
        window->removeEventFilter(this);
        delete window;
    }
}

// Makes an untitled document with a temporary package but no project yet; setUpWindow creates one
// when m_needToCreateProject is set.
std::unique_ptr<EditorDocument> EditorDocument::initWithType(std::string const& type, DocumentError*) {
    std::unique_ptr<EditorDocument> document(new EditorDocument());
    document->m_fileType = type;
    document->isDocumentTemporary = true;
    document->initProjectTempPath();
    return document;
}

void EditorDocument::initProjectTempPath() {
    // A document keeps its first temporary package: a second call neither raises the count nor
    // makes another folder.
    if (!projectTempPath.empty())
        return;
    ++s_docCount;
    AppPackage package;
    package.initTempDocPackageWithDocCount(s_docCount);
    projectTempPath = package.lastTempDocumentPackagePath();
}

// Opens an existing package. On failure it returns null, and the half-built document is destroyed
// with its unique_ptr; the error is filled in only when the caller passed a place for it.
std::unique_ptr<EditorDocument> EditorDocument::initWithContentsOfURL(std::string const& packagePath,
                                                                      std::string const& type,
                                                                      DocumentError* error) {
    std::unique_ptr<EditorDocument> document(new EditorDocument());
    document->shouldSaveProjectChanges = false;
    // The path is made absolute so that a later change of the working directory does not matter. A
    // trailing slash is cut off, so "Demo.x/" opened in /a is stored as "/a/Demo.x".
    document->m_filePath = fs::absolute(packagePath).lexically_normal().string();
    if (!document->m_filePath.empty() && document->m_filePath.back() == '/')
        document->m_filePath.pop_back();
    document->m_fileType = type;

    std::ifstream probe(fs::path(document->m_filePath) / AppPackage::projectFileName, std::ios::binary);
    // On Linux a folder can be opened as an input stream, so a folder that bears the project
    // file's name needs its own check.
    if (!probe || fs::is_directory(fs::path(document->m_filePath) / AppPackage::projectFileName)) {
        VtLog::error("initWithContentsOfURL ERROR no project.xml inside fileURL = ", document->m_filePath);
        if (error)
            *error = DocumentError::cocoa(kPackageOpenErrorCode);
        return nullptr;
    }
    probe.close();
    // The code that readFromData puts into error is overwritten below, so a missing project file
    // and an unreadable one reach the caller as the same error.
    if (!document->readFromData(type, error)) {
        VtLog::error("initWithContentsOfURL ERROR on reading project xml for fileURL = ",
                     document->m_filePath);
        if (error)
            *error = DocumentError::cocoa(kPackageOpenErrorCode);
        return nullptr;
    }
    // Set only after a successful read. From here on getCurrentDocPath answers this path, as it
    // looks at currentSavePath first.
    document->currentSavePath = document->m_filePath;
    document->isDocumentTemporary = false;
    return document;
}

// Loads the project from the package at m_filePath; the type is not used. The order matters: the
// write test comes first, then the autosave question, which may replace the project file, and only
// then is that file opened and parsed. Exceptions are caught and logged here, and the caller sees
// false with kProjectReadErrorCode.
bool EditorDocument::readFromData(std::string const&, DocumentError* error) {
    std::string const package = m_filePath;
    // The missing-file and changed-file handlers of the editor are not given yet: a missing medium
    // leaves its source offline without a question.
    ZuMediaLib::ZuParser parser(nullptr, nullptr);
    parser.setPathPrefix(package);
    bool read = false;
    try {
        checkIfDocumentIsReadOnly(package);
        std::string const autoSave = (fs::path(package) / AppPackage::autoSaveFileName).string();
        VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController();
        // While the controller is reopening a document, a leftover autosave file is neither
        // offered nor removed.
        bool const reopening = controller && controller->isDocumentBeingReopened();
        std::error_code ignored;
        // A false answer means that the autosave could not be moved into place. It is only logged,
        // and the project file is then read as it stands.
        if (fs::exists(autoSave, ignored) && !reopening &&
            !askUserIfTheyWantToUseAutoSaveWithAutoSavePath(autoSave))
            VtLog::error("Error using auto-saved data");

        std::string const projectPath = (fs::path(package) / AppPackage::projectFileName).string();
        std::ifstream stream(projectPath, std::ios::binary);
        if (!stream) {
            VtLog::error("readFromData - couldn't open project file = ", projectPath);
        } else {
            ProjectPtr project = parser.parseProject(stream);
            if (project) {
                // The conversion comes before setProject, so whoever watches the holder receives a
                // project that is already converted.
                ZuMediaLib::TextBoxToTextCalloutConverter::convertTextBoxToTextCalloutWithProject(project);
                setProject(project);
            }
            stream.close();
            m_needToCreateProject = false;
            displayReadOnlyError(projectPath);
            read = true;
        }
    } catch (std::exception const& exception) {
        VtLog::error("Parser Exception = ", exception.what());
    } catch (...) {
        VtLog::error("UNKNOWN Parser Exception");
    }
    if (!read) {
        if (error)
            *error = DocumentError::osStatus(kProjectReadErrorCode);
        // If the document is kept in spite of the failure, setUpWindow gives it a new project.
        m_needToCreateProject = true;
        return false;
    }
    return true;
}

// Tests a project file by parsing it and dropping the result. Answers 0 when a project came out,
// and kProjectVerifyErrorCode when the file does not open, yields no project or makes the parser
// throw. It does not change the document's own project; after a failure a copy of the file is put
// into the package under errorProjectFileName.
int EditorDocument::verifyXMLPath(std::string const& documentPath, std::string const& packagePath) {
    int code = 0;
    try {
        ZuMediaLib::ZuParser parser(nullptr, nullptr);
        parser.setPathPrefix(packagePath);
        std::ifstream stream(documentPath, std::ios::binary);
        if (!stream) {
            VtLog::error("verifyXMLPath - failed to open project file = ", documentPath);
            code = kProjectVerifyErrorCode;
        } else if (!parser.parseProject(stream)) {
            VtLog::error("project nil on verify(read/parse) of written data");
            code = kProjectVerifyErrorCode;
        }
    } catch (std::exception const& exception) {
        VtLog::error("failed to verify(read/parse) written project = ", exception.what());
        code = kProjectVerifyErrorCode;
    } catch (...) {
        VtLog::error("failed to verify(read/parse) written project UNKNONWN EXCEPTION TYPE");
        code = kProjectVerifyErrorCode;
    }
    if (code != 0) {
        fs::path const errorCopy = fs::path(packagePath) / AppPackage::errorProjectFileName;
        std::error_code ignored;
        // An earlier copy is removed first because copy_file, called without options, fails when
        // the target exists. Errors here are ignored and do not change the code returned.
        fs::remove(errorCopy, ignored);
        fs::copy_file(documentPath, errorCopy, ignored);
    }
    return code;
}

// Answers false only when the rename over the project file failed. After an unreadable autosave or
// a declined one it removes the autosave file and answers true, and the caller goes on with the
// saved project.
bool EditorDocument::askUserIfTheyWantToUseAutoSaveWithAutoSavePath(std::string const& autoSavePath) {
    std::string const package = m_filePath;
    std::error_code error;
    // The autosave is parsed before the question, so a file that cannot be read is not offered to
    // the user. By the time it is removed, verifyXMLPath has tried to keep a copy in the package.
    if (verifyXMLPath(autoSavePath, package) != 0) {
        fs::remove(autoSavePath, error);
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
        // One rename over the saved document: at every moment the package holds a whole project.
        fs::rename(autoSavePath, fs::path(package) / AppPackage::projectFileName, error);
        if (error) {
            VtLog::error(
                "askUserIfTheyWantToUseAutoSaveWithAutoSavePath - couldn't replace old project data with "
                "new project data");
            return false;
        }
        return true;
    }
    fs::remove(autoSavePath, error);
    return true;
}

// Tests by creating a file and not by reading permission bits, so a volume mounted read-only is
// noticed as well. The result stays in isDocumentReadOnly, which displayReadOnlyError and the
// window title read later.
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
    // The project file lies directly in the package, so its parent folder gives the name to show:
    // "/a/Demo.x/project.xml" gives "Demo.x".
    std::string const name = fs::path(projectPath).parent_path().filename().string();
    askChoice(
        withName(documentText("'%@' is read-only."), name),
        documentText("To save changes, save the project to a new location or save as a different project "
                     "name.\n\nNote: Autosave is disabled for read-only projects.\n"),
        Localizer::localizeString("Continue", ""), std::string());
}

// The path has to be saved before m_filePath is cleared, since getCurrentDocPath may have nothing
// but m_filePath to answer with.
void EditorDocument::markDocAsRecovered() {
    isRecoveredProject = true;
    recoveredProjectPath = getCurrentDocPath();
    m_filePath.clear();
    if (m_window)
        m_window->setWindowFilePath(QString::fromStdString(recoveredProjectPath));
}

std::string EditorDocument::getCurrentDocPath() const {
    // The first path that is not empty wins, in this order. A document with a temporary package
    // and no saved path therefore answers the temporary package, even if m_filePath is set.
    for (std::string const* path : {&currentSavePath, &projectTempPath, &recoveredProjectPath, &m_filePath})
        if (!path->empty())
            return *path;
    return {};
}

std::string EditorDocument::displayName() const {
    std::string const path = getCurrentDocPath();
    if (path.empty())
        return documentText("Untitled");
    // Only the last extension is dropped: "Demo.v2.x" is shown as "Demo.v2".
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
    // Null for a project that no document has entered: setUpWindow makes the entry and the
    // destructor erases it. The lookup uses find because operator[] would insert an empty entry
    // for an unknown project.
    ProjectTable& table = editorDocumentsForProjects();
    auto const found = table.find(project);
    return found == table.end() ? nullptr : found->second;
}

// Builds the project completely before setProject publishes it, so that nobody watching the holder
// sees it without canvas size, mixer or track. The mixer is made before the track, because the
// track's command is given the mixer looked up in the project.
void EditorDocument::createNewProject() {
    using namespace VtMediaLib;
    ProjectPtr project = ZuMediaLib::ZuProject::create(30, 1);
    auto const [width, height] = newProjectCanvasSize();
    std::shared_ptr<Timeline const> timeline = project->timeline();
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeWidth(), width));
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeHeight(), height));
    project->execute(NewMixerCmd::create(Veltrano::unifiedMixerName()));
    project->execute(std::make_shared<NewNamedTrackCmd>(Veltrano::unifiedMixer(project), -1));
    if (auto const captions = timeline->captionAttributes(); captions && captions->backgroundColorAttr())
        project->execute(
            SetAttributeValueCmd<Color>::create(captions->backgroundColorAttr(), Color(0, 0, 0, 204)));
    setProject(project);
    m_needToCreateProject = false;
}

VeltranoZuMainEditorWindow* EditorDocument::window() const {
    // The cast holds because setUpWindow stores a VeltranoZuMainEditorWindow in m_window; without
    // a window the result is null.
    return static_cast<VeltranoZuMainEditorWindow*>(m_window.data());
}

// Makes the window once: a later call returns as soon as it finds m_window set, though a project
// that is still needed is created first. showWindows calls this when there is no window.
void EditorDocument::setUpWindow() {
    if (m_needToCreateProject)
        createNewProject();
    if (m_window)
        return;
    auto* window = new VeltranoZuMainEditorWindow();
    m_window = window;
    window->setObjectName("EditorDocumentWindow");
    window->installEventFilter(this);
    window->setWindowTitle(QString::fromStdString(windowTitleForDocumentDisplayName()));
    ProjectPtr const current = project();
    // Without a project the window stays bare: it gets no table entry and no editor, and
    // onWindowMade is not called.
    if (!current)
        return;
    // Entered before onWindowMade and configure run, so code reached from them can already find
    // this document by its project.
    editorDocumentsForProjects()[current] = this;
    // The editor lays itself out for the window's size when it is configured.
    setWindowFrame();
    if (onWindowMade)
        onWindowMade(this);
    m_mainWindow = new CocoaMainEditorWindow(window);
    // Only std::logic_error and types derived from it are tolerated; any other exception leaves
    // this method. After a tolerated one m_editorConfigured is not set here, and the mode observer
    // below is attached only when it is true.
    try {
        m_mainWindow->configure(current);
        m_editorConfigured = true;
    } catch (std::logic_error const& notBuilt) {
        // A widget kind of the window's layout without its Qt half: the window opens without it.
        VtLog::warn("The project window cannot show its editor yet: ", notBuilt.what());
    }
    if (m_editorConfigured && m_mainWindow->canvasResizingMode()) {
        m_modeObserver = std::make_unique<ObserverRelay>([this] { modeUpdate(); });
        m_mainWindow->canvasResizingMode()->attach(m_modeObserver.get());
    }
}

// The frame the user left an untitled window at, when the defaults hold one ("x y width height"
// first); otherwise 1280 x 800.
void EditorDocument::setWindowFrame() {
    // "100 50 1200 700" places a window of 1200 x 700 at 100, 50, and further parts are ignored.
    // Fewer than four parts, a part that is not a number, or a width or height of zero or less
    // leads to the default size.
    QStringList const parts =
        VeltranoZuPrefs::sharedPrefs().untitledWinSizePos().split(' ', Qt::SkipEmptyParts);
    if (parts.size() >= 4) {
        bool allNumbers = true;
        int numbers[4] = {};
        for (int i = 0; i < 4; ++i) {
            bool number = false;
            // Each part is read as a decimal number and cut to a whole one, so "100.5" counts as
            // 100.
            numbers[i] = int(parts[i].toDouble(&number));
            allNumbers = allNumbers && number;
        }
        if (allNumbers && numbers[2] > 0 && numbers[3] > 0) {
            m_window->setGeometry(numbers[0], numbers[1], numbers[2], numbers[3]);
            return;
        }
    }
    // 1280 x 800 rather than the whole screen: the editor's splitter does not yet follow a resize of
    // the window after it is configured (the timeline slides below the window's bottom).
    m_window->resize(1280, 800);
}

// While the canvas is being resized nothing stays selected.
void EditorDocument::modeUpdate() {
    // The mode is used without a null check because only the relay calls this, and setUpWindow
    // attaches the relay only when the mode exists.
    if (m_mainWindow && m_mainWindow->canvasResizingMode()->value && m_mainWindow->selection())
        m_mainWindow->selection()->deselectAll();
}

void EditorDocument::showWindows() {
    if (!m_window)
        setUpWindow();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void EditorDocument::cleanupTempData() {
    // The temporary package of an untitled project goes with its time-number folder.
    if (projectTempPath.empty())
        return;
    fs::path const package(projectTempPath);
    std::error_code ignored;
    // The package goes with all its contents, but the folder around it is removed only when it is
    // empty, so anything else in there stays. The error_code forms report file errors without
    // throwing, which matters because the destructor calls this.
    fs::remove_all(package, ignored);
    fs::remove(package.parent_path(), ignored);
}

} // namespace VtEditor

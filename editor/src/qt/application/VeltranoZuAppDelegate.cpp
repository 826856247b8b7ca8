#include "editor/qt/application/VeltranoZuAppDelegate.h"

#include "actionlib/LumrecStatsLoader.h"
#include "crashreport/CrashListener.h"
#include "crashreport/DefaultCrashResponder.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/application/CocoaUsageTracker.h"
#include "editor/qt/application/RecentProjects.h"
#include "editor/qt/application/RecordingHotKeys.h"
#include "editor/qt/application/ScriptedRecorderWindow.h"
#include "editor/qt/application/SystemSleepMonitor.h"
#include "editor/qt/application/UsageLoggerCrashResponder.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/dialogs/Ostra_PrefsController.h"
#include "editor/qt/dialogs/PreferencePanes.h"
#include "editor/qt/dialogs/ProjectOpenDialog.h"
#include "editor/qt/dialogs/WelcomeController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/FileRecoveryWindow.h"
#include "editor/qt/exporter/PelluxOutputManager.h"
#include "editor/qt/plugins/PluginLoader.h"
#include "editor/qt/recorder/CountdownWindow.h"
#include "editor/qt/recorder/DuringRecordingController.h"
#include "editor/qt/recorder/PauseHUDController.h"
#include "editor/qt/recorder/RecorderProcess.h"
#include "editor/qt/recorder/RecorderRegionSelection.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptTransitions.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/util/RedirectUtil.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "zonecommon/geometry/ScreenList.h"
// The editor window's header reads its marker title editor inline.
#include "actionlib/ZuProject.h"
#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/project/AppPackage.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/project/ProjectPackagePath.h"
#include "editor/core/project/RecordingRecoverer.h"
#include "editor/core/project/TrackAutoSavedDocuments.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "editor/qt/widgets/WindowNoticeBar.h"
#include "krystreamdata/CapturedFramesFile.h"
#include "krystreamdata/RecordingFiles.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/gl/CGL.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <typeinfo>

namespace VtEditor {

namespace fs = std::filesystem;

// --- crash catching: a crash of the editor leaves its crash log and hands it to KryCrashReporter ---
namespace {

// The editor's responder: the bundle's name, icon and version. The reporter is KryCrashReporter beside
// the program unless $VT_CRASH_REPORTER names another.
void enableCrashCatching() {
    VtCrashReport::CrashListener::enableCrashCatching(std::make_shared<UsageLoggerCrashResponder>());
}

} // namespace
// --- end crash catching ---

namespace {

VeltranoZuAppDelegate* s_sharedAppDelegate = nullptr;

std::string text(char const* key, char const* table) {
    return Localizer::localizeString(key, table);
}

// A modal question with the default button first and the alternate second; answers true for the
// default. The texts are shown verbatim.
bool askDefaultOrAlternate(char const* objectName, QMessageBox::Icon icon, std::string const& title,
                           std::string const& message, std::string const& defaultButton,
                           std::string const& alternateButton) {
    QMessageBox box(icon, QString(), QString::fromStdString(title));
    box.setObjectName(objectName);
    box.setInformativeText(QString::fromStdString(message));
    QAbstractButton* first = box.addButton(QString::fromStdString(defaultButton), QMessageBox::AcceptRole);
    box.addButton(QString::fromStdString(alternateButton), QMessageBox::RejectRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(first));
    prepareAlert(box);
    box.exec();
    return box.clickedButton() == first;
}

void showAlert(char const* objectName, QMessageBox::Icon icon, std::string const& title,
               std::string const& message, std::string const& button) {
    QMessageBox box(icon, QString(), QString::fromStdString(title));
    box.setObjectName(objectName);
    box.setInformativeText(QString::fromStdString(message));
    box.addButton(QString::fromStdString(button), QMessageBox::AcceptRole);
    prepareAlert(box);
    box.exec();
}

// A recording whose screen capture could not keep up says so on the window of the project it joins,
// in the status bar beside its timeline zoom controls, without stopping the user: the picture before
// each missed frame stands in its place, which a user sees as a stutter. A recording that missed none
// takes away what the last one said.
void tellOfMissedFrames(QMainWindow* window, std::string const& bundlePath) {
    std::optional<KryStreamData::CapturedFrames> const frames = KryStreamData::readCapturedFramesFile(
        (fs::path(bundlePath) / KryStreamData::RecordingFiles::CapturedFrames).string());
    if (!frames || frames->missed <= 0) {
        if (WindowNoticeBar* bar = WindowNoticeBar::shown(window))
            bar->hide();
        return;
    }
    // Right of the zoom button and slider, which end 262 points in.
    WindowNoticeBar::Band const band{280, int(MainEditorWindow::StatusBarHeight)};
    WindowNoticeBar::show(
        window, band,
        QString::fromStdString(
            text("%1 of %2 frames were not captured: the machine was too busy.", "Recording"))
            .arg(frames->missed)
            .arg(frames->due),
        QString::fromStdString(text("The frame before each one is shown in its place.", "Recording")));
}

// The render library's driver loading on a thread of its own, and its answer: whether a context can
// be made.
struct GraphicsDriverLoading {
    std::once_flag started;
    std::shared_future<bool> canMakeContext;
};

GraphicsDriverLoading& graphicsDriverLoading() {
    static GraphicsDriverLoading loading;
    return loading;
}

// The canvas renders with the render library's own OpenGL context (the window's widgets need none):
// the editor renders with OpenGL when the library can make one.
bool openGLContextCanBeMade() {
    VeltranoZuAppDelegate::startLoadingGraphicsDriver();
    try {
        return graphicsDriverLoading().canMakeContext.get();
    } catch (std::exception const& failed) {
        VtLog::warn("The GL driver could not be loaded: ", failed.what());
        return false;
    }
}

int firstScreenDepth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

bool isInsideFolder(std::string const& path, std::string const& folder) {
    return !folder.empty() && path.rfind(folder, 0) == 0;
}

bool isFolder(std::string const& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool pathExists(fs::path const& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

UserDefaults& defaults() {
    return VeltranoZuPrefs::sharedPrefs().defaults();
}

// The help menu's pages: the help book's keyboard page, the tutorials through the help window, the
// welcome window.
void showHelpPage(std::string const& page) {
    AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
    UserAssistanceManager* manager = factory ? factory->userAssistanceManager() : nullptr;
    if (page == "showWelcomeWindow:") {
        WelcomeController::welcomeWindow();
    } else if (page == "showGettingStarted:" || page == "showVideoTutorials:") {
        if (manager)
            manager->showHelpForTag(page == "showGettingStarted:" ? UserAssistanceManager::gettingStartedTag()
                                                                  : UserAssistanceManager::mainTag());
    } else if (auto* book = dynamic_cast<CocoaUserAssistanceManager*>(manager)) {
        book->showHelpBookPage(page);
    }
}

void openWebLink(std::string const& action) {
    if (action == "showProductSupport:")
        RedirectUtil::launchProductSupport();
    else if (action == "sendFeedback:")
        RedirectUtil::launchGetSatisfaction();
}

} // namespace

VeltranoZuAppDelegate::VeltranoZuAppDelegate() : VeltranoZuAppDelegate(Services{}) {}

VeltranoZuAppDelegate::VeltranoZuAppDelegate(Services services) : m_services(std::move(services)) {
    if (!s_sharedAppDelegate)
        s_sharedAppDelegate = this;
    // A delegate starts with no quit decided; one that an earlier delegate of the process decided and
    // never finished (its question still open when that delegate went) would end every open.
    AppleScriptBus::setQuitting(false);
    if (!m_services.enableCrashCatching)
        m_services.enableCrashCatching = enableCrashCatching;
    if (!m_services.saveDocument)
        m_services.saveDocument = [](EditorDocument& document) { return document.saveDocument(); };
    if (!m_services.saveDocumentAs)
        m_services.saveDocumentAs = [](EditorDocument& document) { return document.saveDocumentAs(); };
    if (!m_services.autoSaveDocument)
        m_services.autoSaveDocument = [](EditorDocument& document) { document.autoSaveZuProject(); };
    if (!m_services.recoverRecordingAtPath)
        m_services.recoverRecordingAtPath = [](std::string const& path) {
            return FileRecoveryWindow::recoverRecordingAtPath(path);
        };
    if (!m_services.removeRecoveryFilesForRecordingAtPath)
        m_services.removeRecoveryFilesForRecordingAtPath = [](std::string const& path) {
            RecordingRecoverer::removeRecoveryFilesForRecordingAtPath(path);
        };
    if (!m_services.showPreferences)
        m_services.showPreferences = [this] { showPrefs(); };
    // The recorder is the delegate's own: its status, and giving up the recording in progress.
    if (!m_services.recorderStatus)
        m_services.recorderStatus = [] {
            return RecorderProcess::hasInstance() ? int(RecorderProcess::instance()->status())
                                                  : int(RecorderProcess::Finished);
        };
    if (!m_services.abortRecording)
        m_services.abortRecording = [this] { abortRecording(); };
    if (!m_services.showHelp)
        m_services.showHelp = showHelpPage;
    if (!m_services.openLink)
        m_services.openLink = openWebLink;
    if (!m_services.sharingSetupAvailable)
        m_services.sharingSetupAvailable = [this] {
            PelluxOutputManager* const manager = pelluxOutputManager();
            return manager && manager->pelluxPluginView() != nullptr;
        };
    PelluxOutputManager::setManagerProvider([this] { return pelluxOutputManager(); });
    if (!m_services.loadPlugins) {
        m_services.loadPlugins = [this] {
            m_pluginLoader = std::make_unique<PluginLoader>();
            m_pluginLoader->loadPlugins();
        };
        m_services.unloadPlugins = [this] {
            if (m_pluginLoader)
                m_pluginLoader->unloadPlugins();
        };
    }
    if (m_services.loadPlugins)
        m_services.loadPlugins();
    // The asset bins of the project windows and scripts show the loader's built-in lists.
    if (m_pluginLoader) {
        AssetBinController::setDefaultAssetProvider(m_pluginLoader.get());
        AppleScriptTransitions::setLookup(AppleScriptTransitions::fromDescriptors(*m_pluginLoader));
    }
    firstTimeRunning21orLater();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    RecorderApplication::setRecorder(this);
    if (VeltranoZuApp* app = VeltranoZuApp::mainApp()) {
        app->setRecorder(this);
        m_scriptedRecorderWindow = std::make_unique<ScriptedRecorderWindow>();
        app->setRecorderWindow(m_scriptedRecorderWindow.get());
        app->setKeyDownHandler([this](QKeyEvent* event) { return keyDown(event->key()); });
        app->setJustBecameActiveHandler([this](bool inactive) { setJustBecameActive(inactive); });
        app->setDocuments([this] {
            return m_documentController ? m_documentController->documents() : std::vector<EditorDocument*>();
        });
        app->setHelpViewer([] { showHelpPage("index.html"); });
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        applicationDidBecomeActive();
                });
}

VeltranoZuAppDelegate::~VeltranoZuAppDelegate() {
    if (s_sharedAppDelegate == this)
        s_sharedAppDelegate = nullptr;
    if (m_recentProjects)
        WelcomeController::setRecentProjects({}, {});
    *m_alive = false;
    PelluxOutputManager::setManagerProvider({});
    if (m_pluginLoader && AssetBinController::defaultAssetProvider() == m_pluginLoader.get())
        AssetBinController::setDefaultAssetProvider(nullptr);
    if (m_pluginLoader)
        AppleScriptTransitions::setLookup({});
    detachRecorderObservers();
    if (RecorderApplication::recorder() == this)
        RecorderApplication::setRecorder(nullptr);
    if (VeltranoZuApp* app = VeltranoZuApp::mainApp()) {
        if (app->recorder() == this)
            app->setRecorder(nullptr);
        if (m_scriptedRecorderWindow)
            app->setRecorderWindow(nullptr);
        app->setKeyDownHandler({});
        app->setJustBecameActiveHandler({});
        app->setDocuments({});
    }
    dropAutoSavedDocumentList();
    if (m_services.unloadPlugins)
        m_services.unloadPlugins();
}

std::string VeltranoZuAppDelegate::temporaryFolderPath() {
    char const* temporary = std::getenv("TMPDIR");
    return (fs::path(temporary && *temporary ? temporary : "/tmp") / "Veltrano").string();
}

bool VeltranoZuAppDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
        ModifierFlagMonitor* monitor = factory ? factory->modifierFlagMonitor() : nullptr;
        auto const* key = static_cast<QKeyEvent*>(event);
        // A modifier key's own event may carry the state before it (as X11 reports it) or after:
        // the state after the event is what the editor hears.
        Qt::KeyboardModifiers modifiers = key->modifiers();
        Qt::KeyboardModifier own = Qt::NoModifier;
        switch (key->key()) {
        case Qt::Key_Shift:
            own = Qt::ShiftModifier;
            break;
        case Qt::Key_Control:
            own = Qt::ControlModifier;
            break;
        case Qt::Key_Alt:
            own = Qt::AltModifier;
            break;
        case Qt::Key_Meta:
            own = Qt::MetaModifier;
            break;
        default:
            break;
        }
        if (own != Qt::NoModifier)
            modifiers.setFlag(own, event->type() == QEvent::KeyPress);
        long const flags = CocoaWidgetView::convertModifierFlags(modifiers);
        // An event goes to each widget it passes on to: the monitor hears of a change once.
        if (monitor && monitor->modifierFlags() != flags)
            monitor->modifierFlagsChanged(flags);
    }
    return QObject::eventFilter(watched, event);
}

// ----- start-up -------------------------------------------------------------------------------------

void VeltranoZuAppDelegate::startLoadingGraphicsDriver() {
    GraphicsDriverLoading& loading = graphicsDriverLoading();
    std::call_once(loading.started, [&loading] {
        loading.canMakeContext =
            std::async(std::launch::async, [] { return VtRenderLib::cgl::prepareDriver(); }).share();
    });
}

void VeltranoZuAppDelegate::registerCodecComponents() {
    VtRenderLib::MovieCodecComponents::loadInstalledComponents();
}

void VeltranoZuAppDelegate::installMediaLoaders() {
    static bool const installed = [] {
        // A recording's side files are read through the process's loader.
        CocoaEditorObjectFactory::installScreenMetaDataLoader();
        // Recording bundles load as sources through their own statistics loader.
        static VtMediaLib::LumrecStatsLoader loader;
        VtMediaLib::MediaFileStats::addStatsLoader(&loader);
        registerCodecComponents();
        return true;
    }();
    static_cast<void>(installed);
}

void VeltranoZuAppDelegate::firstTimeRunning21orLater() {
    UserDefaults& stored = defaults();
    if (stored.boolValue("HasRun2_1"))
        return;
    // The update framework's stored choices would be removed here, so that it asks again; the editor
    // has no update framework.
    stored.setObject("HasRun2_1", true);
    stored.synchronize();
}

bool VeltranoZuAppDelegate::hasMillionsOfColors(int bitsPerPixel) {
    // Three samples a pixel; 8 bits a sample pass, 7 do not.
    return bitsPerPixel / 3 >= 8;
}

bool VeltranoZuAppDelegate::applicationWillFinishLaunching() {
    bool const accelerated =
        m_services.graphicsAccelerated ? m_services.graphicsAccelerated() : openGLContextCanBeMade();
    if (!accelerated) {
        showAlert(
            "GraphicsRequiredAlert", QMessageBox::Critical, text("Quartz Extreme Required", ""),
            text("Veltrano requires a graphics card that is compatible with Quartz Extreme. One or more "
                 "of your graphics cards does not support Quartz Extreme.",
                 ""),
            text("OK", ""));
        // No project window exists yet: the quit is granted at once.
        if (applicationShouldTerminate() == TerminateReply::Now)
            finishTerminating();
        return false;
    }
    int const depth = m_services.screenDepth ? m_services.screenDepth() : firstScreenDepth();
    if (!hasMillionsOfColors(depth))
        showAlert("MillionsOfColorsAlert", QMessageBox::Warning,
                  text("Please set display to millions of colors.", "Veltrano"),
                  text("You must set your color display to millions of colors or higher in the System "
                       "Preferences to record.",
                       "Veltrano"),
                  text("Close", ""));
    installMediaLoaders();

    m_documentController = std::make_unique<VeltranoZuDocController>();
    m_documentController->isAutoSaveRecoveryRunning = [this] { return m_autoSaveRecoveryRunning; };
    m_documentController->addRecordingToCurrentProject = [this](std::string const& path) {
        return openRecording(path);
    };
    m_documentController->documentWindowMade = [this](EditorDocument* document) { installMenuBar(document); };
    m_documentController->askToCloseDocument = [this](EditorDocument* document) {
        return askToSaveChanges(*document);
    };
    // A revert's package that did not open again leaves no window: the editor ends as after the
    // last window's close.
    m_documentController->reopenEnded = [this] {
        QTimer::singleShot(0, this, [this] { lastWindowClosed(); });
    };
    m_documentController->documentClosed = [this] { documentClosed(); };
    m_recentProjects = std::make_unique<RecentProjects>(defaults(), RecentProjects::standardSharedListPath());
    m_documentController->documentPlaced = [this](EditorDocument* document) {
        // A recovered autosave lives in the temporary folder until the user saves it somewhere.
        std::string const path = document->filePath();
        if (m_recentProjects && !path.empty() &&
            !isInsideFolder(path,
                            AppPackage::pathForApplicationSupportArdenwickVeltranoTemporaryProjectsFolder()))
            m_recentProjects->add(path);
    };
    WelcomeController::setRecentProjects(
        [this] { return m_recentProjects ? m_recentProjects->projects() : std::vector<std::string>(); },
        [this](std::string const& path) { openRecentProject(path); });
    // No menu bar stays on this desktop once the last window goes: the delegate decides whether the
    // program ends then (a recording or the recorder's window on its way keeps it).
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        connect(application, &QGuiApplication::lastWindowClosed, this,
                [this] { QTimer::singleShot(0, this, [this] { lastWindowClosed(); }); });
    }
    // The documents record their autosaves in the list from here on.
    m_trackAutoSavedDocuments = TrackAutoSavedDocuments::init();
    TrackAutoSavedDocuments::setShared(m_trackAutoSavedDocuments.get());
    if (m_services.enableCrashCatching)
        m_services.enableCrashCatching();
    // The recorder window's region choice runs the region selection in this process.
    RecorderWindowController::setSelectionStarter(RecorderRegionSelection::starter());
    // A new project's canvas, and the canvas a recording sets on an empty project, follow what the
    // recorder window records: a region's own size, or a share of the whole display. Before the
    // window is made, a new project gets the share of the first screen.
    VeltranoZuPrefs::sharedPrefs().setRecorderRegionSource([] {
        VeltranoZuPrefs::RecorderRegion region;
        if (RecorderWindowController::hasSharedWindow()) {
            RecorderWindowController const& window = RecorderWindowController::sharedWindow();
            // A desktop window's size is known only to the desktop: its canvas is a share of the display.
            region.kind = window.recordsWithoutArea() ? int(RecorderWindowController::FullScreen)
                                                      : window.typeOfScreenRecording();
            // The recording has the region's device pixels, which a scaled desktop has more of than
            // points.
            QRectF const frame = window.regionDescription().frame();
            if (!frame.isEmpty())
                region.frame =
                    QSizeF(Zonecommon::ScreenList::current().devicePixelsFromCocoaRect(frame).size());
        } else if (QScreen const* screen = QGuiApplication::primaryScreen()) {
            // A full-screen recording has the screen's own pixels, however the desktop is scaled.
            region.frame = QSizeF(screen->size()) * screen->devicePixelRatio();
        }
        return region;
    });

    processAutoSavedDocs(*m_documentController);
    startAutoSaveTimer();
    ageRecordings();
    handleRecoverableRecordings(*m_documentController);

    if (AbstractEditorObjectFactory* factory = EditorObjectFactory::instance())
        if (UsageTracker* usage = factory->usageTracker())
            usage->increaseCountForKey(UsageTracker::LaunchedKey, 1);
    return true;
}

std::vector<std::string> VeltranoZuAppDelegate::openFiles(std::vector<std::string> const& paths) {
    std::vector<std::string> failed;
    for (std::string const& given : paths) {
        // The message names the package as the editor knows it, however the path was written.
        std::string const path = ProjectPackagePath::normalised(given);
        DocumentError error;
        if (!m_documentController->openDocumentWithContentsOfURL(path, true, &error)) {
            failed.push_back(path);
            m_documentController->presentError(error, path);
        }
    }
    return failed;
}

std::vector<std::string> VeltranoZuAppDelegate::openFilesQuietly(std::vector<std::string> const& paths) {
    std::vector<std::string> failures;
    for (std::string const& path : paths) {
        DocumentError error;
        if (m_documentController->openDocumentWithContentsOfURL(path, true, &error))
            continue;
        // An open put off (a recovery offer runs, or the package's document is still closing) opens
        // the package later: it did not fail.
        if (error == DocumentError::cocoa(0))
            continue;
        VtLog::info("The document ", path, " could not be opened, code ", error.code);
        failures.push_back(path + " could not be opened" + (error.reason.empty() ? "" : ": " + error.reason));
    }
    return failures;
}

void VeltranoZuAppDelegate::applicationDidFinishLaunching() {
    // A missing annotation library is the first start of the application: the welcome window shows.
    if (!pathExists(SharedAnnotationProvider::pathForAnnotationsBinInUserDomain()))
        defaults().setObject("welcomeFlag", 1);
    m_hotKeys = std::make_unique<RecordingHotKeys>(
        [this]() -> RecordingProtocol* {
            return VeltranoZuApp::mainApp() ? VeltranoZuApp::mainApp()->recorder() : this;
        },
        [this]() -> QWidget* {
            std::vector<EditorDocument*> const documents =
                m_documentController ? m_documentController->documents() : std::vector<EditorDocument*>();
            return documents.empty() ? nullptr : documents.back()->window();
        });
    updateStatusMenuState();
    buildDockMenu();
    m_sleepMonitor = std::make_unique<SystemSleepMonitor>(SystemSleepMonitor::Handlers{
        [this] { systemSleepNotifications(false); }, [this] { systemSleepNotifications(true); },
        [this] { systemUserSwitchedBackIn(); }, [this] { systemWakeupNotifications(); }});
    observeAutoSaveDefaults();
    std::error_code ignored;
    fs::remove_all(temporaryFolderPath(), ignored);
    openRecorderOrUntitledDoc();
}

void VeltranoZuAppDelegate::observeAutoSaveDefaults() {
    if (m_autoSaveObserversAdded)
        return;
    std::weak_ptr<bool> const alive = m_alive;
    for (char const* key : {"AutoSaveFlag", "AutoSaveMinutes"})
        defaults().addObserver(key, [this, alive] {
            if (auto const living = alive.lock(); living && *living)
                autoSaveSettingsChanged();
        });
    m_autoSaveObserversAdded = true;
}

void VeltranoZuAppDelegate::openRecorderOrUntitledDoc() {
    if (!m_documentController->documents().empty() || m_recordsAtStart)
        return;
    int const choice = VeltranoZuPrefs::sharedPrefs().onStartupOpenIndex();
    if (choice == VeltranoZuPrefs::startupShowsRecorder &&
        (m_services.showRecorderUI ? m_services.showRecorderUI() : showRecorderUI()))
        return;
    if (choice == VeltranoZuPrefs::startupOpensLastProject && m_recentProjects) {
        // The newest project that still opens; a new project when none does.
        std::vector<std::string> const recent = m_recentProjects->projects();
        if (!recent.empty()) {
            DocumentError error;
            if (EditorDocument* document =
                    m_documentController->openDocumentWithContentsOfURL(recent.front(), true, &error)) {
                m_currentWindow = document->window();
                return;
            }
            m_documentController->presentError(error, recent.front());
        }
    }
    if (choice != VeltranoZuPrefs::startupShowsRecorder &&
        choice != VeltranoZuPrefs::startupOpensNewProject &&
        choice != VeltranoZuPrefs::startupOpensLastProject)
        // A damaged defaults file must not keep the editor from starting.
        VtLog::error("unexpected value for onStartupOpenIndex: ", choice);
    DocumentError error;
    if (EditorDocument* document = m_documentController->openUntitledDocumentAndDisplay(true, &error))
        m_currentWindow = document->window();
    // A new project to start from, and the projects of the last runs to go back to: the welcome
    // window lists them over the project's window.
    if (choice == VeltranoZuPrefs::startupOpensNewProject && m_recentProjects &&
        !m_recentProjects->projects().empty())
        WelcomeController::welcomeWindow();
}

void VeltranoZuAppDelegate::installMenuBar(EditorDocument* document) {
    if (document && document->window())
        new VeltranoZuMenuBar(*document->window(), document, this);
}

// ----- quitting ---------------------------------------------------------------------------------------

void VeltranoZuAppDelegate::terminate() {
    if (askToStopExports() && askAboutEditedDocuments())
        terminateAfterAsking();
}

bool VeltranoZuAppDelegate::askToStopExports() {
    EditorDocument* exporting = nullptr;
    if (m_documentController)
        for (EditorDocument* document : m_documentController->documents())
            if (document->isExporting()) {
                exporting = document;
                break;
            }
    if (!exporting)
        return true;
    QMainWindow* window = exporting->window();
    if (window)
        window->raise();
    std::string message = text("The export of \"%@\" has not finished. If you quit now, the movie it is "
                               "writing will not be complete.",
                               "");
    if (std::string::size_type const at = message.find("%@"); at != std::string::npos)
        message.replace(at, 2, exporting->displayName());
    QMessageBox box(QMessageBox::Warning, QString(),
                    QString::fromStdString(text("Do you want to quit and stop the export?", "")),
                    QMessageBox::NoButton, window);
    box.setObjectName("QuitWhileExportingAlert");
    box.setInformativeText(QString::fromStdString(message));
    QAbstractButton* cancel =
        box.addButton(QString::fromStdString(text("Cancel", "")), QMessageBox::RejectRole);
    QAbstractButton* quit =
        box.addButton(QString::fromStdString(text("Quit", "")), QMessageBox::DestructiveRole);
    // Going on with the export is what a stray Return or Escape does.
    box.setDefaultButton(qobject_cast<QPushButton*>(cancel));
    box.setEscapeButton(cancel);
    prepareAlert(box);
    box.exec();
    return box.clickedButton() == quit;
}

bool VeltranoZuAppDelegate::askAboutEditedDocuments() {
    if (!m_documentController)
        return true;
    for (EditorDocument* document : m_documentController->documents())
        if (!askToSaveChanges(*document))
            return false;
    return true;
}

bool VeltranoZuAppDelegate::askToSaveChanges(EditorDocument& document) {
    QMainWindow* window = document.window();
    // A window that is closing was asked about as its close began. One hidden for a recording is
    // still asked about: its changes are not dealt with.
    if (!window || document.isCloseAnswered() || !window->isWindowModified())
        return true;
    window->raise();
    std::string title = text("Do you want to save the changes made to the document \"%@\"?", "");
    if (std::string::size_type const at = title.find("%@"); at != std::string::npos)
        title.replace(at, 2, document.displayName());
    QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(title), QMessageBox::NoButton,
                    window);
    box.setObjectName("SaveChangesAlert");
    box.setInformativeText(
        QString::fromStdString(text("Your changes will be lost if you don't save them.", "")));
    QAbstractButton* save = box.addButton(QString::fromStdString(text("Save", "")), QMessageBox::AcceptRole);
    QAbstractButton* cancel =
        box.addButton(QString::fromStdString(text("Cancel", "")), QMessageBox::RejectRole);
    box.addButton(QString::fromStdString(text("Don't Save", "")), QMessageBox::DestructiveRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(save));
    box.setEscapeButton(cancel);
    prepareAlert(box);
    // Scripts are told that a question waits for the user, and when it no longer does.
    m_saveChangesQuestion = &box;
    AppleScriptAnnouncer::shared().changed();
    box.exec();
    m_saveChangesQuestion = nullptr;
    AppleScriptAnnouncer::shared().changed();
    QAbstractButton* chosen = box.clickedButton();
    if (!chosen || chosen == cancel)
        return false;
    if (chosen == save) {
        if (!m_services.saveDocument) {
            VtLog::error("The project cannot be saved yet: the quit is cancelled");
            return false;
        }
        if (!m_services.saveDocument(document))
            return false;
    }
    return true;
}

bool VeltranoZuAppDelegate::withdrawSaveChangesQuestion() {
    if (!m_saveChangesQuestion)
        return false;
    m_saveChangesQuestion->reject();
    return true;
}

void VeltranoZuAppDelegate::terminateAfterAsking() {
    // Once the quit is decided, scripts hear that the editor is going rather than reach windows and
    // projects that are closing.
    switch (applicationShouldTerminate()) {
    case TerminateReply::Now:
        AppleScriptBus::setQuitting(true);
        finishTerminating();
        break;
    case TerminateReply::Later:
        AppleScriptBus::setQuitting(true);
        break;
    case TerminateReply::Cancel:
        AppleScriptBus::setQuitting(false);
        break;
    }
}

VeltranoZuAppDelegate::TerminateReply VeltranoZuAppDelegate::applicationShouldTerminate() {
    int const status = m_services.recorderStatus ? m_services.recorderStatus() : 0;
    if (status != recordingStatus && status != pausedStatus) {
        if (m_privateTerminateCounter > maximumTerminatePolls - 1)
            return TerminateReply::Now;
        return waitForMainEditorWindowsToClose();
    }
    std::string title = text("Do you want to quit and delete the current recording?", "Recorder");
    if (status == recordingStatus)
        title += text("\n\nNote: If you cancel this message will appear in the recording.", "Recorder");
    if (askDefaultOrAlternate("QuitWhileRecordingAlert", QMessageBox::Critical, title, std::string(),
                              text("Cancel", ""), text("Quit", "")))
        return TerminateReply::Cancel;
    if (m_services.abortRecording)
        m_services.abortRecording();
    m_wasTerminating = true;
    return TerminateReply::Later;
}

std::vector<VeltranoZuMainEditorWindow*> VeltranoZuAppDelegate::mainEditorWindows() {
    std::vector<VeltranoZuMainEditorWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (typeid(*widget) == typeid(VeltranoZuMainEditorWindow))
            windows.push_back(static_cast<VeltranoZuMainEditorWindow*>(widget));
    return windows;
}

VeltranoZuAppDelegate::TerminateReply VeltranoZuAppDelegate::waitForMainEditorWindowsToClose() {
    std::vector<VeltranoZuMainEditorWindow*> const windows = mainEditorWindows();
    if (windows.empty())
        return TerminateReply::Now;
    // Each document's changes were dealt with before the quit was decided: no window asks again.
    for (VeltranoZuMainEditorWindow* window : windows) {
        EditorDocument* document =
            m_documentController ? m_documentController->documentForWindow(window) : nullptr;
        if (document)
            document->closeWindowWithChangesDealtWith();
        else
            window->close();
    }
    QTimer::singleShot(250, this, [this] { privateTerminateApplication(true); });
    return TerminateReply::Later;
}

void VeltranoZuAppDelegate::privateTerminateApplication(bool scheduled) {
    ++m_privateTerminateCounter;
    if (!scheduled)
        return;
    // A save still running (its copies, its questions ending) is waited for however long it takes:
    // the quit would otherwise end it half done.
    if (m_documentController)
        for (EditorDocument* document : m_documentController->documents())
            if (document->isBusy()) {
                QTimer::singleShot(250, this, [this] { privateTerminateApplication(true); });
                return;
            }
    for (VeltranoZuMainEditorWindow* window : mainEditorWindows())
        if (window->isRenderStillRendering() && m_privateTerminateCounter <= maximumTerminatePolls - 1) {
            QTimer::singleShot(250, this, [this] { privateTerminateApplication(true); });
            return;
        }
    replyToApplicationShouldTerminate(true);
}

void VeltranoZuAppDelegate::replyToApplicationShouldTerminate(bool terminate) {
    m_wasTerminating = false;
    if (terminate)
        finishTerminating();
}

void VeltranoZuAppDelegate::finishTerminating() {
    applicationWillTerminate();
    if (m_services.quitApplication) {
        m_services.quitApplication();
        return;
    }
    // Qt's quit closes the windows first and is given up when one of them keeps itself open; the quit
    // is decided by now (every project's changes dealt with), so the event loop ends all the same.
    QCoreApplication::quit();
    QCoreApplication::exit(0);
}

void VeltranoZuAppDelegate::applicationWillTerminate() {
    if (m_terminated)
        return;
    m_terminated = true;
    clearUnfinishedRecording();
    if (m_duringRecordingController)
        m_duringRecordingController->closeWindow();
    m_duringRecordingController.reset();
    if (m_autoSaveDocumentsTimer)
        m_autoSaveDocumentsTimer->stop();
    if (m_trackAutoSavedDocuments)
        m_trackAutoSavedDocuments->deletePathsFile();
    m_notifyAppDidBecomeActiveList.clear();
    dropAutoSavedDocumentList();
    m_autoSaveDocumentsTimer.reset();
    // The defaults' observers stop reaching the delegate.
    *m_alive = false;
    m_autoSaveObserversAdded = false;
    if (m_prefs)
        m_prefs->destroyPreferencesWindow();
    m_prefs.reset();
    m_hotKeys.reset();
    m_sleepMonitor.reset();
    m_countdown.reset();
    m_pauseWindow.reset();
    RecorderWindowController::releaseSharedWindow();
    detachRecorderObservers();
    RecorderProcess::cleanup();
    VeltranoZuPrefs::sharedPrefs().defaults().synchronize();
}

// ----- autosave and the recovery offers ------------------------------------------------------------------

// Every listed package with autosaved changes is offered, the untitled ones in the temporary
// projects folder and the saved packages alike: after a crash the work of every open project comes
// back at once, not only when a package happens to be opened again.
void VeltranoZuAppDelegate::processAutoSavedDocs(VeltranoZuDocController& controller) {
    controller.setPresentError(false);
    m_autoSaveRecoveryRunning = true;
    std::string const temporaryProjects =
        AppPackage::pathForApplicationSupportArdenwickVeltranoTemporaryProjectsFolder();
    // A listed package with no autosave in it (its first autosave never got written) has nothing to
    // offer.
    auto const recoverable = [&](std::string const& path) {
        return isFolder(path) && pathExists(fs::path(path) / AppPackage::autoSaveFileName);
    };
    std::vector<std::string> paths;
    for (std::size_t i = 0; m_trackAutoSavedDocuments && i < m_trackAutoSavedDocuments->autoSavedPathCount();
         ++i)
        paths.push_back(m_trackAutoSavedDocuments->autoSavedPathAtIndex(i));
    if (std::count_if(paths.begin(), paths.end(), recoverable) > 0) {
        bool const open = askDefaultOrAlternate(
            "AutoSavedProjectsAlert", QMessageBox::Critical, text("Auto-saved projects found", "Preferences"),
            text("Veltrano recovered a project. Do you want to open or delete the autosaved project(s)?",
                 "Preferences"),
            text("Open", ""), text("Delete", ""));
        m_autoSaveRecoveryRunning = false;
        if (!open) {
            m_trackAutoSavedDocuments->deletePathsFile();
            for (std::string const& path : paths)
                if (isFolder(path)) {
                    std::error_code ignored;
                    fs::remove(fs::path(path) / AppPackage::autoSaveFileName, ignored);
                }
            m_trackAutoSavedDocuments->clearAutoSavedPathsArray();
        } else {
            // Packages whose autosave cannot be opened now keep it untouched, and stay listed for a
            // later start (a newer editor, or the file mended by hand); the user is told which
            // files they are and what in them does not read.
            std::vector<std::string> kept;
            std::string unreadable;
            for (std::string const& path : paths) {
                if (!recoverable(path))
                    continue;
                fs::path const package(path);
                fs::path const autoSaved = package / AppPackage::autoSaveFileName;
                fs::path const saved = package / AppPackage::projectFileName;
                std::string reason;
                if (ProjectDocumentFile::verifyXMLPath(autoSaved.string(), path, &reason) != 0) {
                    VtLog::error("The autosave of ", path, " does not read back; it stays for later");
                    kept.push_back(path);
                    unreadable += "\n\n" + autoSaved.string() + ": " + reason;
                    continue;
                }
                if (!isInsideFolder(path, temporaryProjects)) {
                    // A saved package opens at its own place with its autosave read in place of the
                    // saved document, which stays as it is until the user saves.
                    EditorDocument::takesAutosavesWithoutAsking() = true;
                    try {
                        DocumentError error;
                        if (!controller.openDocumentWithContentsOfURL(path, true, &error))
                            VtLog::error("couldn't open auto-saved document pathURL = ", path);
                    } catch (std::exception const& exception) {
                        VtLog::error("couldn't open auto-saved document ", path, ": ", exception.what());
                    }
                    EditorDocument::takesAutosavesWithoutAsking() = false;
                    continue;
                }
                // Each package is judged by its own autosave only; the autosave replaces the saved
                // document in one rename, so the package never stands without one.
                std::error_code moved;
                fs::rename(autoSaved, saved, moved);
                if (moved)
                    continue;
                try {
                    DocumentError error;
                    if (EditorDocument* document =
                            controller.openDocumentWithContentsOfURL(path, true, &error)) {
                        document->markDocAsRecovered();
                    } else {
                        VtLog::error("couldn't open auto-saved document pathURL = ", path);
                    }
                } catch (std::exception const& exception) {
                    VtLog::error("couldn't open auto-saved document ", path, ": ", exception.what());
                }
            }
            // The list names from here on what is kept and what the restored projects autosave now.
            m_trackAutoSavedDocuments->clearAutoSavedPathsArray();
            for (std::string const& path : kept)
                m_trackAutoSavedDocuments->addAutoSavedPath(path);
            autoSaveDocuments();
            if (!unreadable.empty())
                showAlert("UnreadableAutoSavesAlert", QMessageBox::Warning,
                          text("Some autosaved projects could not be opened", "Preferences"),
                          text("These files hold what this version of Veltrano cannot read. They stay "
                               "where they are and are offered again at the next start:",
                               "Preferences") +
                              unreadable,
                          text("OK", ""));
        }
    }
    m_autoSaveRecoveryRunning = false;
    controller.openDelayedProjects();
}

void VeltranoZuAppDelegate::startAutoSaveTimer() {
    if (!restartAutoSaveTimer())
        dropAutoSavedDocumentList();
}

void VeltranoZuAppDelegate::dropAutoSavedDocumentList() {
    if (TrackAutoSavedDocuments::shared() == m_trackAutoSavedDocuments.get())
        TrackAutoSavedDocuments::setShared(nullptr);
    m_trackAutoSavedDocuments.reset();
}

void VeltranoZuAppDelegate::autoSaveSettingsChanged() {
    restartAutoSaveTimer();
}

bool VeltranoZuAppDelegate::restartAutoSaveTimer() {
    m_autoSaveDocumentsTimer.reset();
    VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
    double const seconds = prefs.autoSaveIntervalInSeconds();
    if (!prefs.autoSaveEnabled() || seconds <= 0)
        return false;
    m_autoSaveDocumentsTimer = std::make_unique<QTimer>();
    m_autoSaveDocumentsTimer->setObjectName("AutoSaveTimer");
    m_autoSaveDocumentsTimer->setInterval(
        std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
    connect(m_autoSaveDocumentsTimer.get(), &QTimer::timeout, this, [this] { autoSaveDocuments(); });
    m_autoSaveDocumentsTimer->start();
    return true;
}

void VeltranoZuAppDelegate::autoSaveDocuments() {
    // Every tick, whether or not the application is in front: work left in a window behind another
    // program's is as much at risk.
    if (!m_documentController || !m_services.autoSaveDocument)
        return;
    try {
        for (EditorDocument* document : m_documentController->documents())
            if (typeid(*document) == typeid(EditorDocument))
                m_services.autoSaveDocument(*document);
    } catch (std::exception const& exception) {
        VtLog::error("autoSaveDocuments error = ", exception.what());
    }
}

void VeltranoZuAppDelegate::ageRecordings(std::chrono::system_clock::time_point now) {
    VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
    QString stored = prefs.recordingsPathAsStoredInPrefs();
    if (stored == "~" || stored.startsWith("~/"))
        stored = QDir::homePath() + stored.mid(1);
    if (stored.isEmpty())
        return;
    std::string const folder =
        (stored + VeltranoZuPrefs::recordingsVeltranoTempLastPathComponent()).toStdString();
    if (!isFolder(folder))
        return;
    QVariantMap const unfinished = defaults().dictionaryValue(VeltranoZuPrefs::unfinishedRecordingsKey);
    double const limit = prefs.recordingsAgingNumDays() * 86400.0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        fs::path const bundle = entry->path();
        if (bundle.extension() != ".vlrec")
            continue;
        // An unfinished recording waits for its offer.
        if (unfinished.contains(QString::fromStdString(bundle.string())))
            continue;
        struct stat info {};
        if (::lstat(bundle.c_str(), &info) != 0)
            continue;
        double const age =
            std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(info.st_mtime))
                .count();
        if (age <= limit)
            continue;
        std::error_code removed;
        fs::remove_all(bundle, removed);
        if (removed) {
            VtLog::error("Could not delete the old recording ", bundle.string(), ": ", removed.message());
            return;
        }
    }
}

void VeltranoZuAppDelegate::handleRecoverableRecordings(VeltranoZuDocController& controller) {
    QVariantMap const unfinished = defaults().dictionaryValue(VeltranoZuPrefs::unfinishedRecordingsKey);
    if (unfinished.isEmpty())
        return;
    // One recording a start; the others are offered at later starts.
    std::string const path = unfinished.firstKey().toStdString();
    bool recover = true;
    if (controller.documents().empty())
        recover = askDefaultOrAlternate("RecoverRecordingAlert", QMessageBox::Warning,
                                        text("Recording quit unexpectedly", "Recording"),
                                        text("Do you want to recover the recording?", "Recording"),
                                        text("Recover", ""), text("Delete", ""));
    if (!recover) {
        clearUnfinishedRecordingForPath(path);
        return;
    }
    if (!m_services.recoverRecordingAtPath || !m_services.recoverRecordingAtPath(path))
        return;
    clearUnfinishedRecordingForPath(path);
    if (controller.documents().empty()) {
        DocumentError error;
        controller.openUntitledDocumentAndDisplay(true, &error);
    }
    std::vector<EditorDocument*> const documents = controller.documents();
    if (documents.empty() || !documents.back()->mainEditorWindow())
        return;
    VtLog::info("Trying to import ", path);
    int imported = 0;
    documents.back()->mainEditorWindow()->importSources({path}, imported);
}

void VeltranoZuAppDelegate::clearUnfinishedRecordingForPath(std::string const& path) {
    UserDefaults& stored = defaults();
    QVariantMap unfinished = stored.dictionaryValue(VeltranoZuPrefs::unfinishedRecordingsKey);
    unfinished.remove(QString::fromStdString(path));
    if (unfinished.isEmpty())
        stored.removeObject(VeltranoZuPrefs::unfinishedRecordingsKey);
    else
        stored.setObject(VeltranoZuPrefs::unfinishedRecordingsKey, unfinished);
    stored.synchronize();
    if (m_services.removeRecoveryFilesForRecordingAtPath)
        m_services.removeRecoveryFilesForRecordingAtPath(path);
}

// ----- recordings ----------------------------------------------------------------------------------------

bool VeltranoZuAppDelegate::addRecordingToProject(EditorDocument* document, std::string const& bundlePath) {
    MainEditorWindow* root = document ? document->mainEditorWindow() : nullptr;
    if (!root || !pathExists(bundlePath)) {
        VtLog::error("The recording ", bundlePath,
                     " could not be added: ", root ? "it is not there" : "no project takes it");
        return false;
    }
    try {
        auto const timeline = document->project() ? document->project()->timeline() : nullptr;
        bool const timelineEmpty = !timeline || timeline->endTime() <= 0;
        root->addRecordingToClipBin(bundlePath, timelineEmpty, 0);
        root->showMedia();
        tellOfMissedFrames(document->window(), bundlePath);
        return true;
    } catch (std::exception const& exception) {
        VtLog::error("The recording ", bundlePath, " could not be added: ", exception.what());
        return false;
    }
}

EditorDocument* VeltranoZuAppDelegate::openRecording(std::string const& bundlePath) {
    EditorDocument* document = launchCurrentDocument();
    if (!addRecordingToProject(document, bundlePath))
        return nullptr;
    if (QMainWindow* window = document->window()) {
        window->raise();
        window->activateWindow();
    }
    return document;
}

void VeltranoZuAppDelegate::postRecordingAddClipToMediaBin(std::string const& bundlePath) {
    EditorDocument* document = launchCurrentDocument();
    if (addRecordingToProject(document, bundlePath)) {
        // The welcome greets a new user's first recording; the flag goes once it has, so the next
        // recordings land without it until a start finds the user's library missing again.
        VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
        if (prefs.showWelcomeScreen()) {
            prefs.defaults().setObject("welcomeFlag", 0);
            prefs.defaults().synchronize();
            WelcomeController::welcomeWindow();
        }
        return;
    }
    QWidget* window = document ? document->window() : nullptr;
    QMessageBox sheet(QMessageBox::Warning, QString(),
                      QString::fromStdString(text(
                          "Veltrano cannot process the recording. Please try recording again.", "Recorder")),
                      {}, window);
    sheet.setObjectName("CannotProcessRecordingSheet");
    sheet.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    sheet.addButton(QString::fromStdString(text("Close", "")), QMessageBox::AcceptRole);
    prepareAlert(sheet);
    sheet.exec();
}

void VeltranoZuAppDelegate::recoverCrashedRecording(std::string const& bundlePath) {
    if (m_services.recoverRecordingAtPath && m_services.recoverRecordingAtPath(bundlePath)) {
        postRecordingAddClipToMediaBin(bundlePath);
        clearUnfinishedRecordingForPath(bundlePath);
        return;
    }
    // Nothing of the recording is thrown away: what could not be rebuilt now may be later.
    showAlert(
        "RecordingNotRecoveredAlert", QMessageBox::Warning,
        text("The recording could not be recovered", "Recording"),
        QString::fromStdString(
            text("It is kept at %@ and will be offered again the next time Veltrano starts.", "Recording"))
            .replace("%@", QString::fromStdString(bundlePath))
            .toStdString(),
        text("Close", ""));
    showRecorderWindowAgain();
}

// ----- services ------------------------------------------------------------------------------------------

EditorDocument* VeltranoZuAppDelegate::launchCurrentDocument() {
    if (m_currentWindow)
        QApplication::setActiveWindow(m_currentWindow);
    maximizeWindowIfMinimized();
    if (!m_documentController)
        return nullptr;
    std::vector<EditorDocument*> const documents = m_documentController->documents();
    if (m_currentWindow) {
        m_currentWindow->setWindowState(m_currentWindow->windowState() & ~Qt::WindowMinimized);
        for (EditorDocument* document : documents)
            if (document->window() == m_currentWindow)
                return document;
    }
    if (VeltranoZuMainEditorWindow* front = frontmostEditorWindow())
        for (EditorDocument* document : documents)
            if (document->window() == front)
                return document;
    if (documents.empty()) {
        DocumentError error;
        EditorDocument* document = m_documentController->openUntitledDocumentAndDisplay(true, &error);
        if (document)
            m_currentWindow = document->window();
        return document;
    }
    m_currentWindow = documents.back()->window();
    return documents.back();
}

VeltranoZuMainEditorWindow* VeltranoZuAppDelegate::frontmostEditorWindow() const {
    auto const projectWindow = [](QWidget* window) {
        return dynamic_cast<VeltranoZuMainEditorWindow*>(window);
    };
    if (VeltranoZuMainEditorWindow* active = projectWindow(QApplication::activeWindow()))
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (VeltranoZuMainEditorWindow* window = projectWindow(widget); window && window->isVisible())
            return window;
    return nullptr;
}

void VeltranoZuAppDelegate::minimizeWindows() {
    bool const wayland = VtBase::platform::waylandSession();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A window minimised already stays so after the recording, as the user left it.
        if (!widget->isVisible() || !widget->isWindow() || widget->isMinimized())
            continue;
        m_hiddenForRecording.push_back(HiddenWindow{widget, widget->windowState()});
        if (wayland)
            widget->hide();
        else
            widget->showMinimized();
    }
}

// Each window comes back as it was before it was minimised: showNormal would also take a maximised
// window out of its maximised state, back to its normal frame, which for a project window is the
// screen's size with the title bar's height past the screen's bottom.
void VeltranoZuAppDelegate::maximizeWindowIfMinimized() {
    showWindowsHiddenForRecording();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != m_currentWindow.data() && widget->isMinimized())
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
}

bool VeltranoZuAppDelegate::showWindowsHiddenForRecording() {
    std::vector<HiddenWindow> hidden = std::move(m_hiddenForRecording);
    m_hiddenForRecording.clear();
    // The current window comes last, in front of the others.
    std::stable_partition(hidden.begin(), hidden.end(), [this](HiddenWindow const& entry) {
        return entry.window != m_currentWindow.data();
    });
    bool shown = false;
    for (HiddenWindow const& entry : hidden) {
        QWidget* const widget = entry.window.data();
        if (!widget)
            continue;
        bool back = false;
        // Out of the minimised state with the other states it had before (maximised, say), as with
        // the frame it had. They are the ones kept from then: on X11 the minimising takes the
        // maximised state away and gives it back, and the window manager's report of the moment
        // between may have taken it from the window's state since.
        if (widget->isMinimized()) {
            Qt::WindowStates const kept = entry.state & (Qt::WindowMaximized | Qt::WindowFullScreen);
            widget->setWindowState((widget->windowState() &
                                    ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) |
                                   kept);
            back = true;
        }
        if (!widget->isVisible()) {
            widget->show();
            back = true;
        }
        if (back && widget == m_currentWindow.data())
            widget->raise();
        shown = shown || back;
    }
    return shown;
}

void VeltranoZuAppDelegate::setSnappingEnabled(bool enabled) {
    VeltranoZuPrefs::sharedPrefs().setSnappingEnabled(enabled);
    if (!m_documentController)
        return;
    for (EditorDocument* document : m_documentController->documents())
        if (MainEditorWindow* root = document->mainEditorWindow())
            root->setIsSnappingEnabled(enabled);
}

bool VeltranoZuAppDelegate::snappingEnabled() const {
    return VeltranoZuPrefs::sharedPrefs().snappingEnabled();
}

VeltranoZuAppDelegate* VeltranoZuAppDelegate::sharedAppDelegate() {
    return s_sharedAppDelegate;
}

void VeltranoZuAppDelegate::registerForApplicationDidBecomeActiveNotifications(
    ApplicationActivationListener* listener) {
    m_notifyAppDidBecomeActiveList.push_back(listener);
}

void VeltranoZuAppDelegate::unRegisterForApplicationDidBecomeActiveNotifications(
    ApplicationActivationListener* listener) {
    auto const found =
        std::find(m_notifyAppDidBecomeActiveList.begin(), m_notifyAppDidBecomeActiveList.end(), listener);
    if (found != m_notifyAppDidBecomeActiveList.end())
        m_notifyAppDidBecomeActiveList.erase(found);
}

void VeltranoZuAppDelegate::applicationDidBecomeActive() {
    // A listener may unregister itself while it is told.
    std::vector<ApplicationActivationListener*> const listeners = m_notifyAppDidBecomeActiveList;
    for (ApplicationActivationListener* listener : listeners)
        listener->applicationDidBecomeActive();
}

std::vector<VeltranoZuAppDelegate::UpdateParameter>
VeltranoZuAppDelegate::feedParametersForUpdater(CocoaUsageTracker& usage, bool sendProfile) {
    std::vector<UpdateParameter> parameters;
    if (!sendProfile)
        return parameters;
    auto const add = [&](VtRenderLib::PlistDictionary const& counts, std::string const& suffix) {
        for (auto const& [key, value] : counts.entries()) {
            std::optional<std::int64_t> const count = counts.integerValue(key);
            // The period's start date is no counter.
            if (key == CocoaUsageTracker::reportDateKey || !count)
                continue;
            parameters.push_back({key + suffix, key + suffix, *count, *count});
        }
    };
    add(usage.weeklyCounts(), std::string());
    add(usage.permanentCounts(), "Total");
    usage.resetWeeklyCounts();
    return parameters;
}

// ----- the application's menu commands -----------------------------------------------------------------

std::vector<std::string> const& VeltranoZuAppDelegate::applicationActions() {
    static std::vector<std::string> const actions = {
        "newDocument:",        "openDocument:",        "performClose:",      "saveDocument:",
        "saveDocumentAs:",     "terminate:",           "showPrefs:",         "showKeyboardShortcuts:",
        "showGettingStarted:", "showVideoTutorials:",  "showWelcomeWindow:", "showProductSupport:",
        "sendFeedback:",       "checkForUpdates:",     "showZuAboutBox:",    "showHelp:",
        "addRecording:",       "clearRecentDocuments:"};
    return actions;
}

bool VeltranoZuAppDelegate::canPerformApplicationAction(std::string const& action,
                                                        EditorDocument* document) const {
    if (action == "saveDocument:")
        return document && m_services.saveDocument;
    if (action == "saveDocumentAs:")
        return document && m_services.saveDocumentAs;
    if (action == "terminate:")
        return !VeltranoZuApp::mainApp() || VeltranoZuApp::mainApp()->validateMenuItem(action);
    if (action == "showZuAboutBox:" || action == "showHelp:")
        return VeltranoZuApp::mainApp() != nullptr;
    // The editor has no software-update framework to ask.
    if (action == "checkForUpdates:")
        return false;
    if (action == "newDocument:" || action == "openDocument:")
        return m_documentController != nullptr;
    if (action == "clearRecentDocuments:")
        return m_recentProjects && !m_recentProjects->projects().empty();
    if (action == "performClose:")
        return document && document->window();
    if (action == "showPrefs:")
        return bool(m_services.showPreferences);
    if (action == "showKeyboardShortcuts:" || action == "showGettingStarted:" ||
        action == "showVideoTutorials:" || action == "showWelcomeWindow:")
        return bool(m_services.showHelp);
    if (action == "showProductSupport:" || action == "sendFeedback:" || action == "checkForUpdates:")
        return bool(m_services.openLink);
    if (action == "addRecording:")
        return addRecordingItemLook().enabled;
    return false;
}

void VeltranoZuAppDelegate::performApplicationAction(std::string const& action, EditorDocument* document) {
    if (!canPerformApplicationAction(action, document))
        return;
    if (action == "terminate:") {
        terminate();
    } else if (action == "newDocument:") {
        DocumentError error;
        if (EditorDocument* made = m_documentController->openUntitledDocumentAndDisplay(true, &error))
            m_currentWindow = made->window();
    } else if (action == "openDocument:") {
        chooseAndOpenProject(document ? document->window() : nullptr);
    } else if (action == "clearRecentDocuments:") {
        clearRecentProjects();
    } else if (action == "saveDocument:") {
        m_services.saveDocument(*document);
    } else if (action == "saveDocumentAs:") {
        m_services.saveDocumentAs(*document);
    } else if (action == "performClose:") {
        document->window()->close();
    } else if (action == "showPrefs:") {
        m_services.showPreferences();
    } else if (action == "addRecording:") {
        addRecording(document);
    } else if (action == "showZuAboutBox:") {
        VeltranoZuApp::mainApp()->showZuAboutBox();
    } else if (action == "showHelp:") {
        VeltranoZuApp::mainApp()->showHelp();
    } else if (action == "showKeyboardShortcuts:") {
        m_services.showHelp("pgs/keyboard.html");
    } else if (action == "showGettingStarted:" || action == "showVideoTutorials:" ||
               action == "showWelcomeWindow:") {
        m_services.showHelp(action);
    } else {
        m_services.openLink(action);
    }
}

void VeltranoZuAppDelegate::chooseAndOpenProject(QWidget* parent) {
    if (!m_documentController)
        return;
    ProjectOpenDialog dialog(parent, QString::fromStdString(text("Open Project", "")));
    if (!m_recentProjects || m_recentProjects->projects().empty())
        dialog.setDirectory(QDir::homePath());
    else
        dialog.setDirectory(
            QString::fromStdString(fs::path(m_recentProjects->projects().front()).parent_path().string()));
    std::optional<QString> const chosen = dialog.choose();
    if (!chosen)
        return;
    DocumentError error;
    if (!m_documentController->openDocumentInPlaceOfUntouchedUntitled(chosen->toStdString(), &error))
        m_documentController->presentError(error, chosen->toStdString());
}

void VeltranoZuAppDelegate::openRecentProject(std::string const& path) {
    if (!m_documentController)
        return;
    DocumentError error;
    if (EditorDocument* document = m_documentController->openDocumentInPlaceOfUntouchedUntitled(path, &error))
        m_currentWindow = document->window();
    else
        m_documentController->presentError(error, path);
}

void VeltranoZuAppDelegate::clearRecentProjects() {
    if (m_recentProjects)
        m_recentProjects->clear();
}

void VeltranoZuAppDelegate::showPrefs() {
    if (!m_prefs) {
        std::vector<std::unique_ptr<PreferencePane>> panes;
        panes.push_back(std::make_unique<CanvasPrefController>());
        panes.push_back(std::make_unique<GeneralPrefController>());
        panes.push_back(std::make_unique<TimelinePrefController>());
        panes.push_back(std::make_unique<RecordingsPrefController>(
            [] {
                if (VeltranoZuApp* app = VeltranoZuApp::mainApp())
                    app->setRecordingsPath();
            },
            [this] { updateStatusMenuState(); }));
        m_prefs = std::make_unique<Ostra_PrefsController>(std::move(panes));
    }
    auto const name = [](char const* key) {
        return QString::fromStdString(Localizer::localizeString(key, "Preferences"));
    };
    m_prefs->setPanesOrder({name("General"), name("Recording"), name("Timeline"), name("Canvas")});
    m_prefs->showPreferencesWindow();
}

bool VeltranoZuAppDelegate::keyDown(int key) {
    if (key != Qt::Key_Escape)
        return false;
    bool handled = false;
    QWidget* window = m_prefs ? m_prefs->preferencesWindow() : nullptr;
    if (window && QApplication::activeWindow() == window) {
        window->close();
        handled = true;
    }
    // Escape gives up a countdown and the recording it leads to.
    if (m_isCountingDown) {
        abortCountdown();
        abortRecording();
        handled = true;
    }
    return handled;
}

bool VeltranoZuAppDelegate::sharingSetupAvailable() const {
    return m_services.sharingSetupAvailable && m_services.sharingSetupAvailable();
}

PelluxOutputManager* VeltranoZuAppDelegate::pelluxOutputManager() {
    if (!m_pelluxOutputManager && QCoreApplication::instance())
        m_pelluxOutputManager = std::make_unique<PelluxOutputManager>();
    return m_pelluxOutputManager.get();
}

} // namespace VtEditor

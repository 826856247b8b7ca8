// The hub of the editor process: start-up in its fixed order (the graphics and colour checks, the
// document controller, the recovery offers of autosaved projects and of an unfinished recording, the
// autosave timer, the ageing of old recordings, the launch count, then the first project), the menu
// bars of the project windows and the application's own commands, quitting (each edited document is
// asked about first; a recording in progress must be given up; project windows stop their previews
// before the process ends) and the services other parts ask of it (the current project window,
// activation forwarding, snapping for every project, the update parameters). Lives from before the
// event loop starts to the end of the process. Main thread only.
//
// It is also the editor's one recording controller (VeltranoZuAppDelegateRecording.cpp). Some of its
// steps are reached through the named services below (tests set them); an unset service has its
// default (the recorder's status and abort are the delegate's own) or is absent and its step does
// nothing.
#pragma once

#include "editor/qt/application/RecordingProtocol.h"
#include "editor/qt/recorder/RecorderApplication.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class QMessageBox;
class QMenu;
class QWidget;

namespace VtMediaLib {
class Observer;
}

namespace VtEditor {

class CocoaUsageTracker;
class CountdownWindow;
class ScriptedRecorderWindow;
class DuringRecordingController;
class EditorDocument;
class PauseHUDController;
class PelluxOutputManager;
class RecorderDockMenu;
class RecorderStatusMenu;
class SystemSleepMonitor;
class Ostra_PrefsController;
class PluginLoader;
class RecentProjects;
class RecordingHotKeys;
class TrackAutoSavedDocuments;
class UserDefaults;
class VeltranoZuDocController;
class VeltranoZuMainEditorWindow;

// Told when the application becomes active.
class ApplicationActivationListener {
public:
    virtual ~ApplicationActivationListener() = default;
    virtual void applicationDidBecomeActive() = 0;
};

class VeltranoZuAppDelegate : public QObject, public RecordingProtocol, public RecorderApplication {
public:
    // The answers to a request to quit: now, later (a reply follows), or not at all.
    enum class TerminateReply { Now, Later, Cancel };

    // The recorder's states while it records and while it is paused.
    static constexpr int recordingStatus = 2;
    static constexpr int pausedStatus = 4;
    // Polls of the project windows' previews, every quarter second, before the quit goes ahead.
    static constexpr int maximumTerminatePolls = 20;

    struct Services {
        // The recorder process: its status, and giving up the recording in progress.
        std::function<int()> recorderStatus;
        std::function<void()> abortRecording;
        std::function<bool()> showRecorderUI;
        // Turns crash catching on with the editor's own crash responder.
        std::function<void()> enableCrashCatching;
        // Loads (and at the end unloads) the plug-ins and the built-in asset descriptors. Unset: the
        // delegate's own plug-in loader.
        std::function<void()> loadPlugins;
        std::function<void()> unloadPlugins;
        // Saves the document, asking for a place where it has none; false when it was not saved.
        // Unset: the document's own save.
        std::function<bool(EditorDocument&)> saveDocument;
        // Saves the document in a place the user chooses. Unset: the document's own Save As.
        std::function<bool(EditorDocument&)> saveDocumentAs;
        // Writes the document's autosave. Unset: the document's own autosave.
        std::function<void(EditorDocument&)> autoSaveDocument;
        // Rebuilds an interrupted recording's movies; false when it could not. Unset: the recovery
        // window's.
        std::function<bool(std::string const&)> recoverRecordingAtPath;
        // Unset: the recording recoverer's.
        std::function<void(std::string const&)> removeRecoveryFilesForRecordingAtPath;
        // Whether the lecture-server sharing manager offers a preferences view.
        std::function<bool()> sharingSetupAvailable;
        // The application's windows and pages.
        std::function<void()> showPreferences;
        std::function<void(std::string const&)> showHelp;
        std::function<void(std::string const&)> openLink;
        // The checks of the display: whether it renders with OpenGL, and its colour depth in bits per pixel.
        std::function<bool()> graphicsAccelerated;
        std::function<int()> screenDepth;
        // Ends the event loop; unset: the application quits.
        std::function<void()> quitApplication;
    };

    VeltranoZuAppDelegate();
    explicit VeltranoZuAppDelegate(Services services);
    ~VeltranoZuAppDelegate() override;
    VeltranoZuAppDelegate(VeltranoZuAppDelegate const&) = delete;
    VeltranoZuAppDelegate& operator=(VeltranoZuAppDelegate const&) = delete;

    Services& services() { return m_services; }

    // ----- start-up ---------------------------------------------------------------------------------
    // Before the first window: the display checks, the document controller, the recovery offers, the
    // autosave timer, the ageing of recordings and the launch count. False when the display cannot run
    // the editor: the quit has been carried out and start-up must end.
    bool applicationWillFinishLaunching();
    // Opens the packages the program was started with, each displayed; a package that does not open is
    // reported through the document controller. Answers the paths that did not open.
    std::vector<std::string> openFiles(std::vector<std::string> const& paths);
    // Opens the packages a script (or a later start) asked for, each displayed, and shows nothing for
    // one that does not open: answers, for each such package, its path and why it did not open.
    std::vector<std::string> openFilesQuietly(std::vector<std::string> const& paths);
    // Marks a first start, starts following the autosave settings, clears the temporary folder and,
    // when no document is open, opens what the start-up choice says.
    void applicationDidFinishLaunching();
    // A start that records at once (the desktop entry's Start Recording) opens no window of its own:
    // it would stand over the screen and be recorded. The recording opens its project when it lands.
    void setRecordsAtStart(bool records) { m_recordsAtStart = records; }
    // A start the session bus made for a script's call (its activation of the editor's name): the
    // editor ends with its last project, the welcome window beside it or not, since no one opened it
    // by hand to keep.
    void setStartedByTheBus(bool started) { m_startedByTheBus = started; }

    // The colour check: a display with fewer than 8 bits per colour sample cannot record.
    static bool hasMillionsOfColors(int bitsPerPixel);
    // Starts loading the render library's GL driver on a thread of its own (once a process), which
    // takes longer than the application object and the delegate take to be made: a program calls it
    // at its start, and the graphics check of applicationWillFinishLaunching waits for the answer.
    static void startLoadingGraphicsDriver();
    // Loads the codec plug-ins of the resources (once a process), so that screen recordings decode.
    static void registerCodecComponents();
    // What reading a project may need of the process (once a process): recording bundles loading as
    // sources, their side files, the codec plug-ins. A project read before the delegate's launch
    // needs them first.
    static void installMediaLoaders();
    // The first start of this edition: "HasRun2_1" set once.
    void firstTimeRunning21orLater();

    // ----- quitting ---------------------------------------------------------------------------------
    // The Quit command: asks first whether to stop running exports, then about each edited document
    // (front to back), then makes the request.
    void terminate();
    // The question of the quit while a project exports: false when the user keeps the editor running.
    // True without a question while nothing exports.
    bool askToStopExports();
    // The "Do you want to save the changes" question of a quit or a window's close for one edited
    // document (nothing for one without changes); false when the user cancelled or the save failed.
    bool askToSaveChanges(EditorDocument& document);
    // Whether that question shows now, and taking it away as its Cancel does: true when one showed.
    bool isAskingToSaveChanges() const { return !m_saveChangesQuestion.isNull(); }
    bool withdrawSaveChangesQuestion();
    // The quit once the edited documents were dealt with (a script's quit decides itself).
    void terminateAfterAsking();
    TerminateReply applicationShouldTerminate();
    TerminateReply waitForMainEditorWindowsToClose();
    // One poll of the closing project windows; a call that the delegate did not schedule only counts.
    void privateTerminateApplication(bool scheduled);
    // The answer to a request answered "later".
    void replyToApplicationShouldTerminate(bool terminate);
    // The clean-up before the process ends; runs once.
    void applicationWillTerminate();
    int privateTerminateCounter() const { return m_privateTerminateCounter; }
    bool wasTerminating() const { return m_wasTerminating; }
    void setWasTerminating(bool terminating) { m_wasTerminating = terminating; }
    // The project windows: top-level windows of exactly the project window class.
    static std::vector<VeltranoZuMainEditorWindow*> mainEditorWindows();

    // ----- autosave and the recovery offers ---------------------------------------------------------
    void processAutoSavedDocs(VeltranoZuDocController& controller);
    // Starts the autosave timer when autosave is on, else drops the autosave list.
    void startAutoSaveTimer();
    // After a change of "AutoSaveFlag" or "AutoSaveMinutes": a new timer with the current settings.
    void autoSaveSettingsChanged();
    QTimer* autoSaveTimer() const { return m_autoSaveDocumentsTimer.get(); }
    // Autosaves every project document, front to back.
    void autoSaveDocuments();
    // Deletes the recording bundles in the temporary recordings folder older than the ageing days,
    // counted from the bundle's last change; unfinished recordings are kept for their offer.
    void ageRecordings(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    void handleRecoverableRecordings(VeltranoZuDocController& controller);
    // Settles an unfinished recording: its entry leaves the defaults, its recovery files go.
    void clearUnfinishedRecordingForPath(std::string const& path);
    // The list of packages with autosaved data; absent while autosave is off.
    TrackAutoSavedDocuments* trackAutoSavedDocs() const { return m_trackAutoSavedDocuments.get(); }

    // ----- recordings ------------------------------------------------------------------------------
    // A finished recording goes to the project in front (a new one when none is open): into its
    // media bin, and onto its timeline too when that is empty; the welcome window follows when it is
    // due. A missing bundle, or one the model cannot take, is told in a sheet on the window.
    void postRecordingAddClipToMediaBin(std::string const& bundlePath);
    // A recording opened by name (from a file manager, the command line or a later start): into the
    // project in front, made when none is open, as a finished recording lands but without the welcome.
    // The project's document, or null when the bundle is missing or the model cannot take it.
    EditorDocument* openRecording(std::string const& bundlePath);
    // A recording whose recorder crashed: rebuilt and added to a project, then settled. One that
    // cannot be rebuilt keeps its bundle and its unfinished entry (it is offered again at the next
    // start) and the user is told where it is; then the recorder window shows again.
    void recoverCrashedRecording(std::string const& bundlePath);

    // ----- services ---------------------------------------------------------------------------------
    QMainWindow* currentWindow() const { return m_currentWindow; }
    void resetCurrentWindow() { m_currentWindow = nullptr; }
    // The project window to work in, made when none is open; answers its document.
    EditorDocument* launchCurrentDocument();
    // The active window when it is a project window, else the first visible project window.
    VeltranoZuMainEditorWindow* frontmostEditorWindow() const;
    // Puts every window on the screen out of the recording's way: minimised, or hidden on a Wayland
    // desktop; each is kept to come back as it was.
    void minimizeWindows() override;
    void maximizeWindowIfMinimized();
    // Brings back, as they stood before, the windows a Record put out of the way (minimised, or hidden
    // on a Wayland desktop), the current window last and raised; false when there were none.
    bool showWindowsHiddenForRecording();
    // Stores the setting and applies it to every open project.
    void setSnappingEnabled(bool enabled);
    bool snappingEnabled() const;

    // The first delegate made and not yet destroyed (the application's); null in a process without one.
    static VeltranoZuAppDelegate* sharedAppDelegate();
    void registerForApplicationDidBecomeActiveNotifications(ApplicationActivationListener* listener);
    void unRegisterForApplicationDidBecomeActiveNotifications(ApplicationActivationListener* listener);
    void applicationDidBecomeActive();
    bool justBecameActive() const { return m_justBecameActive; }
    void setJustBecameActive(bool active) { m_justBecameActive = active; }

    // The parameters of an update request: one entry per weekly counter, then one per permanent
    // counter with "Total" appended to its key; the weekly counts are reset. Empty, resetting
    // nothing, without the user's permission.
    struct UpdateParameter {
        std::string key;
        std::string displayKey;
        long long value = 0;
        long long displayValue = 0;
    };
    static std::vector<UpdateParameter> feedParametersForUpdater(CocoaUsageTracker& usage, bool sendProfile);

    // ----- the application's menu commands ----------------------------------------------------------
    // The commands the delegate answers: new, open, close, save, quit, preferences, help.
    static std::vector<std::string> const& applicationActions();
    bool canPerformApplicationAction(std::string const& action, EditorDocument* document) const;
    void performApplicationAction(std::string const& action, EditorDocument* document);
    bool sharingSetupAvailable() const;
    // The lecture-server sharing manager, made when first asked for and kept until the delegate
    // goes; the application's lecture-server manager provider.
    PelluxOutputManager* pelluxOutputManager();

    // ----- the preferences window -------------------------------------------------------------------
    // Makes the four panes and the window's controller on first use, then shows the window.
    void showPrefs();
    // None before the first Preferences command.
    Ostra_PrefsController* prefsController() const { return m_prefs.get(); }
    // Escape closes the preferences window when it is in front; true when it did.
    bool keyDown(int key);
    // The recording keys, registered when the launch finishes.
    RecordingHotKeys* hotKeys() const { return m_hotKeys.get(); }

    // ----- the recording controller ------------------------------------------------------------------
    // The recorder's state as the recorder process reports it (finished before the first recording).
    bool isRecording() const override;
    bool isCountingDown() const override { return m_isCountingDown; }
    bool isPaused() const override;
    bool isPausing() const override;
    bool isSelectingARegion() const override;
    // Names the bundle, enters it among the unfinished recordings, builds and checks the recorder's
    // arguments, shows the countdown and launches the recorder.
    void startRecording() override;
    void pauseRecording() override;
    void unpauseRecording() override;
    void stopRecording() override;
    void abortRecording() override;
    void startOverRecording() override;
    std::string lumrecPath() const override;
    bool createRecordingsPathIfNecessary() override;
    void toggleRecording() override;
    // Records at once with the recorder window's last choices, without showing the window first (the
    // desktop entry's Start Recording of a start with no editor running); a recording that runs,
    // pauses or counts down already is left alone.
    void recordWithLastChoices();
    void shouldStopRecording() override;
    // Closing the recorder's window or giving up a selection, with no recording under way, brings
    // back the windows its Record put away, and leaves a project window on the screen: one is opened
    // when none is (on this desktop no menu stays once the last window goes), and one minimised comes
    // back, since nothing else of the program would show.
    void recorderWindowClosedByUser() override;
    void newProjectFromRecorder() override;
    void openProjectFromRecorder() override;
    bool showRecorderUI() override;
    void runCountDown() override;
    void countdownEnded() override;
    void abortCountdown() override;
    // The file menu's recording command: the recorder window (through the project in front), or the
    // stop while the recorder records.
    void addRecording(EditorDocument* document);
    // The title and shortcut the file menu's recording command shows now, and whether it is enabled.
    struct RecordingItemLook {
        std::string title;
        std::string shortcut;
        bool enabled;
    };
    RecordingItemLook addRecordingItemLook() const;
    bool shouldStopRecordingEnabled() const;
    void showPauseUI(bool show);
    void showDuringRecordingUI(bool show);
    // The system's notices: a recording pauses before the system sleeps or the user switches away,
    // and the user is told why once the system wakes or the user comes back.
    void systemSleepNotifications(bool userSwitch);
    void systemUserSwitchedBackIn();
    void systemWakeupNotifications();
    SystemSleepMonitor* sleepMonitor() const { return m_sleepMonitor.get(); }
    // The status-bar menu while the default "ShowMenuBarIcon" is on (made or removed to match it), and
    // the dock menu; each keeps its recording command in step with the recorder.
    void updateStatusMenuState();
    RecorderStatusMenu* recorderStatusMenu() const { return m_recorderStatusMenu.get(); }
    QMenu* recordingMenu() const { return m_recordingMenu.get(); }
    QMenu* dockMenu() const { return m_dockMenu.get(); }
    // What the recording observer does at each change of the recorder's status.
    void recorderStatusChanged();
    // Settles the current recording: its entry leaves the defaults, its recovery files go.
    void clearUnfinishedRecording();
    // The recordings folder and bundle name of the current (or last) recording.
    std::string const& recordingsFolder() const { return m_path; }
    std::string const& lumrecFile() const { return m_lumrecFile; }
    PauseHUDController* pauseWindow() const { return m_pauseWindow.get(); }
    CountdownWindow* countdown() const { return m_countdown.get(); }
    DuringRecordingController* duringRecordingController() const { return m_duringRecordingController.get(); }

    VeltranoZuDocController* documentController() const { return m_documentController.get(); }
    // The projects opened and saved last (made with the document controller); File > Open Recent,
    // the welcome window and the start's "Open the last project" offer them.
    RecentProjects* recentProjects() const { return m_recentProjects.get(); }
    // Opens the recent project (or brings its window to the front); one that is gone is said so.
    void openRecentProject(std::string const& path);
    void clearRecentProjects();
    // File > Open: a chooser that takes a project package (or a recording bundle) as one item.
    void chooseAndOpenProject(QWidget* parent);
    // The plug-ins and the built-in descriptor lists, made and loaded while the delegate is made; none
    // when the plug-ins are loaded through the services.
    PluginLoader* pluginLoader() const { return m_pluginLoader.get(); }
    bool isAutoSaveRecoveryRunning() const { return m_autoSaveRecoveryRunning; }
    // The application's own folder in the temporary folder ($TMPDIR, else /tmp).
    static std::string temporaryFolderPath();

protected:
    // Every change of the modifier keys goes to the editor's modifier monitor.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropAutoSavedDocumentList();
    void openRecorderOrUntitledDoc();
    // The program ends once its last window has gone, unless a recording or the recorder's window is
    // still on its way: then the user still has a way back in.
    void lastWindowClosed();
    // After a project's close: an editor the bus started closes its welcome window once no project is
    // left, and so ends as after its last window.
    void documentClosed();
    void installMenuBar(EditorDocument* document);
    bool askAboutEditedDocuments();
    void finishTerminating();
    void observeAutoSaveDefaults();
    // A new autosave timer when autosave is on with an interval; false (and no timer) otherwise.
    bool restartAutoSaveTimer();

    Services m_services;
    std::unique_ptr<Ostra_PrefsController> m_prefs;
    std::unique_ptr<RecordingHotKeys> m_hotKeys;
    std::unique_ptr<VeltranoZuDocController> m_documentController;
    std::unique_ptr<RecentProjects> m_recentProjects;
    std::unique_ptr<PluginLoader> m_pluginLoader;
    std::unique_ptr<PelluxOutputManager> m_pelluxOutputManager;
    std::unique_ptr<TrackAutoSavedDocuments> m_trackAutoSavedDocuments;
    std::unique_ptr<QTimer> m_autoSaveDocumentsTimer;
    QPointer<QMainWindow> m_currentWindow;
    // The windows a Record put out of the way, to come back after it or once it is given up, each with
    // its state as it was then. A Wayland client cannot take its window out of the minimised state:
    // there a recording hides them instead.
    struct HiddenWindow {
        QPointer<QWidget> window;
        Qt::WindowStates state;
    };
    std::vector<HiddenWindow> m_hiddenForRecording;
    QPointer<QMessageBox> m_saveChangesQuestion;
    std::vector<ApplicationActivationListener*> m_notifyAppDidBecomeActiveList;
    // Cleared when the delegate goes, so that the defaults' observers stop reaching it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_autoSaveRecoveryRunning = false;
    bool m_autoSaveObserversAdded = false;
    bool m_justBecameActive = false;
    short m_privateTerminateCounter = 0;
    bool m_wasTerminating = false;
    bool m_recordsAtStart = false;
    bool m_startedByTheBus = false;
    bool m_terminated = false;

    // The recording controller's state.
    class RecorderObserver;
    void attachRecorderObservers();
    void detachRecorderObservers();
    void storeCurrentWindow();
    void startOverCallback();
    void recordingEndedWithError();
    void recordingFinished();
    void answerPendingQuit();
    // Adds the bundle to the document's media bin, and onto its timeline too when that is empty; false
    // (logged) when there is no project or it cannot take the bundle.
    static bool addRecordingToProject(EditorDocument* document, std::string const& bundlePath);
    void showRecorderWindowAgain();
    std::string m_path;
    std::string m_lumrecFile;
    bool m_isCountingDown = false;
    std::unique_ptr<CountdownWindow> m_countdown;
    // What a script's startRecording sets on the recorder window.
    std::unique_ptr<ScriptedRecorderWindow> m_scriptedRecorderWindow;
    std::unique_ptr<PauseHUDController> m_pauseWindow;
    std::unique_ptr<DuringRecordingController> m_duringRecordingController;
    std::vector<std::unique_ptr<VtMediaLib::Observer>> m_recorderObservers;
    std::unique_ptr<SystemSleepMonitor> m_sleepMonitor;
    void buildDockMenu();
    // The menus' items: the recording command first, the stop second.
    std::unique_ptr<QMenu> m_recordingMenu;
    std::unique_ptr<RecorderStatusMenu> m_recorderStatusMenu;
    std::unique_ptr<QMenu> m_dockMenu;
    std::unique_ptr<RecorderDockMenu> m_dockRecorderMenu;
    bool m_wasRecordingAtSleepTime = false;
    bool m_wasFastUserSwitchSleep = false;
};

} // namespace VtEditor

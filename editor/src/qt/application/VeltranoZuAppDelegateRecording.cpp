// The application delegate as the editor's one recording controller: starting a recording from the
// recorder window's choices, the countdown, the pause panel and the frame around a recorded region,
// the commands of the keys and the file menu, and what happens at each change of the recorder's
// status (the finished bundle renamed, counted and added to a project; an aborted one deleted; a
// failed or crashed one reported, kept or rebuilt). Main thread only.
#include "editor/core/application/UsageTracker.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/application/RecordingBundles.h"
#include "editor/qt/application/RecordingHotKeys.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/dialogs/WelcomeController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/recorder/CountdownWindow.h"
#include "editor/qt/recorder/DuringRecordingController.h"
#include "editor/qt/recorder/PauseHUDController.h"
#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderArgValidator.h"
#include "editor/qt/recorder/RecorderCrashObserver.h"
#include "editor/qt/recorder/RecorderDeviceResetter.h"
#include "editor/qt/recorder/RecorderDockMenu.h"
#include "editor/qt/recorder/RecorderProcess.h"
#include "editor/qt/recorder/RecorderStatusMenu.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/recorder/RecordingAppHider.h"
#include "editor/qt/recorder/RecordingControl.h"
#include "editor/qt/recorder/ScreenRegionDescriptors.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "medialib/datatypes/Observer.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtlog/Log.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/geometry/ScreenList.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

// Set by a start-over; the abort it asks for then shows the region or the recorder window again.
bool& startOverFlag() {
    static bool flag = false;
    return flag;
}

RecorderProcess::Status currentStatus() {
    return RecorderProcess::hasInstance() ? RecorderProcess::instance()->status() : RecorderProcess::Finished;
}

void countUsage(std::string const& key, long long amount = 1) {
    AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
    if (UsageTracker* usage = factory ? factory->usageTracker() : nullptr)
        usage->increaseCountForKey(key, amount);
}

long long sizeOfEntriesIn(fs::path const& folder) {
    long long total = 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored)) {
            std::uintmax_t const size = entry->file_size(ignored);
            if (!ignored)
                total += static_cast<long long>(size);
        }
    }
    return total;
}

} // namespace

// The recording observer: hands every change of the recorder's status to the delegate.
class VeltranoZuAppDelegate::RecorderObserver : public VtMediaLib::Observer {
public:
    explicit RecorderObserver(VeltranoZuAppDelegate& delegate) : m_delegate(delegate) {}
    void observerUpdate() override { m_delegate.recorderStatusChanged(); }

private:
    VeltranoZuAppDelegate& m_delegate;
};

// ----- state ----------------------------------------------------------------------------------------

bool VeltranoZuAppDelegate::isRecording() const {
    return currentStatus() == RecorderProcess::Recording;
}

bool VeltranoZuAppDelegate::isPaused() const {
    return currentStatus() == RecorderProcess::Paused;
}

bool VeltranoZuAppDelegate::isPausing() const {
    return currentStatus() == RecorderProcess::Pausing;
}

bool VeltranoZuAppDelegate::isSelectingARegion() const {
    return RecorderWindowController::hasSharedWindow() &&
           RecorderWindowController::sharedWindow().isSelectingRegion();
}

std::string VeltranoZuAppDelegate::lumrecPath() const {
    return m_path + m_lumrecFile;
}

bool VeltranoZuAppDelegate::createRecordingsPathIfNecessary() {
    return VeltranoZuApp::createRecordingsPathIfNecessary();
}

// ----- starting ---------------------------------------------------------------------------------------

void VeltranoZuAppDelegate::attachRecorderObservers() {
    if (!m_recorderObservers.empty())
        return;
    RecorderProcess* process = RecorderProcess::instance();
    // The menus' observers are made at launch; the recorder's controller exists from the first
    // recording on, and they follow it from then.
    if (m_recorderStatusMenu)
        process->attach(m_recorderStatusMenu.get());
    if (m_dockRecorderMenu)
        process->attach(m_dockRecorderMenu.get());
    auto observer = std::make_unique<RecorderObserver>(*this);
    process->attach(observer.get());
    m_recorderObservers.push_back(std::move(observer));
    // These two attach themselves.
    m_recorderObservers.push_back(std::make_unique<RecorderDeviceResetter>(process));
    m_recorderObservers.push_back(std::make_unique<RecordingAppHider>(process));
    auto crashes = std::make_unique<RecorderCrashObserver>(
        QString::fromStdString(VeltranoZuBundleInfoHelper::appName()),
        QString::fromStdString(VeltranoZuBundleInfoHelper::bundleIcon()));
    process->attach(crashes.get());
    m_recorderObservers.push_back(std::move(crashes));
    // The time and the Stop, in the tray or in a window of their own.
    auto control = std::make_unique<RecordingControl>(
        [this] { shouldStopRecording(); }, [this] { return m_recorderStatusMenu.get(); },
        []() -> std::optional<QRectF> {
            RecorderWindowController& window = RecorderWindowController::sharedWindow();
            if (!window.recordScreen())
                return std::nullopt;
            // The desktop's stream of one window on Wayland holds that window alone, whatever stands
            // over it: nothing around it is kept clear, and the window shows where the desktop puts it.
            if (VtBase::platform::waylandSession() &&
                window.typeOfScreenRecording() == RecorderWindowController::DesktopWindow)
                return std::nullopt;
            Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
            // The recorder finds the window it records itself: any part of the desktop may be in it.
            QRectF const frame = window.typeOfScreenRecording() == RecorderWindowController::DesktopWindow
                                     ? ScreenRegionDescriptors::desktopRect(screens)
                                     : window.regionDescription().frame();
            return screens.rootFromWindowServer(
                Zonecommon::RectHelpers::flippedRect(frame, screens.primaryHeight()));
        },
        // A Wayland client can neither keep its window out of a recording of the screen nor place it
        // outside the recorded region: there the window shows only while one window alone is recorded.
        [] {
            RecorderWindowController const& window = RecorderWindowController::sharedWindow();
            return VtBase::platform::waylandSession() && window.recordScreen() &&
                   window.typeOfScreenRecording() != RecorderWindowController::DesktopWindow;
        });
    process->attach(control.get());
    m_recorderObservers.push_back(std::move(control));
}

void VeltranoZuAppDelegate::detachRecorderObservers() {
    if (RecorderProcess::hasInstance()) {
        if (m_recorderStatusMenu)
            RecorderProcess::instance()->detach(m_recorderStatusMenu.get());
        if (m_dockRecorderMenu)
            RecorderProcess::instance()->detach(m_dockRecorderMenu.get());
        for (auto const& observer : m_recorderObservers)
            RecorderProcess::instance()->detach(observer.get());
    }
    m_recorderStatusMenu.reset();
    m_recordingMenu.reset();
    m_dockRecorderMenu.reset();
    m_dockMenu.reset();
    // The device resetter and the application hider detach themselves as they go.
    m_recorderObservers.clear();
}

void VeltranoZuAppDelegate::startRecording() {
    QString const folder = RecordingBundles::initRecordingPath();
    if (folder.isEmpty()) {
        m_path.clear();
        launchCurrentDocument();
        return;
    }
    m_path = folder.toStdString();
    QString const name = RecordingBundles::uniqueBundleName(folder);
    m_lumrecFile = name.toStdString();
    QString const bundle = QString::fromStdString(lumrecPath());
    RecordingBundles::addUnfinishedRecording(bundle);
    if (!m_pauseWindow)
        m_pauseWindow = std::make_unique<PauseHUDController>();
    m_pauseWindow->setLumrecName(name);
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    QStringList const arguments =
        RecordingBundles::recordingArguments(window.recordingArgs(), folder, name, window.recordScreen());
    std::optional<QString> const refused = RecorderArgValidator::validate(arguments);
    if (refused) {
        // Nothing was recorded: the bundle must not be offered for recovery at the next start.
        clearUnfinishedRecording();
        if (!refused->isEmpty())
            RecorderAlert::run({recorderText("Recorder Settings Warning"), *refused, recorderText("Close")});
        return;
    }
    attachRecorderObservers();
    runCountDown();
    RecorderProcess::instance()->launch(arguments);
}

void VeltranoZuAppDelegate::runCountDown() {
    m_isCountingDown = true;
    // Escape gives the countdown up, while no window of the program has the keyboard.
    if (m_hotKeys)
        m_hotKeys->takeEscape(true);
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    // The previous countdown goes once the new one stands.
    auto previous = std::move(m_countdown);
    CountdownChoices choices{window.recordScreen(), window.regionDescription().frame(),
                             window.recordSoundInput(), window.recordCamera(), window.recordSystemAudio()};
    choices.oneWindow =
        window.recordScreen() && window.typeOfScreenRecording() == RecorderWindowController::DesktopWindow;
    for (auto const& observer : m_recorderObservers)
        if (auto const* control = dynamic_cast<RecordingControl const*>(observer.get()))
            choices.stopWindow = control->showsWindow();
    m_countdown = std::make_unique<CountdownWindow>(this, choices);
    previous.reset();
    // While the recorder prepares on a Wayland desktop, the desktop's Share dialog may ask what to
    // share, and it offers every window shown then: the countdown shows once the recorder has its screen.
    if (!VtBase::platform::waylandSession())
        m_countdown->showWindow();
}

void VeltranoZuAppDelegate::abortCountdown() {
    m_isCountingDown = false;
    if (m_hotKeys)
        m_hotKeys->takeEscape(false);
    if (m_countdown)
        m_countdown->abortCountdown();
}

void VeltranoZuAppDelegate::countdownEnded() {
    m_isCountingDown = false;
    if (m_hotKeys)
        m_hotKeys->takeEscape(false);
    if (m_countdown && m_countdown->countdownSuccessful() && RecorderProcess::hasInstance())
        RecorderProcess::instance()->start();
}

// ----- commands ---------------------------------------------------------------------------------------

void VeltranoZuAppDelegate::pauseRecording() {
    RecorderProcess::instance()->pause();
    countUsage(UsageTracker::Paused);
}

void VeltranoZuAppDelegate::unpauseRecording() {
    RecorderProcess::instance()->unpause();
}

void VeltranoZuAppDelegate::stopRecording() {
    RecorderProcess::instance()->stop();
}

void VeltranoZuAppDelegate::abortRecording() {
    RecorderProcess::instance()->abort();
}

void VeltranoZuAppDelegate::startOverRecording() {
    startOverFlag() = true;
    RecorderProcess::instance()->abort();
}

void VeltranoZuAppDelegate::toggleRecording() {
    if (m_isCountingDown) {
        abortCountdown();
        abortRecording();
        return;
    }
    switch (currentStatus()) {
    case RecorderProcess::Paused:
        unpauseRecording();
        return;
    case RecorderProcess::Recording:
        pauseRecording();
        return;
    case RecorderProcess::Pausing:
        return;
    default:
        break;
    }
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    if (window.recorderUIShown())
        window.recordNow();
    else
        showRecorderUI();
}

void VeltranoZuAppDelegate::recordWithLastChoices() {
    if (m_isCountingDown || currentStatus() == RecorderProcess::Recording ||
        currentStatus() == RecorderProcess::Paused || currentStatus() == RecorderProcess::Pausing)
        return;
    storeCurrentWindow();
    RecorderWindowController::sharedWindow().recordNow();
}

// ----- the status-bar and dock menus

namespace {

// A menu of the two recording commands: the record command first, the stop second.
std::unique_ptr<QMenu> recordingCommandsMenu(VeltranoZuAppDelegate& delegate, QString const& record,
                                             QString const& stop) {
    auto menu = std::make_unique<QMenu>();
    QObject::connect(menu->addAction(record), &QAction::triggered,
                     [&delegate] { delegate.toggleRecording(); });
    QObject::connect(menu->addAction(stop), &QAction::triggered,
                     [&delegate] { delegate.shouldStopRecording(); });
    return menu;
}

} // namespace

void VeltranoZuAppDelegate::updateStatusMenuState() {
    bool const wanted = VeltranoZuPrefs::sharedPrefs().showMenuBarIcon();
    if (wanted && !m_recorderStatusMenu) {
        m_recordingMenu =
            recordingCommandsMenu(*this, QStringLiteral("Start Recording"), QStringLiteral("Stop Recording"));
        QList<QAction*> const items = m_recordingMenu->actions();
        m_recorderStatusMenu =
            std::make_unique<RecorderStatusMenu>(m_recordingMenu.get(), items[0], items[1]);
        // It follows the recorder from the first recording on, with the other observers.
        if (!m_recorderObservers.empty())
            RecorderProcess::instance()->attach(m_recorderStatusMenu.get());
    } else if (!wanted && m_recorderStatusMenu) {
        if (RecorderProcess::hasInstance())
            RecorderProcess::instance()->detach(m_recorderStatusMenu.get());
        m_recorderStatusMenu.reset();
        m_recordingMenu.reset();
    }
}

void VeltranoZuAppDelegate::buildDockMenu() {
    if (m_dockRecorderMenu)
        return;
    // There is no dock here: the menu stands ready for a desktop that shows one, in step with the recorder.
    m_dockMenu = recordingCommandsMenu(
        *this, QString::fromStdString(Localizer::localizeString("Start Recording\n", "Dock menu")),
        QString::fromStdString(Localizer::localizeString("Stop Recording", "Dock menu")));
    QList<QAction*> const items = m_dockMenu->actions();
    m_dockRecorderMenu = std::make_unique<RecorderDockMenu>(items[0], items[1]);
    if (!m_recorderObservers.empty())
        RecorderProcess::instance()->attach(m_dockRecorderMenu.get());
}

// ----- sleep, wake and user switches

void VeltranoZuAppDelegate::systemSleepNotifications(bool userSwitch) {
    if (!isRecording())
        return;
    if (userSwitch)
        m_wasFastUserSwitchSleep = true;
    m_wasRecordingAtSleepTime = true;
    toggleRecording();
}

void VeltranoZuAppDelegate::systemUserSwitchedBackIn() {
    m_wasFastUserSwitchSleep = true;
    systemWakeupNotifications();
}

void VeltranoZuAppDelegate::systemWakeupNotifications() {
    bool const paused = m_wasRecordingAtSleepTime;
    bool const userSwitch = m_wasFastUserSwitchSleep;
    // Both are settled now, also when nothing was paused: a user switch without a recording must not
    // make a later sleep's notice speak of a user switch.
    m_wasRecordingAtSleepTime = false;
    m_wasFastUserSwitchSleep = false;
    if (!paused)
        return;
    std::vector<EditorDocument*> const documents =
        m_documentController ? m_documentController->documents() : std::vector<EditorDocument*>();
    QWidget* window = documents.empty() ? nullptr : documents.back()->window();
    QString const message = QString::fromStdString(Localizer::localizeString(
        userSwitch ? "Veltrano paused recording, because the user logged in changed."
                   : "Veltrano paused recording, because the computer went into sleep mode.",
        "EditorDocument"));
    QMessageBox alert(QMessageBox::Warning, QString(),
                      QString::fromStdString(Localizer::localizeString("Recording Paused", "EditorDocument")),
                      {}, window);
    alert.setObjectName("RecordingPausedAlert");
    alert.setInformativeText(message);
    alert.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    alert.addButton(QString::fromStdString(Localizer::localizeString("Close", "EditorDocument")),
                    QMessageBox::AcceptRole);
    prepareAlert(alert);
    alert.exec();
}

void VeltranoZuAppDelegate::shouldStopRecording() {
    if (m_isCountingDown) {
        abortCountdown();
        abortRecording();
        return;
    }
    if (shouldStopRecordingEnabled())
        stopRecording();
}

void VeltranoZuAppDelegate::recorderWindowClosedByUser() {
    if (m_terminated || !m_documentController)
        return;
    RecorderProcess::Status const status = currentStatus();
    if (m_isCountingDown || status == RecorderProcess::Prepared || status == RecorderProcess::Recording ||
        status == RecorderProcess::Pausing || status == RecorderProcess::Paused)
        return;
    showWindowsHiddenForRecording();
    // The recorder window going leaves no window of the program on the screen while every project
    // window is minimised: where no task bar shows, nothing would bring one back.
    std::vector<EditorDocument*> const documents = m_documentController->documents();
    bool const projectShown = std::any_of(documents.begin(), documents.end(), [](EditorDocument* document) {
        QWidget const* window = document->window();
        return window && window->isVisible() && !window->isMinimized();
    });
    if (!projectShown)
        launchCurrentDocument();
}

void VeltranoZuAppDelegate::newProjectFromRecorder() {
    performApplicationAction("newDocument:", nullptr);
}

void VeltranoZuAppDelegate::openProjectFromRecorder() {
    chooseAndOpenProject(
        RecorderWindowController::hasSharedWindow() ? &RecorderWindowController::sharedWindow() : nullptr);
}

void VeltranoZuAppDelegate::lastWindowClosed() {
    // A reverted project's window goes before the package opens again in a new one.
    if (m_terminated || (m_documentController && m_documentController->isReopenPending()))
        return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isWindow() && widget->isVisible())
            return;
    RecorderProcess::Status const status = currentStatus();
    if (m_isCountingDown || status == RecorderProcess::Launched || status == RecorderProcess::Prepared ||
        status == RecorderProcess::Recording || status == RecorderProcess::Pausing ||
        status == RecorderProcess::Paused || status == RecorderProcess::Quitting)
        return;
    if (RecorderWindowController::hasSharedWindow()) {
        RecorderWindowController const& window = RecorderWindowController::sharedWindow();
        if (window.recorderUIShownOrPending() || window.isSelectingRegion())
            return;
    }
    // Windows a recording hid are still open: they come back rather than the program ending.
    if (showWindowsHiddenForRecording())
        return;
    finishTerminating();
}

void VeltranoZuAppDelegate::documentClosed() {
    if (m_terminated || !m_documentController || !m_documentController->documents().empty() ||
        m_documentController->isReopenPending())
        return;
    if (m_startedByTheBus) {
        if (WelcomeController* welcome = WelcomeController::current())
            welcome->customCloseWindow();
    } else if (AppleScriptBus::isQuitting()) {
        // A quit under way ends the program itself once its windows have closed.
        return;
    }
    // Asked again once the project has gone: a notice over its window (the sound's, say) still
    // showed as the window closed, and went only with the project; nothing else tells that no
    // window is left.
    QTimer::singleShot(0, this, [this] { lastWindowClosed(); });
}

void VeltranoZuAppDelegate::storeCurrentWindow() {
    if (VeltranoZuMainEditorWindow* front = frontmostEditorWindow())
        m_currentWindow = front;
}

bool VeltranoZuAppDelegate::showRecorderUI() {
    storeCurrentWindow();
    if (!isRecording())
        RecorderWindowController::sharedWindow().showWindow();
    return true;
}

void VeltranoZuAppDelegate::addRecording(EditorDocument* document) {
    RecorderProcess::Status const status = currentStatus();
    if (status == RecorderProcess::Recording || status == RecorderProcess::Quitting) {
        RecorderProcess::instance()->stop();
        return;
    }
    if (document && document->mainEditorWindow()) {
        document->mainEditorWindow()->activateRecorder();
        return;
    }
    if (!RecorderWindowController::hasSharedWindow() ||
        !RecorderWindowController::sharedWindow().recorderUIShown())
        showRecorderUI();
}

VeltranoZuAppDelegate::RecordingItemLook VeltranoZuAppDelegate::addRecordingItemLook() const {
    switch (currentStatus()) {
    case RecorderProcess::Prepared:
    case RecorderProcess::Recording:
    case RecorderProcess::Quitting:
        return {Localizer::localizeString("Stop Recording", "filemenu"), "Ctrl+Alt+2", true};
    case RecorderProcess::Launched:
    case RecorderProcess::Pausing:
    case RecorderProcess::Paused:
        return {Localizer::localizeString("New Recording...", "filemenu"), "Ctrl+Shift+N", false};
    default:
        return {Localizer::localizeString("New Recording...", "filemenu"), "Ctrl+Shift+N", true};
    }
}

bool VeltranoZuAppDelegate::shouldStopRecordingEnabled() const {
    RecorderProcess::Status const status = currentStatus();
    return status == RecorderProcess::Recording || status == RecorderProcess::Paused ||
           status == RecorderProcess::Quitting;
}

// ----- panels -------------------------------------------------------------------------------------------

void VeltranoZuAppDelegate::showPauseUI(bool show) {
    if (!show) {
        if (m_pauseWindow)
            m_pauseWindow->hide();
        return;
    }
    if (!m_pauseWindow)
        m_pauseWindow = std::make_unique<PauseHUDController>();
    // On the recorder window's display: centred across, its bottom edge two thirds up the free height.
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect const area = screen->geometry();
        QSize const panel = m_pauseWindow->frameGeometry().size();
        int const x = area.x() + int(std::lround((area.width() - panel.width()) * 0.5));
        int const y = area.y() + int(std::lround((area.height() - panel.height()) / 3.0));
        m_pauseWindow->move(x, y);
    }
    m_pauseWindow->makeActive();
    if (m_duringRecordingController)
        m_duringRecordingController->doAnimation(false);
}

void VeltranoZuAppDelegate::showDuringRecordingUI(bool show) {
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    // A Wayland client cannot place its windows: the outline would stand where the desktop puts it,
    // inside the recording as often as not.
    if (!window.recordScreen() || window.recordsWithoutArea() || VtBase::platform::waylandSession())
        return;
    if (!show) {
        if (m_duringRecordingController)
            m_duringRecordingController->closeWindow();
        m_duringRecordingController.reset();
        return;
    }
    if (!m_duringRecordingController)
        m_duringRecordingController =
            std::make_unique<DuringRecordingController>(window.regionDescription().frame());
    m_duringRecordingController->showWindow();
    m_duringRecordingController->doAnimation(true);
}

// ----- the recorder's statuses --------------------------------------------------------------------------

void VeltranoZuAppDelegate::clearUnfinishedRecording() {
    if (!m_path.empty() && !m_lumrecFile.empty())
        clearUnfinishedRecordingForPath(lumrecPath());
}

void VeltranoZuAppDelegate::answerPendingQuit() {
    // From the event loop: the clean-up the reply runs destroys the recorder controller, which is
    // telling its observers of its end just now.
    if (m_wasTerminating)
        QTimer::singleShot(0, this, [this] { replyToApplicationShouldTerminate(true); });
}

void VeltranoZuAppDelegate::showRecorderWindowAgain() {
    if (m_services.showRecorderUI)
        m_services.showRecorderUI();
    else
        showRecorderUI();
}

void VeltranoZuAppDelegate::recorderStatusChanged() {
    // Scripts are told of the recording's state however it was started or stopped.
    AppleScriptAnnouncer::shared().changed();
    switch (RecorderProcess::instance()->status()) {
    case RecorderProcess::Prepared:
        if (VeltranoZuPrefs::sharedPrefs().countdownEnabled() && m_countdown) {
            m_countdown->showWindow();
            m_countdown->startCountdown();
        } else {
            abortCountdown();
            // The recording's first picture comes once the countdown's window is off the screen.
            if (m_countdown && m_countdown->clearing())
                m_countdown->whenCleared([] {
                    if (RecorderProcess::hasInstance() &&
                        RecorderProcess::instance()->status() == RecorderProcess::Prepared)
                        RecorderProcess::instance()->start();
                });
            else
                RecorderProcess::instance()->start();
        }
        break;
    case RecorderProcess::Recording:
        showPauseUI(false);
        showDuringRecordingUI(true);
        break;
    case RecorderProcess::Paused:
        showPauseUI(true);
        break;
    case RecorderProcess::Aborted: {
        if (m_isCountingDown)
            abortCountdown();
        showPauseUI(false);
        std::error_code ignored;
        if (!m_lumrecFile.empty())
            fs::remove_all(lumrecPath(), ignored);
        clearUnfinishedRecording();
        showDuringRecordingUI(false);
        bool const quitting = m_wasTerminating;
        answerPendingQuit();
        if (quitting)
            break;
        if (startOverFlag()) {
            startOverFlag() = false;
            startOverCallback();
        } else {
            // Nothing was kept: the windows the Record put away come back with the recorder window.
            showWindowsHiddenForRecording();
            showRecorderUI();
        }
        break;
    }
    case RecorderProcess::Error:
        recordingEndedWithError();
        break;
    case RecorderProcess::Finished:
        recordingFinished();
        break;
    case RecorderProcess::Crashed:
        if (m_isCountingDown)
            abortCountdown();
        showPauseUI(false);
        showDuringRecordingUI(false);
        // Rebuilt and added, or kept with its entry for the next start.
        recoverCrashedRecording(lumrecPath());
        answerPendingQuit();
        break;
    default:
        break;
    }
}

void VeltranoZuAppDelegate::startOverCallback() {
    // A region recording goes back to the selection at the region it recorded; the full screen shows
    // the window.
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    if (window.recordScreen() && !window.recordsWithoutArea())
        window.showSelectionRegion(window.regionDescription().frame());
    else
        showRecorderUI();
}

void VeltranoZuAppDelegate::recordingEndedWithError() {
    std::optional<QVariantMap> const error = RecorderProcess::errorDictionary();
    showPauseUI(false);
    showDuringRecordingUI(false);
    if (m_isCountingDown)
        abortCountdown();
    QString title = recorderText("Recording error occurred", "RecorderError");
    QString message = recorderText("An error occurred while recording", "RecorderError");
    if (error) {
        if (error->contains("localizedError"))
            title = error->value("localizedError").toString();
        message = error->value("localizedRecovery").toString();
    }
    // A recording paused for the system's sleep or a user switch has its own notice.
    if (!m_wasRecordingAtSleepTime)
        RecorderAlert::runModalWithTopMostModalWindowHack({title, message, recorderText("Close")});
    std::error_code ignored;
    if (!m_lumrecFile.empty() && fs::exists(lumrecPath(), ignored)) {
        postRecordingAddClipToMediaBin(lumrecPath());
    } else {
        // Nothing was recorded: the windows the recording hid come back with the recorder window, as
        // they stood before its Record.
        showWindowsHiddenForRecording();
        showRecorderWindowAgain();
    }
    clearUnfinishedRecording();
    answerPendingQuit();
}

void VeltranoZuAppDelegate::recordingFinished() {
    showDuringRecordingUI(false);
    showPauseUI(false);
    clearUnfinishedRecording();
    QString const current = QString::fromStdString(m_lumrecFile);
    QString const typed = m_pauseWindow ? m_pauseWindow->lumrecName() : QString();
    if (!typed.isEmpty() && typed != current) {
        if (std::optional<QString> const renamed =
                RecordingBundles::renameBundle(QString::fromStdString(m_path), current, typed))
            m_lumrecFile = renamed->toStdString();
        else
            RecorderAlert::runModalWithTopMostModalWindowHack(
                {recorderText("Unable to rename recording", "Recording"),
                 recorderText("Your recording will appear in the media bin with the name %@.", "Recording")
                     .replace("%@", current),
                 recorderText("Close")});
    }
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    countUsage(UsageTracker::Recording);
    if (window.recordCamera())
        countUsage(UsageTracker::RecordCamera);
    if (window.recordSoundInput())
        countUsage(UsageTracker::RecordMic);
    if (window.recordSystemAudio())
        countUsage(UsageTracker::RecordSysAudio);
    if (window.recordScreen()) {
        if (!window.recordsWithoutArea()) {
            QRectF const region = window.regionDescription().frame();
            countUsage(UsageTracker::RegionRecording);
            countUsage(UsageTracker::RegionArea, static_cast<long long>(region.width() * region.height()));
        } else {
            countUsage(UsageTracker::FullScreenRecording);
        }
    }
    // The bundle under the name it has now (the typed one after a rename).
    countUsage(UsageTracker::RecordingFileSize, sizeOfEntriesIn(lumrecPath()));
    postRecordingAddClipToMediaBin(lumrecPath());
    answerPendingQuit();
}

} // namespace VtEditor

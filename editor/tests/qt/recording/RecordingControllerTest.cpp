// The application delegate as the recording controller, with the real VtRecorder on a private Xvfb
// and PulseAudio: the recording keys pressed through XTest show the recorder window, start a full
// screen recording and stop it, and the finished bundle lands in the project in front; the file
// menu's recording command shows the window, turns into "Stop Recording" while recording and is off
// while paused; a name typed in the pause panel renames the bundle; Quit during a recording deletes
// it; Escape during the countdown gives the recording up.
#include "ProcessTestSupport.h"
#include "editor/qt/application/RecordingHotKeys.h"
#include "editor/qt/application/SystemSleepMonitor.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/recorder/CountdownWindow.h"
#include "editor/qt/recorder/PauseHUDController.h"
#include "editor/qt/recorder/RecorderProcess.h"
#include "editor/qt/recorder/RecorderStatusMenu.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/recorder/RegionDescriptor.h"
#include "medialib/clipbin/SourceBin.h"
#include "qt/appshell/AppShellTestSupport.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace VtEditor;
using VtEditorCocoaTest::StatusLog;
namespace fs = std::filesystem;

namespace {

using AppShellTest::press;

// logind as the editor meets it on the system bus, on a private bus of this program's own: it answers
// which session this process belongs to, and sends the manager's PrepareForSleep and the session's
// Active changes when a test asks.
class Login1StandIn : public QDBusVirtualObject {
public:
    static constexpr char const* sessionPath = "/org/freedesktop/login1/session/_31";

    explicit Login1StandIn(QString const& address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("login1-stand-in"))) {
        m_ready = m_bus.isConnected() && m_bus.registerService(QStringLiteral("org.freedesktop.login1")) &&
                  m_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), this);
    }
    ~Login1StandIn() override {
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("login1-stand-in"));
    }
    bool ready() const { return m_ready; }

    QString introspect(QString const&) const override {
        return "<interface name=\"org.freedesktop.login1.Manager\"><method name=\"GetSessionByPID\">"
               "<arg type=\"u\" direction=\"in\"/><arg type=\"o\" direction=\"out\"/></method>"
               "<signal name=\"PrepareForSleep\"><arg type=\"b\"/></signal></interface>";
    }
    bool handleMessage(QDBusMessage const& message, QDBusConnection const& connection) override {
        if (message.member() != "GetSessionByPID")
            return false;
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath))));
        return true;
    }

    void prepareForSleep(bool start) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << start;
        m_bus.send(signal);
    }
    void setSessionActive(bool active) {
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(sessionPath),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.freedesktop.login1.Session")
               << QVariantMap{{QStringLiteral("Active"), active}} << QStringList();
        m_bus.send(signal);
    }

private:
    QDBusConnection m_bus;
    bool m_ready = false;
};

// The private system bus: started once, before the editor's first use of the system bus, and named
// in DBUS_SYSTEM_BUS_ADDRESS.
struct PrivateSystemBus {
    KryCaptureTest::TestProcess daemon;
    std::string address;
    std::string why;
};

PrivateSystemBus& privateSystemBus() {
    static PrivateSystemBus bus;
    static bool const started = [] {
        if (!KryCaptureTest::programExists("dbus-daemon")) {
            bus.why = "no dbus-daemon";
            return false;
        }
        fs::path const folder = KryCaptureTest::freshTestFolder("editor-recording-system-bus");
        fs::path const socket = folder / "system_bus_socket";
        std::string const address = "unix:path=" + socket.string();
        if (!bus.daemon.start(
                {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address}) ||
            !QTest::qWaitFor([&] { return fs::exists(socket); }, 10000)) {
            bus.why = "the private system bus did not start";
            return false;
        }
        bus.address = address;
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
        return true;
    }();
    (void)started;
    return bus;
}

long sourceCount(EditorDocument* document) {
    auto const bin = document->project()->sourceBin();
    return long(std::distance(bin->begin(), bin->end()));
}

class RecordingControllerTest : public AppShellTest::DelegateTest {
protected:
    static void SetUpTestSuite() {
        // The command channel's queue in a /dev/shm of this program's own.
        VtRecorderTest::privateCommandChannel();
        AppShellTest::setUpEnvironment();
        privateSystemBus();
    }

    void SetUp() override {
        AppShellTest::DelegateTest::SetUp();
        if (IsSkipped())
            return;
        if (!KryCaptureTest::PulseServer::shared().running())
            GTEST_SKIP() << "no sound server: " << KryCaptureTest::PulseServer::shared().why();
        RecorderProcess::cleanup();
        RecorderWindowController::releaseSharedWindow();
        UserDefaults& stored = AppShellTest::defaults();
        // A full-screen recording of the screen alone, after the countdown.
        stored.setObject("ScreenRecordType", 0);
        stored.setObject("RecordScreenFlag", true);
        stored.removeObject("LastRegion");
        stored.setObject("RecordMicFlag", false);
        stored.setObject("RecordCamFlag", false);
        stored.setObject("RecordSysAudioFlag", false);
        stored.setObject("CountdownEnabled", 1);
        stored.setObject("OnStartupOpenIndex", 1);
        stored.setObject("welcomeFlag", 0);
        stored.removeObject("UnifinishedRecordings");
    }

    void TearDown() override {
        if (RecorderProcess::hasInstance() && RecorderProcess::instance()->processId() != 0 &&
            RecorderProcess::instance()->status() < RecorderProcess::Aborted)
            ::kill(pid_t(RecorderProcess::instance()->processId()), SIGKILL);
        if (m_delegate)
            m_delegate->applicationWillTerminate();
        RecorderWindowController::releaseSharedWindow();
        AppShellTest::DelegateTest::TearDown();
        RecorderProcess::cleanup();
    }

    // The delegate after its whole start-up: the hot keys registered, an untitled project in front.
    EditorDocument* start() {
        launch().applicationDidFinishLaunching();
        std::vector<EditorDocument*> const documents = m_delegate->documentController()->documents();
        return documents.empty() ? nullptr : documents.front();
    }

    static bool waitForRecorderWindow(bool shown) {
        return QTest::qWaitFor(
            [&] {
                return RecorderWindowController::hasSharedWindow() &&
                       RecorderWindowController::sharedWindow().isVisible() == shown;
            },
            5000);
    }

    fs::path bundlePath() const { return m_delegate->lumrecPath(); }

    // Once the recorder has written some pictures into the bundle's movie: a recording stopped before
    // its first picture has nothing to add and ends in an error, which a loaded machine reaches.
    bool waitForRecordedPictures() const {
        fs::path const movie = bundlePath() / "screen.mov";
        return QTest::qWaitFor(
            [&] {
                std::error_code error;
                auto const size = fs::file_size(movie, error);
                return !error && size > 4096;
            },
            30000);
    }
};

} // namespace

TEST_F(RecordingControllerTest, TheRecordingKeysShowTheWindowRecordAndStopIntoTheProjectInFront) {
    EditorDocument* document = start();
    ASSERT_TRUE(document);
    ASSERT_TRUE(m_delegate->hotKeys() && m_delegate->hotKeys()->registered());
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());

    // The first press shows the recorder window, the second records what it says.
    press(keys, {"Control_L", "Shift_L", "2"});
    ASSERT_TRUE(waitForRecorderWindow(true));
    StatusLog log;
    press(keys, {"Control_L", "Shift_L", "2"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_delegate->isCountingDown(); }, 5000));
    EXPECT_FALSE(RecorderWindowController::sharedWindow().isVisible());
    ASSERT_NE(m_delegate->countdown(), nullptr);
    std::string const name = m_delegate->lumrecFile();
    EXPECT_EQ(name.rfind("Rec ", 0), 0u) << name;
    EXPECT_TRUE(AppShellTest::defaults()
                    .dictionaryValue("UnifinishedRecordings")
                    .contains(QString::fromStdString(bundlePath().string())));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(log.statuses, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(m_delegate->isCountingDown());
    EXPECT_TRUE(m_delegate->isRecording());
    // Some pictures of the screen, then the stop key.
    ASSERT_TRUE(waitForRecordedPictures());
    press(keys, {"Control_L", "Alt_L", "2"});
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished, 60000)) << ::testing::PrintToString(log.statuses);

    // The bundle is settled and in the project's bin, and on its empty timeline.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sourceCount(document) == 1; }, 10000));
    EXPECT_GT(document->project()->timeline()->endTime(), 0);
    EXPECT_EQ(m_delegate->lumrecFile(), name);
    for (char const* file : {"screen.mov", "project.xml"})
        EXPECT_TRUE(fs::exists(bundlePath() / file)) << file;
    EXPECT_FALSE(AppShellTest::defaults().hasStoredValue("UnifinishedRecordings"));
}

TEST_F(RecordingControllerTest, TheFileMenusRecordingCommandStopsWhileRecordingAndAPausedTakeIsRenamed) {
    EditorDocument* document = start();
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = VeltranoZuMenuBar::of(document->window());
    ASSERT_TRUE(menus);
    QAction* item = menus->action("addRecording:");
    ASSERT_TRUE(item);
    EXPECT_TRUE(menus->validate(item));
    EXPECT_EQ(item->text(), "New Recording...");
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+Shift+N"));

    // Through the project: the recorder window comes up, and its Record button starts.
    menus->trigger(item);
    ASSERT_TRUE(waitForRecorderWindow(true));
    StatusLog log;
    QTest::mouseClick(RecorderWindowController::sharedWindow().recordButton(), Qt::LeftButton);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    EXPECT_TRUE(menus->validate(item));
    EXPECT_EQ(item->text(), "Stop Recording");
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+Alt+2"));

    // The record key pauses: the pause panel shows and the command is off.
    ASSERT_TRUE(waitForRecordedPictures());
    m_delegate->toggleRecording();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused, 30000)) << ::testing::PrintToString(log.statuses);
    PauseHUDController* panel = m_delegate->pauseWindow();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(menus->validate(item));
    EXPECT_EQ(item->text(), "New Recording...");
    // The user names the take and completes it.
    panel->nameField()->selectAll();
    QTest::keyClicks(panel->nameField(), "Take one");
    QTest::mouseClick(panel->completeButton(), Qt::LeftButton);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished, 60000)) << ::testing::PrintToString(log.statuses);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(m_delegate->lumrecFile(), "Take one.vlrec");
    fs::path const renamed = fs::path(m_delegate->recordingsFolder()) / "Take one.vlrec";
    EXPECT_TRUE(fs::exists(renamed / "screen.mov"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sourceCount(document) == 1; }, 10000));
    EXPECT_TRUE(menus->validate(item));
    EXPECT_EQ(item->text(), "New Recording...");
}

TEST_F(RecordingControllerTest, QuitDuringARecordingDeletesItsBundleAndQuitsWhenTheRecorderHasEnded) {
    ASSERT_TRUE(start());
    StatusLog log;
    RecorderWindowController::sharedWindow().readPreferences();
    m_delegate->startRecording();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    fs::path const bundle = bundlePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(bundle); }, 10000));
    ASSERT_TRUE(waitForRecordedPictures());
    {
        AppShellTest::Answerer answer("Quit");
        m_delegate->terminate();
        EXPECT_EQ(answer.name, "QuitWhileRecordingAlert");
    }
    EXPECT_EQ(quits, 0);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Aborted, 60000)) << ::testing::PrintToString(log.statuses);
    // The answer to the quit follows from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 5000));
    EXPECT_FALSE(fs::exists(bundle));
    EXPECT_FALSE(AppShellTest::defaults().hasStoredValue("UnifinishedRecordings"));
}

TEST_F(RecordingControllerTest, EscapeDuringTheCountdownGivesTheRecordingUpAndShowsTheWindowAgain) {
    ASSERT_TRUE(start());
    StatusLog log;
    RecorderWindowController::sharedWindow().readPreferences();
    m_delegate->startRecording();
    ASSERT_TRUE(m_delegate->isCountingDown());
    // The count runs once the recorder is prepared; Escape comes during it.
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared, 30000)) << ::testing::PrintToString(log.statuses);
    fs::path const bundle = bundlePath();
    EXPECT_TRUE(m_delegate->keyDown(Qt::Key_Escape));
    EXPECT_FALSE(m_delegate->isCountingDown());
    ASSERT_TRUE(log.waitFor(RecorderProcess::Aborted, 60000)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(std::count(log.statuses.begin(), log.statuses.end(), int(RecorderProcess::Recording)), 0);
    EXPECT_FALSE(fs::exists(bundle));
    EXPECT_FALSE(AppShellTest::defaults().hasStoredValue("UnifinishedRecordings"));
    EXPECT_TRUE(waitForRecorderWindow(true));
    // Without a countdown Escape is not the recorder's.
    EXPECT_FALSE(m_delegate->keyDown(Qt::Key_Escape));
}

// System audio while the loop-back device is the default output: the user cancels the question, so
// nothing is recorded, and no bundle waits to be offered for recovery at the next start.
TEST_F(RecordingControllerTest, ARecordingTheUserCancelsBeforeTheLaunchLeavesNothingToRecover) {
    ASSERT_TRUE(start());
    VtEditorCocoaTest::LoopBackOutput loopBack;
    ASSERT_TRUE(loopBack.loaded());
    ASSERT_TRUE(KryCaptureTest::PulseServer::shared().pactl({"set-default-sink", "loopback"}));
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.readPreferences();
    window.systemAudioButton()->setChecked(true);
    ASSERT_TRUE(window.recordSystemAudio());
    {
        VtEditorCocoaTest::AlertAnswerer answer("Cancel");
        m_delegate->startRecording();
        ASSERT_EQ(answer.seen().size(), 1u);
        EXPECT_EQ(answer.seen()[0].message, "Problem Recording System Audio");
    }
    EXPECT_FALSE(m_delegate->isCountingDown());
    EXPECT_FALSE(RecorderProcess::hasInstance() && RecorderProcess::instance()->processId() != 0);
    EXPECT_FALSE(AppShellTest::defaults().hasStoredValue("UnifinishedRecordings"));
    EXPECT_FALSE(fs::exists(bundlePath()));
}

// Before the system sleeps the recording pauses, and after it wakes the user is told why; the same for
// a switch to another user and back. A recording not paused this way is told nothing.
TEST_F(RecordingControllerTest, ASleepOrAUserSwitchPausesTheRecordingAndTheReturnSaysWhy) {
    if (privateSystemBus().address.empty())
        GTEST_SKIP() << privateSystemBus().why;
    Login1StandIn login1(QString::fromStdString(privateSystemBus().address));
    ASSERT_TRUE(login1.ready());
    EditorDocument* document = start();
    ASSERT_TRUE(document);
    ASSERT_TRUE(m_delegate->sleepMonitor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_delegate->sleepMonitor()->sessionPath().isEmpty(); }, 10000));
    EXPECT_EQ(m_delegate->sleepMonitor()->sessionPath(), Login1StandIn::sessionPath);
    StatusLog log;
    RecorderWindowController::sharedWindow().readPreferences();
    m_delegate->startRecording();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    ASSERT_TRUE(waitForRecordedPictures());

    struct Case {
        std::function<void()> leave;
        std::function<void()> comeBack;
        char const* told;
    };
    Case const cases[] = {
        {[&] { login1.prepareForSleep(true); }, [&] { login1.prepareForSleep(false); },
         "Veltrano paused recording, because the computer went into sleep mode."},
        {[&] { login1.setSessionActive(false); }, [&] { login1.setSessionActive(true); },
         "Veltrano paused recording, because the user logged in changed."},
    };
    for (Case const& c : cases) {
        c.leave();
        ASSERT_TRUE(log.waitFor(RecorderProcess::Paused, 30000)) << ::testing::PrintToString(log.statuses);
        AppShellTest::Answerer answer("Close");
        c.comeBack();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.asked == 1; }, 10000)) << c.told;
        EXPECT_EQ(answer.title, "Recording Paused");
        EXPECT_EQ(answer.message, c.told);
        EXPECT_EQ(answer.name, "RecordingPausedAlert");
        // The user goes on recording.
        m_delegate->toggleRecording();
        ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    }
    // A switch away and back while the user has paused says nothing, and leaves nothing behind: the
    // next sleep's notice speaks of the sleep.
    m_delegate->toggleRecording();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused, 30000)) << ::testing::PrintToString(log.statuses);
    {
        AppShellTest::Answerer answer("Close");
        SystemSleepMonitor* monitor = m_delegate->sleepMonitor();
        login1.setSessionActive(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor->sessionActive(); }, 10000));
        login1.setSessionActive(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->sessionActive(); }, 10000));
        m_delegate->toggleRecording();
        ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
        login1.prepareForSleep(true);
        ASSERT_TRUE(log.waitFor(RecorderProcess::Paused, 30000)) << ::testing::PrintToString(log.statuses);
        login1.prepareForSleep(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.asked == 1; }, 10000));
        EXPECT_EQ(answer.message, "Veltrano paused recording, because the computer went into sleep mode.");
    }
    m_delegate->shouldStopRecording();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished, 60000)) << ::testing::PrintToString(log.statuses);
}

// The status-bar menu (while the menu-bar icon is on) and the dock menu carry the recording commands:
// their first item follows the recorder, the first pauses and resumes, the second stops.
TEST_F(RecordingControllerTest, TheStatusBarAndDockMenusFollowTheRecorderAndDriveIt) {
    ASSERT_TRUE(start());
    RecorderStatusMenu* status = m_delegate->recorderStatusMenu();
    ASSERT_TRUE(status);
    QMenu* recordingMenu = m_delegate->recordingMenu();
    QMenu* dock = m_delegate->dockMenu();
    ASSERT_TRUE(recordingMenu && dock);
    EXPECT_EQ(status->statusItem()->contextMenu(), recordingMenu);
    auto const firstTitles = [&] {
        return std::pair(recordingMenu->actions()[0]->text().toStdString(),
                         dock->actions()[0]->text().toStdString());
    };
    EXPECT_EQ(firstTitles(), std::pair(std::string("Start Recording"), std::string("Start Recording\n")));
    EXPECT_EQ(status->imageName(), "Standby");

    StatusLog log;
    RecorderWindowController::sharedWindow().readPreferences();
    m_delegate->startRecording();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(firstTitles(), std::pair(std::string("Pause Recording\n"), std::string("Pause Recording\n")));
    EXPECT_EQ(status->imageName(), "Recording");
    ASSERT_TRUE(waitForRecordedPictures());
    // The status-bar menu's first item pauses.
    recordingMenu->actions()[0]->trigger();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused, 30000)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(firstTitles(), std::pair(std::string("Resume Recording"), std::string("Resume Recording\n")));
    EXPECT_EQ(status->imageName(), "Standby");

    // The icon turned off takes the status-bar menu away; turned on, a new one follows the recorder.
    AppShellTest::defaults().setObject("ShowMenuBarIcon", 0);
    m_delegate->updateStatusMenuState();
    EXPECT_EQ(m_delegate->recorderStatusMenu(), nullptr);
    EXPECT_EQ(m_delegate->recordingMenu(), nullptr);
    AppShellTest::defaults().setObject("ShowMenuBarIcon", 1);
    m_delegate->updateStatusMenuState();
    ASSERT_TRUE(m_delegate->recorderStatusMenu());
    recordingMenu = m_delegate->recordingMenu();
    // The dock menu's first item resumes; the new status-bar menu follows.
    dock->actions()[0]->trigger();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(firstTitles(), std::pair(std::string("Pause Recording\n"), std::string("Pause Recording\n")));
    // The dock menu's second item stops.
    dock->actions()[1]->trigger();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished, 60000)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(firstTitles(), std::pair(std::string("Start Recording\n"), std::string("Start Recording\n")));
    AppShellTest::defaults().removeObject("ShowMenuBarIcon");
}

// Start Over gives the recording up and goes back to where it began: a region recording to the region
// selection, showing the region it recorded for modification; a full-screen recording to the window.
TEST_F(RecordingControllerTest, StartOverGoesBackToTheRegionSelectionAtTheRecordedRegionOrToTheWindow) {
    ASSERT_TRUE(start());
    std::vector<std::optional<QRectF>> asked;
    RecorderWindowController::setSelectionStarter(
        [&](RegionSelectionListener*, std::optional<QRectF> modify) { asked.push_back(modify); });
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.readPreferences();
    QRectF const region(100, 200, 640, 480);
    for (int const kind :
         {int(RecorderWindowController::RecentRegion), int(RecorderWindowController::FullScreen)}) {
        asked.clear();
        window.setTypeOfScreenRecording(kind);
        window.setRegionDescription(RegionDescriptor::withFrame(Zonecommon::ScreenList::current(), region));
        StatusLog log;
        m_delegate->startRecording();
        ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
        ASSERT_TRUE(waitForRecordedPictures());
        fs::path const bundle = bundlePath();
        m_delegate->startOverRecording();
        ASSERT_TRUE(log.waitFor(RecorderProcess::Aborted, 60000)) << ::testing::PrintToString(log.statuses);
        EXPECT_FALSE(fs::exists(bundle)) << kind;
        if (kind == RecorderWindowController::FullScreen) {
            EXPECT_TRUE(asked.empty());
            EXPECT_TRUE(waitForRecorderWindow(true));
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], std::optional<QRectF>(region));
        }
        window.hide();
    }
    RecorderWindowController::setSelectionStarter({});
}

// The application object: monitors hear only the event types of their mask, a drag's capturer takes
// the mouse (a key press and a right press are dropped, a left release reaches the capturer and the
// window), the delegate's key hook comes first, the application's own commands are validated, the
// recordings folder is chosen, and the scripting commands reach the recorder and its window.
#include "AppObjectTestSupport.h"
#include "actionlib/ZuProject.h"
#include "editor/core/project/EditRollback.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/qt/application/MouseCapturer.h"
#include "editor/qt/application/RecordingProtocol.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/util/RedirectUtil.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Timeline.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using VtEditor::VeltranoZuApp;

namespace {

// A window that counts what reaches it.
class Target : public QWidget {
public:
    Target() {
        resize(200, 150);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    int presses = 0;
    int releases = 0;
    int moves = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    // Keys that type something; a modifier key alone is not counted.
    void keyPressEvent(QKeyEvent* event) override { keys += event->text().isEmpty() ? 0 : 1; }
};

// Counts the releases that the application passes on to a window.
struct ReleaseCounter : QObject {
    int releases = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        releases += event->type() == QEvent::MouseButtonRelease ? 1 : 0;
        return false;
    }
};

struct Capturer : VtEditor::MouseCapturer {
    int downs = 0;
    int ups = 0;
    int drags = 0;
    void mouseDown(QMouseEvent*) override { ++downs; }
    void mouseUp(QMouseEvent*) override { ++ups; }
    void mouseDragged(QMouseEvent*) override { ++drags; }
};

// Stands in for the recorder process's controller, which the recorder subsystem provides.
struct Recorder : VtEditor::RecordingProtocol {
    bool countingDown = false;
    bool selecting = false;
    std::vector<std::string> calls;
    bool isRecording() const override { return false; }
    bool isCountingDown() const override { return countingDown; }
    bool isPaused() const override { return false; }
    bool isPausing() const override { return false; }
    bool isSelectingARegion() const override { return selecting; }
    void startRecording() override { calls.push_back("start"); }
    void pauseRecording() override { calls.push_back("pause"); }
    void unpauseRecording() override { calls.push_back("unpause"); }
    void stopRecording() override { calls.push_back("stop"); }
    void abortRecording() override { calls.push_back("abort"); }
    void abortCountdown() override { calls.push_back("abortCountdown"); }
    void startOverRecording() override { calls.push_back("startOver"); }
    std::string lumrecPath() const override { return "/videos/Recordings/Rec 06-5-24.vlrec"; }
    bool createRecordingsPathIfNecessary() override { return true; }
    void toggleRecording() override { calls.push_back("toggle"); }
    void shouldStopRecording() override { calls.push_back("shouldStop"); }
    bool showRecorderUI() override { return true; }
};

struct RecorderWindow : VtEditor::RecorderWindowScripting {
    QRect region;
    std::unique_ptr<QMenu> video;
    std::unique_ptr<QMenu> sound = std::make_unique<QMenu>();
    std::optional<bool> screen;
    std::optional<bool> microphone;
    void setRecordingRegion(QRect const& r) override { region = r; }
    QMenu* videoDeviceMenu() const override { return video.get(); }
    QMenu* soundInputDeviceMenu() const override { return sound.get(); }
    void setRecordSystemAudio(bool) override {}
    void setRecordSoundInput(bool on) override { microphone = on; }
    void setRecordCamera(bool) override {}
    void setRecordScreen(bool on) override { screen = on; }
    bool recordSystemAudio() const override { return false; }
    bool recordSoundInput() const override { return microphone.value_or(false); }
    bool recordCamera() const override { return false; }
    bool recordScreen() const override { return screen.value_or(false); }
};

QByteArray quickDrawRect(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right) {
    std::int16_t const sides[4] = {top, left, bottom, right};
    return QByteArray(reinterpret_cast<char const*>(sides), sizeof(sides));
}

} // namespace

TEST(VeltranoZuAppTest, AMonitorOfTheFlagsMaskHearsModifierChangesOnly) {
    VeltranoZuApp& app = AppObjectTest::app();
    Target target;
    std::vector<int> heard;
    int const monitor = 0;
    EXPECT_TRUE(app.addMonitor(
        &monitor, [&](QEvent* event) { heard.push_back(VeltranoZuApp::eventTypeOf(*event)); }, 4096));
    QWindow* window = target.windowHandle();
    QTest::keyClick(window, Qt::Key_A);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);
    app.removeMonitor(&monitor);
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    EXPECT_EQ(heard, (std::vector<int>{VeltranoZuApp::FlagsChanged, VeltranoZuApp::FlagsChanged}));
    EXPECT_EQ(target.keys, 1);
}

TEST(VeltranoZuAppTest, WhileADragCapturesTheMouseOnlyTheLeftReleaseGoesOnToTheWindow) {
    VeltranoZuApp& app = AppObjectTest::app();
    Target target;
    Capturer capturer;
    QWindow* window = target.windowHandle();
    ReleaseCounter passedOn;
    window->installEventFilter(&passedOn);
    app.setMouseEventCapturer(&capturer);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window, QPoint(30, 30));
    QTest::keyClick(window, Qt::Key_B);
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(30, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(30, 30));
    app.setMouseEventCapturer(nullptr);
    EXPECT_EQ(capturer.downs, 1);
    EXPECT_GE(capturer.drags, 1);
    EXPECT_EQ(capturer.ups, 1);
    EXPECT_EQ(target.presses, 0);
    EXPECT_EQ(target.keys, 0);
    EXPECT_EQ(passedOn.releases, 1);

    // Without a capturer everything reaches the window again.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(target.presses, 1);
}

TEST(VeltranoZuAppTest, AnAlertLetsGoOfTheDragsHoldOnTheMouse) {
    VeltranoZuApp& app = AppObjectTest::app();
    Capturer capturer;
    app.setMouseEventCapturer(&capturer);
    AppObjectTest::AlertAnswer alert;
    AppObjectTest::answerAlert(alert, "Close");
    VtEditor::launchURL(QUrl());
    EXPECT_TRUE(alert.seen);
    EXPECT_EQ(app.mouseEventCapturer(), nullptr);
}

TEST(VeltranoZuAppTest, TheDelegatesKeyHookComesFirstAndALeftPressTellsWhetherItActivated) {
    VeltranoZuApp& app = AppObjectTest::app();
    Target target;
    std::vector<int> hooked;
    app.setKeyDownHandler([&](QKeyEvent* event) {
        hooked.push_back(event->key());
        return event->key() == Qt::Key_Escape;
    });
    std::vector<bool> activations;
    app.setJustBecameActiveHandler([&](bool inactive) { activations.push_back(inactive); });
    QWindow* window = target.windowHandle();
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_C);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
    app.setKeyDownHandler({});
    app.setJustBecameActiveHandler({});
    EXPECT_EQ(hooked, (std::vector<int>{Qt::Key_Escape, Qt::Key_C}));
    EXPECT_EQ(target.keys, 1);
    EXPECT_EQ(activations.size(), 1u);
}

// A window whose key presses run an edit.
class EditingTarget : public QWidget {
public:
    EditingTarget() {
        resize(200, 150);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    std::function<void()> edit;

protected:
    void keyPressEvent(QKeyEvent*) override {
        if (edit)
            edit();
    }
};

// An edit whose command the model refuses in the middle of an event ends that event, not the
// program: the steps the edit made before it are taken back, the history holds what it held before
// the event, a box tells the user, and the next event edits as ever. The refusal is the model's own:
// a second marker at a tick that holds one.
TEST(VeltranoZuAppTest, AnEditThatThrowsIsTakenBackAndTheProgramGoesOn) {
    AppObjectTest::app();
    auto const project = ZuMediaLib::ZuProject::create(30, 1);
    auto const timeline = project->timeline();
    auto const marker = [&](long long tick) {
        return VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
            timeline, timeline->toc(), VtMediaLib::SafeRational(tick), std::string("Marker"), 0);
    };
    project->execute(marker(10));
    VtEditor::EditRollback::Watch const watch(project);
    std::string const packagePath = AppObjectTest::runFolder().string();
    std::string const before = VtEditor::ProjectDocumentFile::projectXML(*project, packagePath);
    auto const history = project->commandHistory();
    std::size_t const undos = history->numUndoCommands();
    ASSERT_EQ(int(timeline->toc()->numKeyFrames()), 1);

    EditingTarget target;
    int ran = 0;
    target.edit = [&] {
        ++ran;
        project->execute(marker(20));
        project->execute(marker(10));
    };
    QTest::keyClick(&target, Qt::Key_M);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(history->numUndoCommands(), undos);
    EXPECT_EQ(history->numRedoCommands(), 0u);
    EXPECT_EQ(int(timeline->toc()->numKeyFrames()), 1);
    EXPECT_EQ(VtEditor::ProjectDocumentFile::projectXML(*project, packagePath), before);
    QMessageBox* told = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "EditFailedAlert" && widget->isVisible())
            told = qobject_cast<QMessageBox*>(widget);
    ASSERT_TRUE(told) << "no box told the user";
    EXPECT_EQ(told->text(), "Veltrano was unable to complete your operation.");
    EXPECT_NE(told->informativeText().indexOf("The project is as it was before."), -1);
    told->close();

    // The program goes on: the next press makes its step.
    target.edit = [&] { project->execute(marker(20)); };
    QTest::keyClick(&target, Qt::Key_M);
    EXPECT_EQ(history->numUndoCommands(), undos + 1);
    EXPECT_EQ(int(timeline->toc()->numKeyFrames()), 2);
}

TEST(VeltranoZuAppTest, QuitIsRefusedDuringACountdownAndHideWhileARegionIsSelected) {
    VeltranoZuApp& app = AppObjectTest::app();
    Recorder recorder;
    app.setRecorder(&recorder);
    EXPECT_TRUE(app.validateMenuItem("terminate:"));
    EXPECT_TRUE(app.validateMenuItem("hide:"));
    recorder.countingDown = true;
    EXPECT_FALSE(app.validateMenuItem("terminate:"));
    EXPECT_TRUE(app.validateMenuItem("hide:"));
    recorder.selecting = true;
    EXPECT_FALSE(app.validateMenuItem("hide:"));
    EXPECT_TRUE(app.validateMenuItem("showZuAboutBox:"));
    // No project window: nothing to bring to the front.
    EXPECT_FALSE(app.validateMenuItem("arrangeInFront:"));
    app.setRecorder(nullptr);
}

TEST(VeltranoZuAppTest, ChoosingARecordingsSubFolderStoresTheFolderItLiesIn) {
    VeltranoZuApp& app = AppObjectTest::app();
    VtEditor::UserDefaults& defaults = VtEditor::VeltranoZuPrefs::sharedPrefs().defaults();
    QString const base = QString::fromStdString((AppObjectTest::runFolder() / "videos").string());
    QDir().mkpath(base + "/Recordings");
    QString started;
    bool afterError = false;
    struct Case {
        QString chosen;
        QString stored;
    };
    for (Case const& c : {Case{base + "/Recordings", base}, Case{base + "/Temporary Recordings", base},
                          Case{base + "/Mine", base + "/Mine"}}) {
        app.chooseRecordingsFolder = [&](QString const& start, bool error) {
            started = start;
            afterError = error;
            return c.chosen;
        };
        EXPECT_TRUE(app.selectNewRecordingsPathWithErrorFlag(false));
        EXPECT_EQ(defaults.stringValue("RecordingsPath"), c.stored);
        // The folder of the current setting (temporary recordings by default) is made.
        EXPECT_TRUE(QDir(c.stored + "/Temporary Recordings").exists()) << c.stored.toStdString();
    }
    EXPECT_EQ(started, base);
    EXPECT_FALSE(afterError);

    // After a failure the panel starts in the videos folder; a cancel changes nothing.
    app.chooseRecordingsFolder = [&](QString const& start, bool error) {
        started = start;
        afterError = error;
        return QString();
    };
    EXPECT_FALSE(app.setNewRecordingsPathOnError());
    EXPECT_TRUE(afterError);
    EXPECT_EQ(started, QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    EXPECT_EQ(defaults.stringValue("RecordingsPath"), base + "/Mine");
    app.chooseRecordingsFolder = {};
}

TEST(VeltranoZuAppTest, AScriptedRecordingSetsTheRegionDevicesAndInputsThenStarts) {
    VeltranoZuApp& app = AppObjectTest::app();
    Recorder recorder;
    RecorderWindow window;
    int chosen = 0;
    window.sound->addAction("Built-in Microphone");
    QAction* usb = window.sound->addAction("USB Microphone");
    QObject::connect(usb, &QAction::triggered, [&] { ++chosen; });
    app.setRecorder(&recorder);
    app.setRecorderWindow(&window);

    VeltranoZuApp::StartRecordingArguments arguments;
    arguments.recordingRegion = quickDrawRect(10, 20, 110, 220);
    arguments.audioDevice = "USB Microphone";
    arguments.screen = true;
    app.startRecording(arguments);
    EXPECT_EQ(window.region, QRect(20, 10, 200, 100));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(window.screen, std::optional<bool>(true));
    // What the script left out stays as the window had it.
    EXPECT_FALSE(window.microphone);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"start"});

    EXPECT_EQ(app.stopRecording(), QUrl::fromLocalFile("/videos/Recordings/Rec 06-5-24.vlrec").toString());
    app.pauseRecording();
    app.resumeRecording();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start", "stop", "pause", "unpause"}));
    EXPECT_EQ(app.microphones(), (QStringList{"Built-in Microphone", "USB Microphone"}));
    // No video device menu: no cameras.
    EXPECT_TRUE(app.cameras().isEmpty());
    app.setRecorder(nullptr);
    app.setRecorderWindow(nullptr);
}

// A recording of nothing is refused before anything changes, whether the script switched every input
// off or left off what the window has off; a stop in the countdown gives the recording up.
TEST(VeltranoZuAppTest, ARecordingOfNothingIsRefusedAndAStopInTheCountdownGivesItUp) {
    VeltranoZuApp& app = AppObjectTest::app();
    Recorder recorder;
    RecorderWindow window;
    app.setRecorder(&recorder);
    app.setRecorderWindow(&window);

    VeltranoZuApp::StartRecordingArguments nothing;
    nothing.screen = false;
    nothing.microphone = false;
    nothing.camera = false;
    nothing.systemAudio = false;
    EXPECT_FALSE(app.startRecording(nothing));
    EXPECT_FALSE(window.screen);
    EXPECT_FALSE(window.microphone);
    // The window records nothing either: leaving the keys out is no better.
    EXPECT_FALSE(app.startRecording({}));
    EXPECT_TRUE(recorder.calls.empty());
    // The window records its microphone: a recording without the screen records that.
    window.microphone = true;
    VeltranoZuApp::StartRecordingArguments noScreen;
    noScreen.screen = false;
    EXPECT_TRUE(app.startRecording(noScreen));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"start"});

    recorder.calls.clear();
    recorder.countingDown = true;
    EXPECT_EQ(app.stopRecording(), QString());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"abortCountdown", "abort"}));
    app.setRecorder(nullptr);
    app.setRecorderWindow(nullptr);
}

TEST(VeltranoZuAppTest, ARegionOfAnotherSizeIsNoRegion) {
    EXPECT_FALSE(VeltranoZuApp::rectFromQuickDrawRect(QByteArray(6, '\0')));
    EXPECT_EQ(VeltranoZuApp::rectFromQuickDrawRect(quickDrawRect(0, 0, 480, 640)), QRect(0, 0, 640, 480));
}

TEST(VeltranoZuAppTest, WithoutAProjectScriptsFindNothingToAddToOrZoom) {
    VeltranoZuApp& app = AppObjectTest::app();
    EXPECT_FALSE(app.addMedia({"/no/such/movie.mov"}));
    EXPECT_EQ(app.zoomValue(), 0.0);
    EXPECT_TRUE(app.ready());
}

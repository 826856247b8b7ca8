// The system-wide recording keys on a private X server: Ctrl+Shift+2 and Ctrl+Alt+2 pressed through
// XTest (as on a keyboard, whichever window is in front) reach the recorder's toggle and stop; a key
// pressed while a modal window or a sheet is up, or while a region is selected, reaches nothing.
#include "AppShellTestSupport.h"
#include "editor/qt/application/RecordingHotKeys.h"
#include "editor/qt/application/RecordingProtocol.h"
#include "support/XTestClient.h"

#include <QDialog>
#include <QMainWindow>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

using VtEditor::RecordingHotKeys;

namespace {

// Stands in for the recorder process's controller, which the recorder subsystem provides.
struct Recorder : VtEditor::RecordingProtocol {
    int toggles = 0;
    int stops = 0;
    bool selecting = false;
    bool isRecording() const override { return false; }
    bool isCountingDown() const override { return false; }
    bool isPaused() const override { return false; }
    bool isPausing() const override { return false; }
    bool isSelectingARegion() const override { return selecting; }
    void startRecording() override {}
    void pauseRecording() override {}
    void unpauseRecording() override {}
    void stopRecording() override {}
    void abortRecording() override {}
    void abortCountdown() override {}
    void startOverRecording() override {}
    std::string lumrecPath() const override { return {}; }
    bool createRecordingsPathIfNecessary() override { return true; }
    void toggleRecording() override { ++toggles; }
    void shouldStopRecording() override { ++stops; }
    bool showRecorderUI() override { return true; }
};

using AppShellTest::press;

class HotKeysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AppShellTest::setUpEnvironment(); }
    void SetUp() override { VT_REQUIRE_XVFB(); }
};

} // namespace

TEST_F(HotKeysTest, TheTwoKeysReachTheRecordersToggleAndStopFromAnyWindow) {
    Recorder recorder;
    RecordingHotKeys keys([&] { return &recorder; }, [] { return nullptr; });
    ASSERT_TRUE(keys.registered());
    KryCaptureTest::XTestClient keyboard;
    ASSERT_TRUE(keyboard.connected());
    press(keyboard, {"Control_L", "Shift_L", "2"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.toggles == 1; }, 5000));
    press(keyboard, {"Control_L", "Alt_L", "2"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.stops == 1; }, 5000));
    // A "2" with other modifiers is no recording key.
    press(keyboard, {"Control_L", "2"});
    QTest::qWait(200);
    EXPECT_EQ(recorder.toggles, 1);
    EXPECT_EQ(recorder.stops, 1);
}

TEST_F(HotKeysTest, KeysAreRefusedUnderAModalWindowASheetOrARegionSelection) {
    Recorder recorder;
    QMainWindow project;
    project.show();
    RecordingHotKeys keys([&] { return &recorder; }, [&]() -> QWidget* { return &project; });
    // A sheet: a window-modal dialog over the front project.
    {
        QDialog sheet(&project);
        sheet.setWindowModality(Qt::WindowModal);
        sheet.show();
        keys.hotKeyPressed(RecordingHotKeys::ToggleRecording);
        EXPECT_EQ(recorder.toggles, 0);
    }
    // A modal window of the application.
    {
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000));
        keys.hotKeyPressed(RecordingHotKeys::StopRecording);
        EXPECT_EQ(recorder.stops, 0);
    }
    recorder.selecting = true;
    keys.hotKeyPressed(RecordingHotKeys::ToggleRecording);
    EXPECT_EQ(recorder.toggles, 0);
    recorder.selecting = false;
    keys.hotKeyPressed(RecordingHotKeys::ToggleRecording);
    EXPECT_EQ(recorder.toggles, 1);
}

TEST_F(HotKeysTest, AKeyAnotherProgramHoldsIsNotRegisteredAndNothingEnds) {
    Recorder recorder;
    // Another client of the server, as another program is, holds Ctrl+Shift+2.
    Display* other = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    ASSERT_NE(other, nullptr);
    XGrabKey(other, XKeysymToKeycode(other, XK_2), ControlMask | ShiftMask, DefaultRootWindow(other), False,
             GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    {
        RecordingHotKeys refused([&] { return &recorder; }, [] { return nullptr; });
        EXPECT_FALSE(refused.registered());
    }
    XCloseDisplay(other);
    // Once the other program lets go, the keys are ours.
    RecordingHotKeys keys([&] { return &recorder; }, [] { return nullptr; });
    EXPECT_TRUE(keys.registered());
}

// The recording's time and Stop where no tray shows the recorder's icon, driven by a stand-in
// recorder that prints its status lines on a schedule: the window shows while the recorder records
// and while it is paused, says which, its Stop stops the recording, and it goes when the recorder
// ends. And the time as the window writes it.
#include "editor/qt/recorder/RecordingControl.h"

#include "ProcessTestSupport.h"
#include "editor/qt/recorder/RecorderProcess.h"
#include "qt/recorder/RecorderTestSupport.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace VtEditor;
using VtEditorCocoaTest::qtApplication;
using VtEditorCocoaTest::StatusLog;

namespace {

TEST(RecordingControl, TheTimeIsWrittenInMinutesAndSecondsAndHoursOnceThereAreAny) {
    struct Case {
        qint64 elapsedMs;
        char const* shown;
    };
    for (Case const& c : {Case{0, "0:00"}, Case{999, "0:00"}, Case{7999, "0:07"}, Case{59'000, "0:59"},
                          Case{60'000, "1:00"}, Case{750'000, "12:30"}, Case{3'599'000, "59:59"},
                          Case{3'723'000, "1:02:03"}, Case{36'000'000, "10:00:00"}})
        EXPECT_EQ(RecordingControl::formatElapsed(c.elapsedMs), c.shown) << c.elapsedMs;
}

TEST(RecordingControl, ItsWindowStandsOnTheFirstCornerTheRecordingLeavesFree) {
    struct Case {
        char const* what;
        std::optional<QRectF> recorded;
        std::optional<QPoint> place;
    };
    std::vector<QRect> const screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QSize const frame(300, 80);
    for (Case const& c : {
             Case{"the screen not recorded", std::nullopt, QPoint(1580, 40)},
             Case{"a region on the left", QRectF(200, 200, 800, 500), QPoint(1580, 40)},
             Case{"a region at the top right", QRectF(1400, 0, 520, 300), QPoint(40, 40)},
             Case{"a band across the top", QRectF(0, 0, 1920, 300), QPoint(1580, 960)},
             Case{"the first screen", QRectF(0, 0, 1920, 1080), QPoint(2860, 40)},
             Case{"both screens", QRectF(0, 0, 3200, 1080), std::nullopt},
         }) {
        EXPECT_EQ(RecordingControl::placeOutside(screens, frame, c.recorded), c.place) << c.what;
    }
}

TEST(RecordingControl, WithoutATrayItsWindowFollowsTheRecorderAndItsStopStops) {
    VtRecorderTest::privateCommandChannel();
    qtApplication();
    RecorderProcess* recorder = VtEditorCocoaTest::pausingStandInRecorder("editor-recording-control");

    int stops = 0;
    RecordingControl control([&] { ++stops; }, [] { return nullptr; });
    recorder->attach(&control);
    StatusLog log;
    auto shown = [&] {
        QLabel* time = control.window() ? control.window()->findChild<QLabel*>("RecordingTime") : nullptr;
        return control.window() && control.window()->isVisible() && time ? time->text() : QString();
    };

    recorder->launch({});
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    EXPECT_EQ(shown(), "") << "the window shows before the recording";
    recorder->start();
    EXPECT_TRUE(shown().startsWith("Recording 0:0")) << shown().toStdString();
    EXPECT_EQ(control.window()->windowTitle(), RecordingControl::windowTitle);
    EXPECT_TRUE(control.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    recorder->pause();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused));
    EXPECT_TRUE(shown().startsWith("Paused 0:0")) << shown().toStdString();
    auto* stop = control.window()->findChild<QPushButton*>("StopRecording");
    ASSERT_TRUE(stop);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(stops, 1);
    // Its close button is one more Stop: the window stays until the recording has ended.
    EXPECT_FALSE(control.window()->close());
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(shown().startsWith("Paused 0:0")) << shown().toStdString();
    ::kill(pid_t(recorder->processId()), SIGKILL);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Crashed));
    EXPECT_EQ(shown(), "") << "the window stays after the recorder ended";
    recorder->detach(&control);
    RecorderProcess::cleanup();
    RecorderProcess::setVtrecorderPath({});
}

// The Stop button's tip names the key that stops a recording only where a program can take it: on a
// Wayland desktop it names none. There the window draws its own title bar, whose title is centred
// across the bar and cut 77 points from its right edge, short of its three buttons: the window is wide
// enough for the whole title between as much room on either side.
TEST(RecordingControl, TheStopTipNamesTheStopKeyOnlyWhereTheKeyCanBeTaken) {
    VtRecorderTest::privateCommandChannel();
    qtApplication();
    for (auto const& [wayland, tip] :
         {std::pair{false, "Stop the recording (Ctrl+Alt+2)"}, std::pair{true, "Stop the recording"}}) {
        VtEditorCocoaTest::SessionTypeScope const session(wayland);
        RecorderProcess* recorder = VtEditorCocoaTest::pausingStandInRecorder("editor-recording-tip");
        StatusLog log;
        RecordingControl control([] {}, [] { return nullptr; });
        recorder->attach(&control);
        recorder->launch({});
        ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
        recorder->start();
        ASSERT_TRUE(control.window());
        auto const* stop = control.window()->findChild<QPushButton*>("StopRecording");
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->toolTip(), tip) << (wayland ? "on Wayland" : "on X11");
        if (wayland) {
            QFont title = QApplication::font();
            title.setPixelSize(14);
            title.setBold(true);
            EXPECT_GE(control.window()->width() - 2 * 77,
                      QFontMetrics(title).horizontalAdvance(control.window()->windowTitle()));
        }
        ::kill(pid_t(recorder->processId()), SIGKILL);
        ASSERT_TRUE(log.waitFor(RecorderProcess::Crashed));
        recorder->detach(&control);
        RecorderProcess::cleanup();
        RecorderProcess::setVtrecorderPath({});
    }
}

// Where its window would be in the recording's pictures (a Wayland desktop, which lets no client keep
// its window out of a screen cast or place it), the window does not show while the recording runs.
TEST(RecordingControl, WhereItsWindowWouldBeRecordedTheWindowDoesNotShow) {
    VtRecorderTest::privateCommandChannel();
    qtApplication();
    RecorderProcess* recorder = VtEditorCocoaTest::pausingStandInRecorder("editor-recording-unseen");
    StatusLog log;
    RecordingControl control([] {}, [] { return nullptr; }, {}, [] { return true; });
    recorder->attach(&control);
    recorder->launch({});
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    recorder->start();
    QApplication::processEvents();
    EXPECT_TRUE(!control.window() || !control.window()->isVisible());
    ::kill(pid_t(recorder->processId()), SIGKILL);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Crashed));
    recorder->detach(&control);
    RecorderProcess::cleanup();
    RecorderProcess::setVtrecorderPath({});
}

} // namespace

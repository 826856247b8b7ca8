// Recordings given up before anything is recorded, through the real program under a private X server
// with a window manager, at 100 % and at 200 % (QT_SCALE_FACTOR 2): the sample open, the recorder
// window shown with File > New Recording's key, and its Record button clicked, which minimises the
// project window. The selection of a custom region (chosen in the recorder window's region menu) is
// given up after a drag, with Escape or with its panel's Cancel; or a whole screen's countdown is given
// up with the stop key or with Escape. The project window then comes back as it was before the Record: out of
// the minimised state (WM_STATE normal, no _NET_WM_STATE_HIDDEN), in the same place and size, its colour bars
// on the screen, with the recorder window. And closing the recorder window while the project window is
// minimised brings the project window back, as nothing else of the program would show. At 200 %, a
// region dragged too small for the selection's "Ready to record" panel shows none, and the HD 1080p
// preset chosen from its panel's menu gives the panel room: it shows in the preset's region.
#include "ProgramDefaults.h"
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QImage>
#include <QRect>
#include <X11/Xlib.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// A namespace of its own: the program's sources are compiled in batches.
namespace CancelledRecordingRoad {

using ProgramScreen::waitFor;
using Box = ProgramScreen::Screen::Box;

struct DesktopScale {
    char const* name;
    char const* factor; // QT_SCALE_FACTOR; null: not set
    double ratio;
};

// How a user gives the recording up once Record has put the project window away.
enum class GiveUp { EscapeInThePicker, CancelInThePicker, StopKeyInTheCountdown, EscapeInTheCountdown };

// What a look at the screen finds of the project window.
struct ProjectLook {
    ProgramScreen::Screen::WindowState state;
    Box frame{0, 0, 0, 0};
    bool viewable = false;
    // Pixels of its place on the screen that show the sample's yellow, cyan and magenta bars: the
    // fewest of the three.
    int bars = 0;

    bool normal() const {
        return viewable && state.wmState == NormalState && !state.has("_NET_WM_STATE_HIDDEN");
    }
    std::string describe() const {
        return state.describe() + (viewable ? ", viewable" : ", not viewable") + ", frame " +
               std::to_string(frame.width) + " x " + std::to_string(frame.height) + " at " +
               std::to_string(frame.x) + ", " + std::to_string(frame.y) + ", " + std::to_string(bars) +
               " pixels of each bar colour on the screen";
    }
};

class VeltranoCancelledRecordingRoadTest : public ProgramScreen::RoadTest,
                                           public ::testing::WithParamInterface<DesktopScale> {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        // The countdown's recorder keeps its command queue apart from every other road's.
        if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
            GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_input.connected());
        ASSERT_TRUE(m_display);
        m_input.moveTo(4, 4);
        m_input.sync();
    }
    void TearDown() override {
        if (m_editor.running()) {
            ::kill(m_editor.pid(), SIGKILL);
            waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
        }
    }

    double ratio() const { return GetParam().ratio; }
    int pixels(double points) const { return int(std::lround(points * ratio())); }
    fs::path defaultsFile() const {
        return m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    }
    fs::path recordings() const { return m_scratch.path() / "recordings"; }
    std::string log() const { return m_log.empty() ? std::string() : VtEditorTest::readFile(m_log); }

    // The sample open with the recording defaults of a user who records the screen alone, with the
    // region kind and with or without the countdown, the editor started with a command queue of its
    // own for the recorder a countdown launches. Then the recorder window shown from the project window.
    void openSampleWithRecorder(int regionKind, bool countdown) {
        ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings());
        std::string defaults = VtEditorTest::readFile(defaultsFile());
        if (countdown)
            defaults.replace(defaults.find("CountdownEnabled=0"), 18, "CountdownEnabled=1");
        std::ofstream(defaultsFile(), std::ios::trunc)
            << defaults << "ScreenRecordType=" << regionKind
            << "\nRecordScreenFlag=true\nRecordCamFlag=false\nRecordSysAudioFlag=false\n";
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
        if (GetParam().factor)
            environment.emplace_back("QT_SCALE_FACTOR", GetParam().factor);
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        ASSERT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(
            m_editor, environment, m_logFile.get(),
            {(m_scratch.path() / "sample" / "sample.vlproj").string()}));
        ASSERT_TRUE(waitFor([&] { return (m_project = m_screen.findWindow("sample")) != 0; },
                            std::chrono::seconds(60)))
            << "the project window did not show\n"
            << log();
        ASSERT_TRUE(ProgramRecording::showRecorder(m_input, m_screen, m_project))
            << m_screen.describeWindows() << log();
        m_recorder = m_screen.findWindow("Recorder");
        ASSERT_TRUE(waitFor([&] { return m_screen.viewable(m_recorder); }, std::chrono::seconds(20)));
    }

    ProjectLook look() {
        ProjectLook seen;
        seen.state = m_screen.windowState(m_project);
        seen.viewable = m_screen.viewable(m_project);
        seen.frame = m_screen.frame(m_project);
        if (!seen.viewable)
            return seen;
        QImage const shot = ProgramText::grabScreen(m_display.get());
        int yellow = 0, cyan = 0, magenta = 0;
        for (int y = std::max(0, seen.frame.y); y < std::min(shot.height(), seen.frame.y + seen.frame.height);
             y += 2)
            for (int x = std::max(0, seen.frame.x);
                 x < std::min(shot.width(), seen.frame.x + seen.frame.width); x += 2) {
                QRgb const c = shot.pixel(x, y);
                int const r = qRed(c), g = qGreen(c), b = qBlue(c);
                yellow += r > 200 && g > 200 && b < 60;
                cyan += r < 60 && g > 200 && b > 200;
                magenta += r > 200 && g < 60 && b > 200;
            }
        seen.bars = std::min({yellow, cyan, magenta});
        return seen;
    }

    // The project window as it shows with the recorder window in front of it, once two looks in a row
    // agree on its frame and its bars, with the sample's bars on its canvas.
    ProjectLook settledLook() {
        ProjectLook seen = look();
        waitFor(
            [&] {
                ProjectLook const next = look();
                bool const same = next.frame.x == seen.frame.x && next.frame.y == seen.frame.y &&
                                  next.frame.width == seen.frame.width &&
                                  next.frame.height == seen.frame.height && next.bars == seen.bars;
                seen = next;
                return same && seen.normal() && seen.bars > 100;
            },
            std::chrono::seconds(60));
        return seen;
    }

    // A point of the recorder window, given in its points from its top left corner, as the screen's
    // pixel.
    void pointAtRecorder(double x, double y) {
        int rootX = 0, rootY = 0;
        m_screen.toScreen(m_recorder, pixels(x), pixels(y), &rootX, &rootY);
        m_input.moveTo(rootX, rootY);
        m_input.sync();
    }

    // "Custom Region" from the recorder window's region menu, opened from the screen button's pop-up
    // part (its right 25 points; the 140-point button stands in the window's top left corner, inside
    // the layout's 9-point margins), the menu's second item after the display.
    void chooseCustomRegion() {
        ASSERT_TRUE(waitFor([&] { return m_input.activate(m_recorder) && m_screen.hasFocus(m_recorder); },
                            std::chrono::seconds(20)))
            << m_screen.describeWindows();
        pointAtRecorder(9 + 140 - 12, 9 + 40);
        ASSERT_TRUE(ProgramScreen::clickUntil(
            m_input, [&] { return m_screen.menusShown() > 0; }, std::chrono::seconds(10)))
            << "the region menu did not open";
        ProgramScreen::press(m_input, {"Down"});
        ProgramScreen::press(m_input, {"Down"});
        ProgramScreen::press(m_input, {"Return"});
        ASSERT_TRUE(waitFor([&] { return m_screen.menusShown() == 0; }, std::chrono::seconds(10)))
            << "the region menu did not close";
    }

    // The Record button, across the recorder window's last row, clicked until the cover shows.
    void clickRecord() {
        ASSERT_TRUE(waitFor([&] { return m_input.activate(m_recorder) && m_screen.hasFocus(m_recorder); },
                            std::chrono::seconds(20)))
            << m_screen.describeWindows();
        int x = 0, y = 0, width = 0, height = 0;
        m_input.windowBounds(m_recorder, &x, &y, &width, &height);
        m_input.moveTo(x + width / 2, y + height - pixels(24));
        m_input.sync();
        ASSERT_TRUE(ProgramScreen::clickUntil(
            m_input, [&] { return m_screen.coverShows(); }, std::chrono::seconds(30)))
            << m_screen.describeWindows() << log();
    }

    // Whether the selection's green outline (or its crosshair) shows in the screen's rectangle.
    bool greenIn(QRect const& place) {
        QImage const shot = ProgramText::grabScreen(m_display.get());
        QRect const inside = place.intersected(shot.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                QRgb const c = shot.pixel(x, y);
                if (qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60)
                    return true;
            }
        return false;
    }

    // A drag over the frozen screen from a quarter of it to its middle; the selection's panel shows
    // beside the region once the button is let go.
    void dragRegion() {
        int const width = DisplayWidth(m_display.get(), 0), height = DisplayHeight(m_display.get(), 0);
        int const fromX = width / 4, fromY = height / 4, toX = width / 2, toY = height / 2;
        ASSERT_TRUE(waitFor([&] { return pointerGrabbed(); }, std::chrono::seconds(20)))
            << "the selection did not take the pointer";
        // The crosshair at the pointer: the selection follows it.
        ASSERT_TRUE(repeatMoveUntil(fromX, fromY, [&] {
            return greenIn(QRect(fromX - 1, fromY - pixels(40), 3, 1));
        })) << "no crosshair at the pointer";
        // Pressed and moved on at once, as a quick hand does: the region starts where the button went
        // down, however late a busy program comes to the press.
        m_input.buttonDown(1);
        m_input.sync();
        m_input.moveTo((fromX + toX) / 2, (fromY + toY) / 2);
        m_input.sync();
        m_input.moveTo(toX, toY);
        m_input.sync();
        // The region's left edge down to near the pointer: the selection took the drag to there, not
        // a click on the screen under the pointer. Stepping off and back, as a hand does, gives the
        // selection's poll the place once more.
        ASSERT_TRUE(repeatMoveUntil(toX, toY, [&] {
            return greenIn(QRect(fromX - pixels(4), toY - pixels(10), pixels(4), 1));
        })) << "no outline of the dragged region";
        m_input.buttonUp(1);
        m_input.sync();
        ASSERT_TRUE(waitFor([&] { return panel().first != 0; }, std::chrono::seconds(20)))
            << "no panel beside the selection";
    }

    // Whether another client holds the pointer: the selection grabs it while it runs.
    bool pointerGrabbed() {
        Display* display = m_display.get();
        int const grabbed = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                                         GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (grabbed == GrabSuccess)
            XUngrabPointer(display, CurrentTime);
        XSync(display, False);
        return grabbed == AlreadyGrabbed;
    }

    bool repeatMoveUntil(int x, int y, std::function<bool()> const& condition) {
        return ProgramScreen::repeatUntil(
            [&] {
                m_input.moveTo(x + 1, y + 1);
                m_input.moveTo(x, y);
                m_input.sync();
            },
            condition, std::chrono::seconds(20), std::chrono::milliseconds(500));
    }

    // The selection's panel: a small window of the window manager's beside the region.
    std::pair<Window, Box> panel() {
        std::pair<Window, Box> found{};
        for (auto const& [window, box] : m_screen.topLevels())
            if (box.width > 100 && box.width < pixels(600) && box.height > 30 && box.height < pixels(150))
                found = {window, box};
        return found;
    }

    void giveUp(GiveUp how) {
        switch (how) {
        case GiveUp::EscapeInThePicker:
            ProgramScreen::press(m_input, {"Escape"});
            break;
        case GiveUp::CancelInThePicker: {
            // Cancel ends the panel's lower row, under the right end of the region menu.
            Box const box = panel().second;
            m_input.moveTo(box.x + box.width * 88 / 100, box.y + box.height * 72 / 100);
            m_input.sync();
            m_input.click(1);
            m_input.sync();
            break;
        }
        case GiveUp::StopKeyInTheCountdown:
            ProgramScreen::press(m_input, {"Control_L", "Alt_L", "2"});
            break;
        case GiveUp::EscapeInTheCountdown:
            ProgramScreen::press(m_input, {"Escape"});
            break;
        }
    }

    // The project window back as it was before: out of the minimised state, in its place and size,
    // showing its bars as much as before; the recorder window shown again.
    void expectBackAsBefore(ProjectLook const& before) {
        ProjectLook after;
        bool const back = waitFor(
            [&] {
                after = look();
                return after.normal() && after.frame.x == before.frame.x && after.frame.y == before.frame.y &&
                       after.frame.width == before.frame.width && after.frame.height == before.frame.height &&
                       after.bars >= before.bars * 9 / 10;
            },
            std::chrono::seconds(20));
        EXPECT_TRUE(back) << "before: " << before.describe() << "\nafter: " << after.describe() << "\n"
                          << m_screen.describeWindows() << log();
    }

    // Record, and the recording given up as the user gives it up: the project window back as before.
    void giveUpAfterRecord(GiveUp how) {
        bool const countdown = how == GiveUp::StopKeyInTheCountdown || how == GiveUp::EscapeInTheCountdown;
        // The whole screen for the countdown, else the region kind the menu chooses.
        ASSERT_NO_FATAL_FAILURE(openSampleWithRecorder(0, countdown));
        if (!countdown)
            ASSERT_NO_FATAL_FAILURE(chooseCustomRegion());
        ProjectLook const before = settledLook();
        ASSERT_TRUE(before.normal() && before.bars > 100) << before.describe() << "\n" << log();
        ASSERT_NO_FATAL_FAILURE(clickRecord());
        // Record put the project window away.
        ProjectLook put;
        EXPECT_TRUE(waitFor(
            [&] {
                put = look();
                return !put.viewable;
            },
            std::chrono::seconds(20)))
            << put.describe();
        if (!countdown)
            ASSERT_NO_FATAL_FAILURE(dragRegion());
        giveUp(how);
        expectBackAsBefore(before);
        EXPECT_TRUE(waitFor([&] { return m_screen.viewable(m_screen.findWindow("Recorder")); },
                            std::chrono::seconds(20)))
            << "the recorder window did not come back\n"
            << m_screen.describeWindows();
        // Nothing was recorded.
        std::error_code none;
        for (auto const& entry : fs::recursive_directory_iterator(recordings(), none))
            EXPECT_NE(entry.path().filename(), "project.xml") << entry.path();
    }

    ProgramScreen::Screen m_screen;
    KryCaptureTest::XTestClient m_input;
    std::unique_ptr<Display, int (*)(Display*)> m_display{
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay};
    KryCaptureTest::TestProcess m_editor;
    fs::path m_log;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_logFile{nullptr, std::fclose};
    Window m_project = 0;
    Window m_recorder = 0;
};

TEST_P(VeltranoCancelledRecordingRoadTest, EscapeInTheRegionPickerBringsTheProjectWindowBack) {
    giveUpAfterRecord(GiveUp::EscapeInThePicker);
}

TEST_P(VeltranoCancelledRecordingRoadTest, CancelInTheRegionPickersPanelBringsTheProjectWindowBack) {
    giveUpAfterRecord(GiveUp::CancelInThePicker);
}

TEST_P(VeltranoCancelledRecordingRoadTest, TheStopKeyInTheCountdownBringsTheProjectWindowBack) {
    giveUpAfterRecord(GiveUp::StopKeyInTheCountdown);
}

// No window of the program has the keyboard while it counts down: Escape reaches it all the same.
TEST_P(VeltranoCancelledRecordingRoadTest, EscapeInTheCountdownBringsTheProjectWindowBack) {
    giveUpAfterRecord(GiveUp::EscapeInTheCountdown);
}

// The user minimised the project window and closes the recorder window with its title bar's button:
// the project window comes back where it was.
TEST_P(VeltranoCancelledRecordingRoadTest, ClosingTheRecorderWindowBringsAMinimisedProjectWindowBack) {
    ASSERT_NO_FATAL_FAILURE(openSampleWithRecorder(0, false));
    ProjectLook const before = settledLook();
    ASSERT_TRUE(before.normal() && before.bars > 100) << before.describe() << "\n" << log();
    ASSERT_TRUE(m_screen.minimise(m_project));
    m_screen.close(m_recorder);
    EXPECT_TRUE(waitFor([&] { return !m_screen.viewable(m_recorder); }, std::chrono::seconds(20)))
        << "the recorder window did not close";
    expectBackAsBefore(before);
    EXPECT_TRUE(m_editor.running());
}

// At 200 % the drag's region, a quarter of the screen across and down, is 240 x 135 points: too narrow
// for the 352-point "Ready to record" panel. HD 1080p, typed in its panel's region menu, takes the
// whole screen of 1920 x 1080 pixels, whose middle then shows the panel's white text.
using VeltranoReadyPanelRoadTest = VeltranoCancelledRecordingRoadTest;

TEST_P(VeltranoReadyPanelRoadTest, TheReadyPanelShowsOnceAPresetGivesTheRegionRoom) {
    ASSERT_NO_FATAL_FAILURE(openSampleWithRecorder(0, false));
    ASSERT_NO_FATAL_FAILURE(chooseCustomRegion());
    ASSERT_NO_FATAL_FAILURE(clickRecord());
    ASSERT_NO_FATAL_FAILURE(dragRegion());
    int const width = DisplayWidth(m_display.get(), 0), height = DisplayHeight(m_display.get(), 0);
    // White pixels where the panel of the screen's region stands, its 352 x 101 points around the
    // screen's middle, outside the selection's own panel of fields and buttons.
    QRect const ready(width / 2 - pixels(176), height / 2 - pixels(50), pixels(352), pixels(101));
    auto const whiteInReady = [&] {
        QImage const shot = ProgramText::grabScreen(m_display.get());
        Box const fields = panel().second;
        int white = 0;
        for (int y = ready.top(); y <= ready.bottom(); ++y)
            for (int x = ready.left(); x <= ready.right(); ++x) {
                if (x >= fields.x && x < fields.x + fields.width && y >= fields.y &&
                    y < fields.y + fields.height)
                    continue;
                QRgb const c = shot.pixel(x, y);
                white += qRed(c) > 215 && qGreen(c) > 215 && qBlue(c) > 215;
            }
        return white;
    };
    int const before = whiteInReady();
    EXPECT_LT(before, 100) << "white where the screen's panel would stand before the preset";

    // The region menu: the right end of the panel's upper row, over Cancel. Its popup, one window more
    // than the selection's covers, takes the keys; "HD 1" finds the one preset that starts so.
    int const covers = m_screen.menusShown();
    Box const box = panel().second;
    m_input.moveTo(box.x + box.width * 80 / 100, box.y + box.height * 28 / 100);
    m_input.sync();
    ASSERT_TRUE(ProgramScreen::clickUntil(
        m_input, [&] { return m_screen.menusShown() > covers; }, std::chrono::seconds(10)))
        << "the region menu did not open";
    ProgramScreen::typeText(m_input, "HD 1");
    ProgramScreen::press(m_input, {"Return"});
    ASSERT_TRUE(waitFor([&] { return m_screen.menusShown() == covers; }, std::chrono::seconds(10)))
        << "the region menu did not close";
    // Once the region and the panel of fields have come to rest: three looks agree.
    int shown = 0;
    std::optional<int> const settled =
        ProgramScreen::settledCount([&] { return shown = whiteInReady(); },
                                    [](int white) { return white > 1000; }, std::chrono::seconds(20));
    EXPECT_TRUE(settled) << "the \"Ready to record\" panel did not show in the preset's region: " << shown
                         << " white pixels in its place, " << before << " before";
    ProgramScreen::press(m_input, {"Escape"});
}

INSTANTIATE_TEST_SUITE_P(Scales, VeltranoReadyPanelRoadTest,
                         ::testing::Values(DesktopScale{"ScaleFactor200", "2", 2.0}),
                         [](::testing::TestParamInfo<DesktopScale> const& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Scales, VeltranoCancelledRecordingRoadTest,
                         ::testing::Values(DesktopScale{"Scale100", nullptr, 1.0},
                                           DesktopScale{"ScaleFactor200", "2", 2.0}),
                         [](::testing::TestParamInfo<DesktopScale> const& info) {
                             return std::string(info.param.name);
                         });

} // namespace CancelledRecordingRoad

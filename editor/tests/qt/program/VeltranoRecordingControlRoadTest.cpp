// While the real program records through the real VtRecorder, under a private X server with a window
// manager and no tray (as on a bare desktop): a small window that stays above the others, clear of
// the recorded region and wide enough for its title to read whole, shows how long the recording has run, its
// time counting on, and its Stop button, clicked through XTest, ends the whole recording (the bundle gets its
// project) and takes the window away. A recording of the whole screen leaves no room for it: it does not
// show. The time and the button are read as pixels of the screen. The recorder's status lines never reach the
// terminal.
#include "ProgramDefaults.h"
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/MovieReadback.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QRect>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

constexpr char kControlTitle[] = "Veltrano Recording";

// The columns of a managed window's title bar that hold anything but the bar's own colour: its
// title's letters, its icon and its buttons; -1 when the window has no frame to read.
int titleBarInk(Display* display, Window client) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window frame = client;
    for (Window at = client; XQueryTree(display, at, &root, &parent, &children, &count); at = parent) {
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        frame = parent;
    }
    XWindowAttributes outer{};
    if (frame == client || !XGetWindowAttributes(display, frame, &outer))
        return -1;
    int x = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(display, client, frame, 0, 0, &x, &top, &child);
    // The bar's rows, short of its edges.
    int const rows = top - 4;
    if (rows < 4)
        return -1;
    XImage* image =
        XGetImage(display, frame, 0, 2, unsigned(outer.width), unsigned(rows), AllPlanes, ZPixmap);
    if (!image)
        return -1;
    std::vector<bool> ink(std::size_t(outer.width), false);
    for (int y = 0; y < rows; ++y) {
        // The bar's colour on the row: the one most of the row has.
        std::map<unsigned long, int> colours;
        for (int column = 0; column < outer.width; ++column)
            ++colours[XGetPixel(image, column, y)];
        unsigned long bar = 0;
        int most = 0;
        for (auto const& [colour, n] : colours)
            if (n > most) {
                most = n;
                bar = colour;
            }
        auto const channels = [](unsigned long p) {
            return std::array<int, 3>{int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
        };
        for (int column = 2; column < outer.width - 2; ++column) {
            auto const a = channels(XGetPixel(image, column, y));
            auto const b = channels(bar);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90)
                ink[std::size_t(column)] = true;
        }
    }
    XDestroyImage(image);
    return int(std::count(ink.begin(), ink.end(), true));
}

class VeltranoRecordingControlRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
        if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
            GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
        m_display.reset(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()));
        ASSERT_TRUE(m_display);
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
    }

    fs::path recordings() const { return m_scratch.path() / "recordings"; }
    std::string log() const { return readFile(m_log); }

    // Starts the editor with a recorder queue of its own and opens the recorder from its new project.
    void showTheRecorderOfANewProject() {
        ProgramRecording::writeRecordingDefaults(
            m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf", recordings());
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        ASSERT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(
            m_editor, ProgramScreen::editorEnvironment(m_scratch.path()), m_logFile.get()));
        Window project = 0;
        ASSERT_TRUE(waitFor([&] { return (project = m_screen.findWindow("Untitled")) != 0; },
                            std::chrono::seconds(60)))
            << log();
        ASSERT_TRUE(ProgramRecording::showRecorder(m_keys, m_screen, project))
            << m_screen.describeWindows() << log();
    }

    // The same, and starts a recording with the record key; `bundle` is where it records, once it runs.
    void startRecordingFromANewProject(fs::path& bundle) {
        showTheRecorderOfANewProject();
        if (HasFatalFailure())
            return;
        press(m_keys, {"Control_L", "Shift_L", "2"});
        bundle = ProgramRecording::waitForRecording(recordings());
        ASSERT_FALSE(bundle.empty()) << log();
        ASSERT_TRUE(
            waitFor([&] { return log().find("%running") != std::string::npos; }, std::chrono::seconds(30)))
            << log();
    }

    // The window's picture, where the text shows: its place in the window, if it does.
    std::optional<QPoint> findInWindow(Window window, QString const& text) {
        return ProgramText::findText(ProgramText::grab(m_display.get(), window), text);
    }

    ProgramScreen::Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    KryCaptureTest::TestProcess m_editor;
    fs::path m_log;

private:
    struct CloseDisplay {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };

protected:
    std::unique_ptr<Display, CloseDisplay> m_display;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_logFile{nullptr, std::fclose};
};

TEST_F(VeltranoRecordingControlRoadTest,
       WithoutATrayAWindowShowsTheRecordingsTimeAndItsStopEndsTheRecording) {
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    ProgramRecording::writeRecordingDefaults(defaults, recordings());
    // A region in the screen's left part.
    QRect const region(200, 200, 800, 500);
    ProgramDefaults::setRecentRegion(defaults, region.x(), region.y(), region.width(), region.height());
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    m_log = m_scratch.path() / "veltrano.log";
    m_logFile.reset(std::fopen(m_log.c_str(), "w"));
    // At the default level of the diagnostics channel, as a user starts it.
    auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
    environment.emplace_back("VT_LOG", "warn");
    ASSERT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(
        m_editor, environment, m_logFile.get(), {(m_scratch.path() / "sample" / "sample.vlproj").string()}));
    Window project = 0;
    ASSERT_TRUE(
        waitFor([&] { return (project = m_screen.findWindow("sample")) != 0; }, std::chrono::seconds(60)))
        << log();
    EXPECT_EQ(m_screen.findWindow(kControlTitle), 0u) << "the control shows before any recording";

    // File > New Recording shows the recorder window; the recording key records.
    ASSERT_TRUE(ProgramRecording::showRecorder(m_keys, m_screen, project))
        << m_screen.describeWindows() << log();
    press(m_keys, {"Control_L", "Shift_L", "2"});
    fs::path const bundle = ProgramRecording::waitForRecording(recordings());
    ASSERT_FALSE(bundle.empty()) << log();

    Window control = 0;
    ASSERT_TRUE(waitFor([&] { return (control = m_screen.findWindow(kControlTitle)) != 0; },
                        std::chrono::seconds(30)))
        << "no window tells of the recording\n"
        << m_screen.describeWindows() << log();
    // Its frame stands clear of the recorded region.
    int left = 0, top = 0;
    m_screen.toScreen(control, 0, 0, &left, &top);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(m_display.get(), control, &attributes));
    // With its title bar above it.
    QRect const shown(left, top - 30, attributes.width, attributes.height + 30);
    // Its title reads whole: its bar holds as much ink as the bar of a wide window of the same title
    // that no one looks at either.
    {
        Window const wide = XCreateSimpleWindow(m_display.get(), DefaultRootWindow(m_display.get()), 1100,
                                                700, 700, 120, 0, 0, 0xffffff);
        XStoreName(m_display.get(), wide, kControlTitle);
        Atom const userTime = XInternAtom(m_display.get(), "_NET_WM_USER_TIME", False);
        long const never = 0;
        XChangeProperty(m_display.get(), wide, userTime, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(&never), 1);
        XMapWindow(m_display.get(), wide);
        XSync(m_display.get(), False);
        int full = -1;
        EXPECT_TRUE(waitFor(
            [&] { return (full = titleBarInk(m_display.get(), wide)) > 0 && !m_screen.hasFocus(wide); },
            std::chrono::seconds(20)));
        int const ours = titleBarInk(m_display.get(), control);
        EXPECT_GE(ours, full - 4) << "the control's title bar holds " << ours
                                  << " columns of ink, a whole title " << full;
        XDestroyWindow(m_display.get(), wide);
        XSync(m_display.get(), False);
    }
    EXPECT_FALSE(shown.intersects(region))
        << "the window at " << left << ", " << top << " is in the recording";
    // Its time counts on: it shows the first seconds, then the second ones.
    EXPECT_TRUE(
        waitFor([&] { return bool(findInWindow(control, "Recording 0:01")); }, std::chrono::seconds(30)))
        << "the window does not show the recording's first second";
    EXPECT_TRUE(
        waitFor([&] { return bool(findInWindow(control, "Recording 0:03")); }, std::chrono::seconds(30)))
        << "the recording's time does not count on";

    std::optional<QPoint> stop;
    ASSERT_TRUE(waitFor([&] { return bool(stop = findInWindow(control, "Stop")); }, std::chrono::seconds(10)))
        << "the window shows no Stop";
    int x = 0, y = 0;
    m_screen.toScreen(control, stop->x() + 10, stop->y() + 8, &x, &y);
    m_keys.moveTo(x, y);
    m_keys.click(1);
    m_keys.sync();
    ASSERT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
        << "the Stop did not end the recording\n"
        << log();
    EXPECT_TRUE(waitFor([&] { return m_screen.findWindow(kControlTitle) == 0; }, std::chrono::seconds(30)))
        << "the window stays after the recording ended";
    // What the recorder tells the editor stays between them: none of its status lines on the terminal.
    for (char const* line : {"%prepared", "%running", "%stopped"})
        EXPECT_EQ(log().find(line), std::string::npos) << log();
    // The recording has landed in the sample, whose unsaved changes a quit would ask about: the editor
    // ends with the test.
}

TEST_F(VeltranoRecordingControlRoadTest, ARecordingOfTheWholeScreenShowsNoWindowInIt) {
    fs::path bundle;
    startRecordingFromANewProject(bundle);
    if (HasFatalFailure())
        return;
    std::uintmax_t const started = ProgramRecording::screenMovieSize(bundle);
    waitFor([&] { return ProgramRecording::screenMovieSize(bundle) > started + 8192; },
            std::chrono::seconds(20));
    EXPECT_EQ(m_screen.findWindow(kControlTitle), 0u) << m_screen.describeWindows();
    press(m_keys, {"Control_L", "Alt_L", "2"});
    EXPECT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
        << log();
    m_editor.stop();
}

// The user types into the program being recorded; the record key pauses and resumes, and the keys
// stay with that program all along: the pause panel shows without taking them.
// A recording stopped with the keys at an odd time after its start is as long as from its start to its
// stop, within two frames: the stop is taken when it is given. Its frames are counted from the movie's
// samples as FFmpeg reads them, not taken from its stated length.
TEST_F(VeltranoRecordingControlRoadTest, ARecordingStoppedWithTheKeysLastsFromItsStartToItsStop) {
    constexpr double kRate = 30; // the editor's frame rate unless the user chooses another
    constexpr double kAsked = 4.36;
    showTheRecorderOfANewProject();
    if (HasFatalFailure())
        return;
    press(m_keys, {"Control_L", "Shift_L", "2"});
    // The start: when the recorder says it runs, looked for more often than a frame lasts.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (log().find("%running") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto const started = std::chrono::steady_clock::now();
    ASSERT_NE(log().find("%running"), std::string::npos) << log();
    std::this_thread::sleep_until(started + std::chrono::duration<double>(kAsked));
    auto const stopped = std::chrono::steady_clock::now();
    press(m_keys, {"Control_L", "Alt_L", "2"});

    fs::path const bundle = ProgramRecording::waitForRecording(recordings());
    ASSERT_FALSE(bundle.empty()) << log();
    ASSERT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
        << log();
    KryCaptureTest::ReadMovie const movie = KryCaptureTest::readMovie((bundle / "screen.mov").string());
    ASSERT_TRUE(movie.opened) << movie.error;
    long const frames = KryCaptureTest::framePeriods(movie, kRate);
    double const recorded = std::chrono::duration<double>(stopped - started).count();
    EXPECT_NEAR(double(frames) / kRate, recorded, 2 / kRate)
        << frames << " frames at " << kRate << " per second for a recording stopped after " << recorded
        << " seconds";
    m_editor.stop();
}

TEST_F(VeltranoRecordingControlRoadTest, PauseAndResumeLeaveTheKeyboardWithTheRecordedProgram) {
    fs::path bundle;
    startRecordingFromANewProject(bundle);
    if (HasFatalFailure())
        return;

    // The recorded program, with the keyboard.
    unsigned long const recorded = m_keys.createWindow(600, 400, 500, 300, true);
    ASSERT_TRUE(waitFor(
        [&] {
            m_keys.activate(recorded);
            return m_screen.hasFocus(recorded);
        },
        std::chrono::seconds(20)))
        << m_screen.describeWindows();

    auto const occurrences = [&](std::string const& line) {
        std::string const text = log();
        int count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    };
    // The pause panel, the one window of the editor that shows during a paused full-screen recording.
    auto const panelShows = [&] { return m_screen.findWindow("Veltrano", true) != 0; };
    press(m_keys, {"Control_L", "Shift_L", "2"});
    ASSERT_TRUE(
        waitFor([&] { return occurrences("%paused") == 1 && panelShows(); }, std::chrono::seconds(30)))
        << m_screen.describeWindows() << log();
    EXPECT_TRUE(m_screen.hasFocus(recorded)) << "the pause took the keyboard\n" << m_screen.describeWindows();
    press(m_keys, {"Control_L", "Shift_L", "2"});
    ASSERT_TRUE(
        waitFor([&] { return occurrences("%running") == 2 && !panelShows(); }, std::chrono::seconds(30)))
        << m_screen.describeWindows() << log();
    EXPECT_TRUE(m_screen.hasFocus(recorded)) << "the resume took the keyboard\n"
                                             << m_screen.describeWindows();

    press(m_keys, {"Control_L", "Alt_L", "2"});
    EXPECT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
        << log();
    m_keys.destroyWindow(recorded);
    m_editor.stop();
}

} // namespace

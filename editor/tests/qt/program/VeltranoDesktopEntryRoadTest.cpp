// The editor as the desktop starts it from its menu entry, through the real program under a private X
// server with a window manager: its windows carry the window class the entry names, so that docks
// and task bars put them under the entry; the entry's actions, run as the desktop runs them (their
// Exec lines, with the program's path), start a recording and stop it, in an editor that already
// runs (over its session bus) or in one they start.
#include "FFmpegReadback.h"
#include "ProgramDefaults.h"
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

// The keys of a desktop entry file, by group: "Desktop Entry" and "Desktop Action <name>".
std::map<std::string, std::map<std::string, std::string>> readDesktopEntry(fs::path const& file) {
    std::map<std::string, std::map<std::string, std::string>> groups;
    std::istringstream lines(readFile(file));
    std::string group;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
        } else if (std::size_t const equals = line.find('='); equals != std::string::npos) {
            groups[group][line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return groups;
}

// The action's Exec line as the desktop runs it: its words, the program's name taken for its path.
std::vector<std::string> actionCommand(std::string const& action) {
    auto const entry = readDesktopEntry(VT_DESKTOP_ENTRY_PATH);
    auto const group = entry.find("Desktop Action " + action);
    if (group == entry.end() || !group->second.count("Exec"))
        return {};
    std::istringstream words(group->second.at("Exec"));
    std::vector<std::string> command;
    for (std::string word; words >> word;)
        command.push_back(command.empty() && word == "Veltrano" ? std::string(VT_VELTRANO_PATH) : word);
    return command;
}

// The window's WM_CLASS: its instance and class names.
std::pair<std::string, std::string> windowClass(Window window) {
    Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    if (!display)
        return {};
    std::pair<std::string, std::string> names;
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(display);
    return names;
}

class VeltranoDesktopEntryRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_screen.connected());
        m_entry = readDesktopEntry(VT_DESKTOP_ENTRY_PATH);
        ASSERT_TRUE(m_entry.count("Desktop Entry")) << "no desktop entry at " VT_DESKTOP_ENTRY_PATH;
    }

    // The editor's surroundings with a runtime folder and a session bus of the test's own, which
    // every start of the test shares as a user's session does.
    std::vector<std::pair<std::string, std::string>> environment() {
        if (m_busAddress.empty()) {
            if (!KryCaptureTest::programExists("dbus-daemon"))
                return {};
            ProgramScreen::privateRuntimeFolder(m_scratch.path());
            m_busAddress = ProgramScreen::startSessionBus(m_bus, m_scratch.path() / "bus");
        }
        auto variables = ProgramScreen::editorEnvironment(home());
        variables.emplace_back("XDG_RUNTIME_DIR", (m_scratch.path() / "run").string());
        variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
        return variables;
    }

    // Runs the entry's action as the desktop does, to its end: its status, what it printed in `output`.
    int runAction(std::string const& action, std::string& output) {
        std::vector<std::string> const command = actionCommand(action);
        if (command.empty()) {
            output = "the desktop entry has no action " + action;
            return -1;
        }
        return KryCaptureTest::runProgram(command, environment(), &output);
    }

    // Where the editor's home and recordings go: the scratch folder unless a road sets a folder of its
    // own.
    fs::path home() const { return m_home.empty() ? m_scratch.path() : m_home; }

    fs::path defaultsFile() const { return home() / "home" / ".config" / "Veltrano" / "Veltrano.conf"; }

    Screen m_screen;
    std::map<std::string, std::map<std::string, std::string>> m_entry;
    KryCaptureTest::TestProcess m_bus;
    std::string m_busAddress;
    fs::path m_home;
};

TEST_F(VeltranoDesktopEntryRoadTest, TheEditorsWindowsCarryTheWindowClassTheEntryNames) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    std::string const wanted = m_entry["Desktop Entry"]["StartupWMClass"];
    EXPECT_EQ(wanted, "Veltrano");
    EXPECT_EQ(m_entry["Desktop Entry"]["Icon"], "org.veltrano.Veltrano");
    KryCaptureTest::TestProcess veltrano;
    Window const project =
        startEditor(veltrano, m_screen, m_scratch.path() / "sample" / "sample.vlproj", "sample");
    ASSERT_NE(project, 0u) << "the project window did not show";
    std::pair<std::string, std::string> const names = windowClass(project);
    EXPECT_EQ(names.first, "Veltrano");
    EXPECT_EQ(names.second, wanted);
}

TEST_F(VeltranoDesktopEntryRoadTest, TheStartRecordingActionShowsTheRecorderWindowOfTheRunningEditor) {
    auto const variables = environment();
    ASSERT_FALSE(m_busAddress.empty()) << "no private session bus";
    KryCaptureTest::TestProcess first;
    ASSERT_TRUE(first.start({VT_VELTRANO_PATH}, variables));
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
        << "the editor's window did not show";
    ASSERT_EQ(m_screen.findWindow("Recorder"), 0u);

    std::string output;
    EXPECT_EQ(runAction("start-recording", output), 0) << output;
    Window recorder = 0;
    EXPECT_TRUE(
        waitFor([&] { return (recorder = m_screen.findWindow("Recorder")) != 0; }, std::chrono::seconds(60)))
        << "the running editor did not show its recorder window\n"
        << output << m_screen.describeWindows();
    EXPECT_EQ(windowClass(recorder).second, "Veltrano");

    // The bus takes the entry's actions only: another name is refused, and the editor goes on.
    if (KryCaptureTest::programExists("gdbus")) {
        std::string refused;
        EXPECT_NE(
            KryCaptureTest::runProgram({"sh", "-c",
                                        "exec gdbus call --session --dest org.veltrano.Veltrano "
                                        "--object-path /org/veltrano/Veltrano --method "
                                        "org.veltrano.Veltrano.Documents.ActivateAction frobnicate 2>&1"},
                                       variables, &refused),
            0);
        EXPECT_NE(refused.find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos) << refused;
        EXPECT_NE(refused.find("Unknown action frobnicate"), std::string::npos) << refused;
    }
    EXPECT_TRUE(first.running());
}

// With no editor running, the Start Recording action starts one that records at once, with the
// recorder's last settings (the whole screen here) and without showing the recorder window, whatever
// the start opens otherwise (the recorder window, or an untitled project); the Stop Recording action
// ends the recording and it lands in its bundle.
TEST_F(VeltranoDesktopEntryRoadTest, TheStartRecordingActionStartsAnEditorThatRecords) {
    // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    std::vector<std::string> const command = actionCommand("start-recording");
    ASSERT_EQ(command.size(), 2u);
    for (char const* const startupChoice : {"0", "1"}) {
        SCOPED_TRACE(std::string("a start opens ") +
                     (startupChoice[0] == '0' ? "the recorder window" : "a project"));
        // Each start in a home of its own: the landed recording's autosave would be offered to the next.
        m_home = m_scratch.path() / (std::string("choice-") + startupChoice);
        fs::path const recordings = m_home / "recordings";
        ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings);
        ProgramDefaults::setText(defaultsFile(), "OnStartupOpenIndex", startupChoice);
        auto const variables = environment();
        ASSERT_FALSE(m_busAddress.empty()) << "no private session bus";
        fs::path const log = m_home / "veltrano.log";
        std::unique_ptr<FILE, decltype(&std::fclose)> logFile(std::fopen(log.c_str(), "w"), std::fclose);
        KryCaptureTest::TestProcess editor;
        ASSERT_TRUE(
            ProgramRecording::startEditorWithQueueOfItsOwn(editor, variables, logFile.get(), {command[1]}));
        fs::path const bundle = ProgramRecording::waitForRecording(recordings);
        ASSERT_FALSE(bundle.empty()) << "the started editor did not record\n"
                                     << readFile(log) << m_screen.describeWindows();
        ASSERT_TRUE(waitFor([&] { return readFile(log).find("%running") != std::string::npos; },
                            std::chrono::seconds(30)))
            << readFile(log);
        EXPECT_EQ(m_screen.findWindow("Recorder"), 0u) << "the recorder window shows while it records";

        std::string output;
        ASSERT_EQ(runAction("stop-recording", output), 0) << output;
        EXPECT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
            << "the stop action did not end the recording\n"
            << readFile(log);
        EXPECT_TRUE(editor.running());
        editor.stop();
    }
}

// The whole road: the actions start a recording in the running editor and stop it, and the recording
// lands in its bundle.
TEST_F(VeltranoDesktopEntryRoadTest, TheActionsStartAndStopARecordingOfTheRunningEditor) {
    // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    fs::path const recordings = m_scratch.path() / "recordings";
    fs::create_directories(defaultsFile().parent_path());
    std::ofstream(defaultsFile(), std::ios::trunc)
        << "[General]\nOnStartupOpenIndex=1\nRecordMicFlag=false\nCountdownEnabled=0\nwelcomeFlag=0\n"
           "RecordingsAgingFlag=0\nRecordingsPath="
        << recordings.string() << "\n";
    auto const variables = environment();
    ASSERT_FALSE(m_busAddress.empty()) << "no private session bus";
    fs::path const log = m_scratch.path() / "veltrano.log";
    std::unique_ptr<FILE, decltype(&std::fclose)> logFile(std::fopen(log.c_str(), "w"), std::fclose);
    KryCaptureTest::TestProcess editor;
    ASSERT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(editor, variables, logFile.get()));
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
        << readFile(log);

    // The first start shows the recorder window, the second records, as the dock's item does.
    std::string output;
    ASSERT_EQ(runAction("start-recording", output), 0) << output;
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Recorder") != 0; }, std::chrono::seconds(60)))
        << readFile(log);
    ASSERT_EQ(runAction("start-recording", output), 0) << output;
    fs::path bundle;
    ASSERT_TRUE(waitFor(
        [&] {
            std::error_code error;
            for (auto const& entry : fs::directory_iterator(recordings / "Recordings", error))
                if (std::uintmax_t const size = fs::file_size(entry.path() / "screen.mov", error);
                    !error && size > 0)
                    bundle = entry.path();
            return !bundle.empty() && readFile(log).find("%running") != std::string::npos;
        },
        std::chrono::seconds(60)))
        << "the second start did not start a recording\n"
        << readFile(log);
    EXPECT_EQ(bundle.extension(), ".vlrec");

    // A start while it records leaves it recording; the stop action ends it and it lands.
    ASSERT_EQ(runAction("start-recording", output), 0) << output;
    ASSERT_EQ(runAction("stop-recording", output), 0) << output;
    EXPECT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
        << "the stop action did not end the recording\n"
        << readFile(log);
    EXPECT_EQ(readFile(log).find("%paused"), std::string::npos) << "the start while recording paused it";
    EXPECT_TRUE(editor.running());
}

// The root window shows one colour while it lives, as a desktop's background does; the server's
// own background comes back after.
class RootColour {
public:
    explicit RootColour(unsigned long pixel)
        : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {
        if (!m_display)
            return;
        XSetWindowBackground(m_display, DefaultRootWindow(m_display), pixel);
        XClearWindow(m_display, DefaultRootWindow(m_display));
        XSync(m_display, False);
    }
    ~RootColour() {
        if (!m_display)
            return;
        XSetWindowBackgroundPixmap(m_display, DefaultRootWindow(m_display), None);
        XClearWindow(m_display, DefaultRootWindow(m_display));
        XCloseDisplay(m_display);
    }
    RootColour(RootColour const&) = delete;
    RootColour& operator=(RootColour const&) = delete;

private:
    Display* m_display;
};

// Started by the desktop entry's Start Recording, the editor records the desktop as the user sees it:
// none of its own windows (a new project, the recorder window, the recording's control) is in any
// recorded picture. Once the recording lands, its project window shows.
TEST_F(VeltranoDesktopEntryRoadTest, TheStartRecordingActionsEditorRecordsNoneOfItsOwnWindows) {
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    std::vector<std::string> const command = actionCommand("start-recording");
    ASSERT_EQ(command.size(), 2u);
    // A desktop of one colour, 0x20c0a0, and the pointer in its bottom right corner.
    RootColour const desktop(0x20c0a0);
    KryCaptureTest::XTestClient pointer;
    ASSERT_TRUE(pointer.connected());
    pointer.moveTo(1919, 1079);
    pointer.sync();
    // Straight away, and after the countdown, which is gone before the first picture.
    for (char const* const countdown : {"0", "1"}) {
        SCOPED_TRACE(std::string("countdown ") + countdown);
        m_home = m_scratch.path() / (std::string("countdown-") + countdown);
        fs::path const recordings = m_home / "recordings";
        ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings);
        ProgramDefaults::setText(defaultsFile(), "CountdownEnabled", countdown);
        auto const variables = environment();
        ASSERT_FALSE(m_busAddress.empty()) << "no private session bus";

        fs::path const log = m_home / "veltrano.log";
        std::unique_ptr<FILE, decltype(&std::fclose)> logFile(std::fopen(log.c_str(), "w"), std::fclose);
        KryCaptureTest::TestProcess editor;
        ASSERT_TRUE(
            ProgramRecording::startEditorWithQueueOfItsOwn(editor, variables, logFile.get(), {command[1]}));
        fs::path const bundle = ProgramRecording::waitForRecording(recordings);
        ASSERT_FALSE(bundle.empty()) << "the started editor did not record\n" << readFile(log);
        ASSERT_TRUE(waitFor([&] { return readFile(log).find("%running") != std::string::npos; },
                            std::chrono::seconds(30)))
            << readFile(log);
        // Two seconds of pictures.
        std::uintmax_t const started = ProgramRecording::screenMovieSize(bundle);
        waitFor([&] { return ProgramRecording::screenMovieSize(bundle) > started + 8192; },
                std::chrono::seconds(20));
        std::string output;
        ASSERT_EQ(runAction("stop-recording", output), 0) << output;
        ASSERT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
            << readFile(log);
        EXPECT_TRUE(waitFor([&] { return m_screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
            << "no project window shows the landed recording\n"
            << m_screen.describeWindows();

        // With no display to take a share of and no preferences, VtExporter exports the bundle at the
        // recording's own size.
        fs::path const movie = m_home / "cold.mp4";
        std::string const exporter = "env -u DISPLAY XDG_CONFIG_HOME='" +
                                     (m_home / "exporter-user").string() + "' '" VT_EXPORTER_PATH "' -p '" +
                                     bundle.string() + "' -o '" + movie.string() + "' > '" +
                                     (m_home / "exporter.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(exporter.c_str()), 0) << readFile(m_home / "exporter.log");
        VtMovieReadback::MovieFile file(movie.string());
        int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
        ASSERT_GE(video, 0);
        VtMovieReadback::PictureConverter converter;
        int frames = 0;
        int framesWithWindows = 0;
        std::string first;
        file.decode({video}, [&](int, AVFrame& frame) {
            ++frames;
            std::vector<std::uint8_t> const rgb = converter.convert(frame, AV_PIX_FMT_RGB24);
            int wrong = 0;
            // Every eighth pixel each way, but for the drawn pointer's corner.
            for (int y = 0; y < frame.height; y += 8)
                for (int x = 0; x < frame.width; x += 8) {
                    if (x > frame.width * 9 / 10 && y > frame.height * 9 / 10)
                        continue;
                    std::uint8_t const* pixel =
                        &rgb[(std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 3];
                    if (std::abs(pixel[0] - 0x20) > 24 || std::abs(pixel[1] - 0xc0) > 24 ||
                        std::abs(pixel[2] - 0xa0) > 24) {
                        ++wrong;
                        if (first.empty())
                            first = "frame " + std::to_string(frames) + " (" + std::to_string(x) + ", " +
                                    std::to_string(y) + ") is " + std::to_string(pixel[0]) + ", " +
                                    std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]);
                    }
                }
            framesWithWindows += wrong > 0 ? 1 : 0;
        });
        EXPECT_GT(frames, 0);
        EXPECT_EQ(framesWithWindows, 0) << "of " << frames << " frames; first: " << first;
        editor.stop();
    }
}

} // namespace

// A person's first contact with the real program under a private X server with a window manager,
// driven through XTest as from a keyboard and a mouse: a start without documents opens a project
// window for a new user; the recorder a stored choice shows leads to the projects (its New Project
// and Open Project keys), and closing it or giving up a region's selection leaves a project window
// instead of ending the program; File > Open takes a typed package and brings an open one to the
// front; File > Open Recent offers the projects of the desktop's recent files and Clear Menu forgets
// them. The first-time road itself: record through the recorder, save, quit, start again and reopen
// the project through File > Open Recent.
#include "ProgramDefaults.h"
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QSettings>
#include <QString>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

// The private X server as the window manager and the region picker use it: a window closed as its
// title bar's close button does, the picker's full-screen overlay, the top-level windows of a title.
class FirstStartDesktop {
public:
    FirstStartDesktop() : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~FirstStartDesktop() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    FirstStartDesktop(FirstStartDesktop const&) = delete;
    FirstStartDesktop& operator=(FirstStartDesktop const&) = delete;

    Display* display() const { return m_display; }

    // What the close button of the window's frame sends it.
    void askToClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // An unmanaged window over most of the screen: the region picker's overlay.
    bool overlayShows() {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return false;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable && attributes.width >= 1600 && attributes.height >= 900)
                shown = true;
        }
        if (children)
            XFree(children);
        return shown;
    }

    // The viewable windows whose own title holds the text.
    int countWindows(std::string const& title) {
        int count = 0;
        std::function<void(Window)> visit = [&](Window window) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(m_display, window, &name) && name) {
                if (std::string(name).find(title) != std::string::npos &&
                    XGetWindowAttributes(m_display, window, &attributes) &&
                    attributes.map_state == IsViewable)
                    ++count;
                XFree(name);
            }
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned n = 0;
            if (XQueryTree(m_display, window, &root, &parent, &children, &n)) {
                for (unsigned i = 0; i < n; ++i)
                    visit(children[i]);
                if (children)
                    XFree(children);
            }
        };
        visit(DefaultRootWindow(m_display));
        return count;
    }

    // Whether the text shows anywhere on the screen as the editor draws it.
    bool showsText(QString const& text) {
        return ProgramText::showsText(ProgramText::grabScreen(m_display), text);
    }

private:
    Display* m_display;
};

class VeltranoFirstStartRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_input.connected());
        ASSERT_NE(m_desktop.display(), nullptr);
    }
    void TearDown() override {
        if (m_editor.running()) {
            ::kill(m_editor.pid(), SIGKILL);
            waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
        }
    }

    fs::path home() const { return m_scratch.path() / "home"; }
    fs::path defaultsFile() const { return home() / ".config" / "Veltrano" / "Veltrano.conf"; }
    fs::path sharedRecentList() const { return home() / ".local" / "share" / "recently-used.xbel"; }
    std::string log() const { return readFile(m_log); }

    // The user's stored defaults: no welcome window, and the lines given.
    void writeDefaults(std::string const& lines) {
        fs::create_directories(defaultsFile().parent_path());
        std::ofstream(defaultsFile(), std::ios::trunc) << "[General]\nwelcomeFlag=0\n" << lines;
    }

    // The editor's surroundings; `storedChoice` false leaves the start-up choice unset, as a new
    // user's defaults have it.
    std::vector<std::pair<std::string, std::string>> environment(bool storedChoice = true) {
        auto const environment = ProgramScreen::editorEnvironment(m_scratch.path());
        if (!storedChoice) {
            QSettings defaults(QString::fromStdString(defaultsFile().string()), QSettings::IniFormat);
            defaults.remove("OnStartupOpenIndex");
            defaults.sync();
        }
        return environment;
    }

    // Starts the editor with the arguments; what it prints goes to the test's log.
    void start(std::vector<std::string> const& arguments = {}, bool storedChoice = true) {
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "a"));
        ASSERT_TRUE(m_logFile);
        int const fd = fileno(m_logFile.get());
        std::string command = "exec '" VT_VELTRANO_PATH "'";
        for (std::string const& argument : arguments)
            command += " '" + argument + "'";
        command += " >&" + std::to_string(fd) + " 2>&1";
        ASSERT_TRUE(m_editor.start({"sh", "-c", command}, environment(storedChoice), fd));
    }

    Window waitForWindow(std::string const& title) {
        Window found = 0;
        waitFor([&] { return (found = m_screen.findWindow(title)) != 0; }, std::chrono::seconds(60));
        return found;
    }

    // The recorder window the start shows, in front with the keyboard.
    Window recorderInFront() {
        Window const recorder = waitForWindow("Recorder");
        if (recorder)
            waitFor([&] { return m_input.activate(recorder) && m_screen.hasFocus(recorder); },
                    std::chrono::seconds(20));
        return recorder;
    }

    // File > Open Recent from the keyboard on the window: whether the menu shows the text. The item
    // under the keyboard shows light on dark: `pastFirst` moves the keyboard off the first one.
    bool openRecentShows(Window window, QString const& text, bool pastFirst = false) {
        return ProgramScreen::repeatUntil(
            [&] {
                press(m_input, {"Escape"});
                press(m_input, {"Escape"});
                m_input.activate(window);
                press(m_input, {"Alt_L", "f"});
                press(m_input, {"r"});
                if (pastFirst)
                    press(m_input, {"Down"});
            },
            [&] { return m_desktop.showsText(text); }, std::chrono::seconds(40), std::chrono::seconds(4));
    }

    // File > Open's keys on the window, the package's path typed into the chooser: whether the chooser
    // took it.
    bool openByTypedPath(Window window, fs::path const& package) {
        waitFor([&] { return m_input.activate(window) && m_screen.hasFocus(window); },
                std::chrono::seconds(20));
        return ProgramScreen::pressUntil(
                   m_input, {"Control_L", "o"}, [&] { return m_screen.findWindow("Open Project") != 0; },
                   std::chrono::seconds(20)) &&
               ProgramScreen::typeIntoDialogUntilItCloses(m_input, m_screen, "Open Project",
                                                          {package.string()});
    }

    Screen m_screen;
    FirstStartDesktop m_desktop;
    KryCaptureTest::XTestClient m_input;
    KryCaptureTest::TestProcess m_editor;
    fs::path m_log;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_logFile{nullptr, std::fclose};
};

TEST_F(VeltranoFirstStartRoadTest, ANewUsersFirstStartOpensAnUntitledProjectWindow) {
    writeDefaults("");
    start({}, false);
    EXPECT_NE(waitForWindow("Untitled"), 0u) << m_screen.describeWindows() << log();
    EXPECT_EQ(m_screen.findWindow("Recorder"), 0u) << m_screen.describeWindows();
}

// The choice stored before keeps its meaning: the recorder shows; closing it is no way out of the
// program while no project window is open.
TEST_F(VeltranoFirstStartRoadTest, ClosingTheRecorderTheStartShowedLeavesAProjectWindow) {
    writeDefaults("OnStartupOpenIndex=0\n");
    start();
    Window const recorder = recorderInFront();
    ASSERT_NE(recorder, 0u) << m_screen.describeWindows() << log();
    EXPECT_EQ(m_screen.findWindow("Untitled"), 0u);
    m_desktop.askToClose(recorder);
    EXPECT_NE(waitForWindow("Untitled"), 0u) << m_screen.describeWindows() << log();
    EXPECT_TRUE(m_editor.running()) << "closing the recorder ended the program\n" << log();
    EXPECT_EQ(m_screen.findWindow("Recorder"), 0u);
}

TEST_F(VeltranoFirstStartRoadTest, EscapeInTheRegionPickerLeavesAProjectWindow) {
    writeDefaults("OnStartupOpenIndex=0\nRecordScreenFlag=true\nRecordMicFlag=false\n"
                  "RecordCamFlag=false\nRecordSysAudioFlag=false\nCountdownEnabled=0\n");
    // A region the user recorded before, and the recorder's region kind a new selection.
    ProgramDefaults::setRecentRegion(defaultsFile(), 100, 100, 640, 360);
    ProgramDefaults::setText(defaultsFile(), "ScreenRecordType", "1");
    start();
    Window const recorder = recorderInFront();
    ASSERT_NE(recorder, 0u) << m_screen.describeWindows() << log();
    // The Record button spans the window's last row; it is clicked again only while the window still
    // shows, since a click on the picker would choose the screen under the pointer.
    int x = 0, y = 0, width = 0, height = 0;
    m_input.windowBounds(recorder, &x, &y, &width, &height);
    m_input.moveTo(x + width / 2, y + height - 24);
    m_input.sync();
    ASSERT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            if (m_screen.findWindow("Recorder")) {
                m_input.click(1);
                m_input.sync();
            }
        },
        [&] { return m_desktop.overlayShows(); }, std::chrono::seconds(30)))
        << m_screen.describeWindows() << log();
    ASSERT_TRUE(ProgramScreen::pressUntil(
        m_input, {"Escape"}, [&] { return !m_desktop.overlayShows(); }, std::chrono::seconds(20)));
    EXPECT_NE(waitForWindow("Untitled"), 0u) << m_screen.describeWindows() << log();
    EXPECT_TRUE(m_editor.running()) << "Escape in the region picker ended the program\n" << log();
    EXPECT_EQ(log().find("%prepared"), std::string::npos) << "the picker's Escape started a recording";
}

// The recorder's window takes File > Open's and File > New Project's keys.
TEST_F(VeltranoFirstStartRoadTest, TheRecordersOpenAndNewKeysReachTheProjects) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    writeDefaults("OnStartupOpenIndex=0\n");
    start();
    Window const recorder = recorderInFront();
    ASSERT_NE(recorder, 0u) << m_screen.describeWindows() << log();
    ASSERT_TRUE(openByTypedPath(recorder, package)) << m_screen.describeWindows() << log();
    EXPECT_NE(waitForWindow("sample"), 0u) << m_screen.describeWindows() << log();
    EXPECT_EQ(m_desktop.countWindows("sample"), 1);

    // The recorder stays with the project opened; its New Project key makes a new one.
    Window const shown = m_screen.findWindow("Recorder");
    ASSERT_NE(shown, 0u) << m_screen.describeWindows();
    waitFor([&] { return m_input.activate(shown) && m_screen.hasFocus(shown); }, std::chrono::seconds(20));
    EXPECT_TRUE(ProgramScreen::pressUntil(
        m_input, {"Control_L", "n"}, [&] { return m_screen.findWindow("Untitled") != 0; },
        std::chrono::seconds(20)))
        << m_screen.describeWindows() << log();
}

// File > Open in a project window: the typed package opens as typed (not its folder), once, in place
// of the untouched new project; asked again from another window, its window comes to the front.
TEST_F(VeltranoFirstStartRoadTest, FileOpenTakesATypedPackageAndBringsAnOpenOneToTheFront) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    writeDefaults("OnStartupOpenIndex=1\n");
    start();
    Window const untitled = waitForWindow("Untitled");
    ASSERT_NE(untitled, 0u) << m_screen.describeWindows() << log();
    ASSERT_TRUE(openByTypedPath(untitled, package)) << m_screen.describeWindows() << log();
    Window const sample = waitForWindow("sample");
    ASSERT_NE(sample, 0u) << m_screen.describeWindows() << log();
    EXPECT_EQ(m_desktop.countWindows("sample"), 1);
    EXPECT_TRUE(waitFor([&] { return m_screen.findWindow("Untitled") == 0; }, std::chrono::seconds(20)))
        << m_screen.describeWindows();

    waitFor([&] { return m_input.activate(sample) && m_screen.hasFocus(sample); }, std::chrono::seconds(20));
    ASSERT_TRUE(ProgramScreen::pressUntil(
        m_input, {"Control_L", "n"}, [&] { return m_screen.findWindow("Untitled") != 0; },
        std::chrono::seconds(20)))
        << m_screen.describeWindows() << log();
    Window const another = m_screen.findWindow("Untitled");
    ASSERT_TRUE(openByTypedPath(another, package)) << m_screen.describeWindows() << log();
    EXPECT_TRUE(waitFor([&] { return m_screen.hasFocus(sample); }, std::chrono::seconds(20)))
        << m_screen.describeWindows();
    EXPECT_EQ(m_desktop.countWindows("sample"), 1) << m_screen.describeWindows();
}

// "Open the last project": the newest recent project opens at the start; with none there, a new one.
TEST_F(VeltranoFirstStartRoadTest, TheLastProjectChoiceOpensTheNewestRecentProject) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    writeDefaults("OnStartupOpenIndex=2\n");
    ProgramDefaults::writeSharedRecentList(sharedRecentList(), package);
    start();
    EXPECT_NE(waitForWindow("sample"), 0u) << m_screen.describeWindows() << log();
    EXPECT_EQ(m_screen.findWindow("Untitled"), 0u) << m_screen.describeWindows();
    ::kill(m_editor.pid(), SIGKILL);
    waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));

    fs::remove_all(package);
    start();
    EXPECT_NE(waitForWindow("Untitled"), 0u) << m_screen.describeWindows() << log();
}

// A project another program put in the desktop's recent files is offered; choosing it opens it, and
// Clear Menu forgets it there and in the editor's own list, every other program's entry kept.
TEST_F(VeltranoFirstStartRoadTest, OpenRecentOffersTheDesktopsRecentProjectsAndClearMenuForgetsThem) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "Lesson One.vlproj";
    fs::rename(m_scratch.path() / "sample" / "sample.vlproj", package);
    writeDefaults("OnStartupOpenIndex=1\n");
    ProgramDefaults::writeSharedRecentList(sharedRecentList(), package);
    start();
    Window const untitled = waitForWindow("Untitled");
    ASSERT_NE(untitled, 0u) << m_screen.describeWindows() << log();
    ASSERT_TRUE(openRecentShows(untitled, "Lesson One", true)) << m_screen.describeWindows() << log();
    press(m_input, {"Up"});
    press(m_input, {"Return"});
    Window const lesson = waitForWindow("Lesson One");
    ASSERT_NE(lesson, 0u) << m_screen.describeWindows() << log();

    ASSERT_TRUE(openRecentShows(lesson, "Clear Menu")) << m_screen.describeWindows() << log();
    press(m_input, {"Up"});
    press(m_input, {"Return"});
    EXPECT_TRUE(waitFor([&] { return readFile(sharedRecentList()).find(".vlproj") == std::string::npos; },
                        std::chrono::seconds(20)))
        << readFile(sharedRecentList());
    EXPECT_NE(readFile(sharedRecentList()).find("file:///tmp/notes.txt"), std::string::npos)
        << readFile(sharedRecentList());
    EXPECT_EQ(readFile(defaultsFile()).find("RecentProjects"), std::string::npos) << readFile(defaultsFile());
}

// The first-time road end to end: a new user's start, a recording through the recorder, Save, Quit; the
// next start offers the project in File > Open Recent, which reopens it with the recording.
TEST_F(VeltranoFirstStartRoadTest, ARecordingSavedAtTheFirstStartReopensThroughOpenRecent) {
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    fs::path const recordings = m_scratch.path() / "recordings";
    ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings);
    m_log = m_scratch.path() / "veltrano.log";
    m_logFile.reset(std::fopen(m_log.c_str(), "a"));
    ASSERT_TRUE(
        ProgramRecording::startEditorWithQueueOfItsOwn(m_editor, environment(false), m_logFile.get()));
    Window const project = waitForWindow("Untitled");
    ASSERT_NE(project, 0u) << m_screen.describeWindows() << log();

    // File > New Recording shows the recorder; the recording key records the whole screen.
    ASSERT_TRUE(ProgramRecording::showRecorder(m_input, m_screen, project))
        << m_screen.describeWindows() << log();
    press(m_input, {"Control_L", "Shift_L", "2"});
    fs::path const bundle = ProgramRecording::waitForRecording(recordings);
    ASSERT_FALSE(bundle.empty()) << log();
    std::uintmax_t const started = ProgramRecording::screenMovieSize(bundle);
    waitFor([&] { return ProgramRecording::screenMovieSize(bundle) > started; }, std::chrono::seconds(20));
    press(m_input, {"Control_L", "Alt_L", "2"});
    ASSERT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
        << log();

    // Saved under a name of the user's.
    fs::path const saved = home() / "First Road.vlproj";
    Window const shown = waitForWindow("Untitled");
    ASSERT_NE(shown, 0u) << m_screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::pressUntil(
        m_input, {"Control_L", "s"},
        [&] {
            m_input.activate(shown);
            return m_screen.findWindow("Save") != 0;
        },
        std::chrono::seconds(30)))
        << m_screen.describeWindows() << log();
    ASSERT_TRUE(ProgramScreen::typeIntoDialogUntilItCloses(m_input, m_screen, "Save", {saved.string()}))
        << m_screen.describeWindows() << log();
    ASSERT_TRUE(waitFor([&] { return fs::exists(saved / "project.xml"); }, std::chrono::seconds(60)))
        << log();
    EXPECT_NE(readFile(saved / "project.xml").find(bundle.filename().string()), std::string::npos);
    Window const named = waitForWindow("First Road");
    ASSERT_NE(named, 0u) << m_screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::quitWithKeys(m_input, named, m_editor)) << m_screen.describeWindows() << log();
    EXPECT_NE(readFile(sharedRecentList()).find("First%20Road.vlproj"), std::string::npos)
        << readFile(sharedRecentList());

    // The next start: a new project, and File > Open Recent names the saved one.
    m_logFile.reset(std::fopen(m_log.c_str(), "a"));
    ASSERT_TRUE(
        ProgramRecording::startEditorWithQueueOfItsOwn(m_editor, environment(false), m_logFile.get()));
    Window const next = waitForWindow("Untitled");
    ASSERT_NE(next, 0u) << m_screen.describeWindows() << log();
    ASSERT_TRUE(openRecentShows(next, "First Road", true)) << m_screen.describeWindows() << log();
    press(m_input, {"Up"});
    press(m_input, {"Return"});
    EXPECT_NE(waitForWindow("First Road"), 0u) << m_screen.describeWindows() << log();
}

} // namespace

// One editor a session: with an editor running, a second start of the real program hands its project
// to the first over a private session bus and ends with status 0, also when the first is still asking
// its start-up question (it waits for the answer); without a bus to reach the first it says that the
// editor is already running and ends with status 255; with a package that is not there it says why
// and ends with status 1. A recording opened by name lands in the project of the editor it starts or
// of the one that runs.
#include "ProgramScreen.h"
#include "editor/core/project/TrackAutoSavedDocuments.h"
#include "fixtures/MediaFixtures.h"
#include "support/FileText.h"
#include "support/RecordingBundle.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// Whether the window's frame lies above the other's in the window manager's stacking.
bool stackedAbove(Display* display, Window window, Window other) {
    // The frames: the windows' ancestors that are the root's children.
    auto const frame = [&](Window w) {
        while (true) {
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, w, &root, &parent, &children, &count))
                return Window(0);
            if (children)
                XFree(children);
            if (parent == root)
                return w;
            w = parent;
        }
    };
    Window const upper = frame(window);
    Window const lower = frame(other);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    int upperAt = -1;
    int lowerAt = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == upper)
            upperAt = int(i);
        if (children[i] == lower)
            lowerAt = int(i);
    }
    XFree(children);
    return upperAt > lowerAt && lowerAt >= 0;
}

// A start whose alert waits for its answer, run to its end while Return answers every alert that
// shows: whether it ended within a minute, and its exit status.
struct AnsweredStart {
    bool ended = false;
    int status = -2;
};

AnsweredStart runAnsweringWithReturn(std::string const& command,
                                     std::vector<std::pair<std::string, std::string>> const& variables,
                                     std::string& output) {
    std::atomic<int> status{-2};
    std::thread second([&] {
        status = KryCaptureTest::runProgram({"sh", "-c", command}, variables, &output);
    });
    KryCaptureTest::XTestClient keys;
    bool const ended = waitFor(
        [&] {
            if (status != -2)
                return true;
            keys.keyDown("Return");
            keys.keyUp("Return");
            keys.sync();
            return false;
        },
        std::chrono::seconds(60));
    second.join();
    return {ended, status};
}

class VeltranoSingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
            GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
        if (!KryCaptureTest::programExists("dbus-daemon"))
            GTEST_SKIP() << "no dbus-daemon for a private session bus";
        ProgramScreen::privateRuntimeFolder(m_scratch.path());
        m_busAddress = ProgramScreen::startSessionBus(m_bus, m_scratch.path() / "bus");
        ASSERT_FALSE(m_busAddress.empty()) << "the session bus did not start";
    }

    // The editor's surroundings with a runtime folder of the test's own and the given session bus; its
    // home under `home`, the scratch folder unless given.
    std::vector<std::pair<std::string, std::string>> environment(std::string const& bus,
                                                                 fs::path const& home = {}) const {
        auto variables = ProgramScreen::editorEnvironment(home.empty() ? m_scratch.path() : home);
        variables.emplace_back("XDG_RUNTIME_DIR", (m_scratch.path() / "run").string());
        variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus);
        return variables;
    }

    fs::path makeSample() const {
        std::string output;
        EXPECT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        return m_scratch.path() / "sample" / "sample.vlproj";
    }

    // The first editor, on an untitled project, once its window shows.
    void startFirst(KryCaptureTest::TestProcess& first, Screen& screen) {
        ASSERT_TRUE(first.start({VT_VELTRANO_PATH}, environment(m_busAddress)));
        ASSERT_TRUE(waitFor([&] { return screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
            << "the first editor's window did not show";
    }

    // The connections the session bus has now: one more once a start has reached for it.
    int busConnections() const {
        std::string names;
        KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                                    "--object-path", "/org/freedesktop/DBus", "--method",
                                    "org.freedesktop.DBus.ListNames"},
                                   environment(m_busAddress), &names);
        int count = 0;
        for (std::size_t at = names.find("':"); at != std::string::npos; at = names.find("':", at + 1))
            ++count;
        return count;
    }

    // An untitled project's autosave left by an editor that ended without saving, which the next start
    // offers before it opens anything.
    void leaveAnAutosavedProject() const {
        fs::path const support = m_scratch.path() / "home" / ".local" / "share" / "Veltrano";
        fs::path const package = support / "Temporary Projects" / "1" / "Untitled.vlproj";
        fs::create_directories(package);
        fs::copy_file(m_scratch.path() / "sample" / "sample.vlproj" / "project.xml",
                      package / "~project.xml");
        VtEditor::TrackAutoSavedDocuments list(
            (support / VtEditor::TrackAutoSavedDocuments::autoSavedFilesFileName).string());
        list.addAutoSavedPath(package.string());
        list.writePathsToFile();
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    KryCaptureTest::TestProcess m_bus;
    std::string m_busAddress;
};

TEST_F(VeltranoSingleInstanceTest, ASecondStartHandsItsProjectToTheFirstAndEnds) {
    fs::path const package = makeSample();
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);

    std::string output;
    std::string const command = "exec '" VT_VELTRANO_PATH "' '" + package.string() + "' 2>&1";
    EXPECT_EQ(KryCaptureTest::runProgram({"sh", "-c", command}, environment(m_busAddress), &output), 0)
        << output;
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("sample") != 0; }, std::chrono::seconds(60)))
        << "the first editor did not open the handed project";
    EXPECT_TRUE(first.running());
}

// A second start names its project relative to its own working folder, not the running editor's: the
// package it hands over is the one it named, opened with its movie.
TEST_F(VeltranoSingleInstanceTest, ASecondStartHandsOverAProjectNamedRelativeToItsOwnWorkingFolder) {
    fs::path const sample = makeSample();
    fs::create_directories(m_scratch.path() / "x");
    for (char const* name : {"other", "third", "fourth"})
        fs::copy(sample, m_scratch.path() / "x" / (std::string(name) + ".vlproj"),
                 fs::copy_options::recursive);
    fs::path const elsewhere = m_scratch.path() / "w";
    fs::create_directories(elsewhere);
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);
    struct Case {
        fs::path workingFolder;
        std::string path;
        char const* title;
    };
    // Every spelling VtExporter takes, the package's project document included.
    for (Case const& c : {Case{sample.parent_path(), "sample.vlproj", "sample"},
                          Case{elsewhere, "../x/other.vlproj", "other"},
                          Case{elsewhere, "../x/third.vlproj/project.xml", "third"},
                          Case{elsewhere, "./../w/../x/./fourth.vlproj/", "fourth"}}) {
        SCOPED_TRACE(c.path);
        std::string output;
        std::string const command =
            "cd '" + c.workingFolder.string() + "' && exec '" VT_VELTRANO_PATH "' '" + c.path + "' 2>&1";
        EXPECT_EQ(KryCaptureTest::runProgram({"sh", "-c", command}, environment(m_busAddress), &output), 0)
            << output;
        Window shown = 0;
        ASSERT_TRUE(
            waitFor([&] { return (shown = screen.findWindow(c.title)) != 0; }, std::chrono::seconds(60)))
            << "the first editor did not open the handed project\n"
            << screen.describeWindows();
        int left = 0, right = 0;
        EXPECT_TRUE(waitFor([&] { return ProgramScreen::findColourBars(screen, shown, 100, left, right); },
                            std::chrono::seconds(60)))
            << "the handed project's movie does not show on its canvas\n"
            << screen.describeWindows();
    }
    EXPECT_TRUE(first.running());
}

// A first start takes the package's project document, named relative to its working folder, as the
// package; a later start's refusal of a path to nothing names that path whole and normalised.
TEST_F(VeltranoSingleInstanceTest, AFirstStartOpensAPackageNamedByItsProjectDocument) {
    fs::path const sample = makeSample();
    fs::create_directories(m_scratch.path() / "x");
    fs::copy(sample, m_scratch.path() / "x" / "second.vlproj", fs::copy_options::recursive);
    fs::path const elsewhere = m_scratch.path() / "w" / "deeper";
    fs::create_directories(elsewhere);
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    ASSERT_TRUE(first.start(
        {"sh", "-c",
         "cd '" + elsewhere.string() + "' && exec '" VT_VELTRANO_PATH "' ../../x/second.vlproj/project.xml"},
        environment(m_busAddress)));
    Window shown = 0;
    ASSERT_TRUE(waitFor([&] { return (shown = screen.findWindow("second")) != 0; }, std::chrono::seconds(60)))
        << "the first start did not open the package of the project document\n"
        << screen.describeWindows();
    int left = 0, right = 0;
    EXPECT_TRUE(waitFor([&] { return ProgramScreen::findColourBars(screen, shown, 100, left, right); },
                        std::chrono::seconds(60)))
        << "the package's movie does not show on its canvas\n"
        << screen.describeWindows();

    std::string output;
    // The refusal's alert is answered with Return.
    auto const [ended, status] = runAnsweringWithReturn(
        "cd '" + elsewhere.string() + "' && exec '" VT_VELTRANO_PATH "' ./../../x/./Misspelt.vlproj/ 2>&1",
        environment(m_busAddress), output);
    EXPECT_TRUE(ended);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("there is no file or folder at " +
                          (m_scratch.path() / "x" / "Misspelt.vlproj").string() + "\n"),
              std::string::npos)
        << output;
    EXPECT_TRUE(first.running());
}

// A second start without a project while another program is in front brings the running editor's
// project window to the front with the keyboard on it, as a click on a single-instance program's icon
// does, and ends with status 0.
TEST_F(VeltranoSingleInstanceTest, ASecondStartWithoutAProjectBringsTheRunningProjectWindowToTheFront) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);
    Window const project = screen.findWindow("Untitled");
    KryCaptureTest::XTestClient other;
    ASSERT_TRUE(other.connected());
    unsigned long const front = other.createWindow(0, 0, 640, 480, true);
    ASSERT_TRUE(
        waitFor([&] { return other.activate(front) && !screen.hasFocus(project); }, std::chrono::seconds(20)))
        << "the other program's window did not come to the front";

    std::string output;
    std::string const command = "exec '" VT_VELTRANO_PATH "' 2>&1";
    EXPECT_EQ(KryCaptureTest::runProgram({"sh", "-c", command}, environment(m_busAddress), &output), 0)
        << output;
    EXPECT_TRUE(waitFor([&] { return screen.hasFocus(project); }, std::chrono::seconds(20)))
        << "the project window did not come to the front\n"
        << screen.describeWindows();
    EXPECT_TRUE(first.running());
    other.destroyWindow(front);
}

// The same with a saved project open and the user working in the other program last: that program holds
// the newer user time (_NET_WM_USER_TIME, as toolkits set it at every input), which a window manager
// that prevents focus stealing (openbox) weighs against an activation request. The project window
// takes the keyboard and stands above the other program's.
TEST_F(VeltranoSingleInstanceTest, ASecondStartWithoutAProjectRaisesTheProjectWindowOverTheProgramUsedLast) {
    fs::path const package = makeSample();
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    ASSERT_TRUE(first.start({VT_VELTRANO_PATH, package.string()}, environment(m_busAddress)));
    Window project = 0;
    ASSERT_TRUE(
        waitFor([&] { return (project = screen.findWindow("sample")) != 0; }, std::chrono::seconds(60)))
        << "the first editor's window did not show";
    KryCaptureTest::XTestClient other;
    ASSERT_TRUE(other.connected());
    unsigned long const front = other.createWindow(40, 40, 640, 480, true);
    std::unique_ptr<Display, int (*)(Display*)> const display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    ASSERT_TRUE(
        waitFor([&] { return other.activate(front) && !screen.hasFocus(project); }, std::chrono::seconds(20)))
        << "the other program's window did not come to the front";
    // The user goes on working in that program: it notes the time of its latest input, as toolkits do,
    // later than anything the editor saw.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    XSelectInput(display.get(), front, PropertyChangeMask);
    XChangeProperty(display.get(), front, XInternAtom(display.get(), "VT_TEST_STAMP", False), XA_STRING, 8,
                    PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display.get(), front, PropertyChangeMask, &event);
    long const now = static_cast<long>(event.xproperty.time);
    XChangeProperty(display.get(), front, XInternAtom(display.get(), "_NET_WM_USER_TIME", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<unsigned char const*>(&now), 1);
    XSync(display.get(), False);

    std::string output;
    std::string const command = "exec '" VT_VELTRANO_PATH "' 2>&1";
    EXPECT_EQ(KryCaptureTest::runProgram({"sh", "-c", command}, environment(m_busAddress), &output), 0)
        << output;
    EXPECT_TRUE(waitFor([&] { return screen.hasFocus(project); }, std::chrono::seconds(20)))
        << "the project window did not take the keyboard\n"
        << screen.describeWindows();
    EXPECT_TRUE(
        waitFor([&] { return stackedAbove(display.get(), project, front); }, std::chrono::seconds(20)))
        << "the project window has the keyboard but stays behind the other program's";
    EXPECT_TRUE(first.running());
    other.destroyWindow(front);
}

// The first editor asks whether to open the autosaved project before it can take anything: the second
// start waits for it instead of ending with its message, and hands the project over once the question
// is answered.
TEST_F(VeltranoSingleInstanceTest, ASecondStartWhileTheFirstAsksItsStartUpQuestionHandsItsProjectOver) {
    if (!KryCaptureTest::programExists("gdbus"))
        GTEST_SKIP() << "no gdbus to see the second start reach the bus";
    fs::path const package = makeSample();
    leaveAnAutosavedProject();
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    KryCaptureTest::TestProcess first;
    ASSERT_TRUE(first.start({VT_VELTRANO_PATH}, environment(m_busAddress)));
    // The question is the first editor's only window; untitled, the window manager names it after the
    // program.
    Window question = 0;
    ASSERT_TRUE(waitFor([&] { return (question = screen.findWindow("Veltrano", true)) != 0; },
                        std::chrono::seconds(60)))
        << screen.describeWindows();
    ASSERT_EQ(screen.findWindow("Untitled"), 0u);

    int const connections = busConnections();
    fs::path const log = m_scratch.path() / "second.log";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(std::fopen(log.c_str(), "w"), std::fclose);
    ASSERT_TRUE(logFile);
    int const fd = fileno(logFile.get());
    KryCaptureTest::TestProcess second;
    ASSERT_TRUE(second.start(
        {"sh", "-c",
         "exec '" VT_VELTRANO_PATH "' '" + package.string() + "' >&" + std::to_string(fd) + " 2>&1"},
        environment(m_busAddress), fd));
    // Once the second start has reached for the bus it has found the first still starting.
    ASSERT_TRUE(waitFor([&] { return busConnections() > connections; }, std::chrono::seconds(60)))
        << VtEditorTest::readFile(log);

    // "Delete", as a user who wants the autosave gone answers.
    ASSERT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            keys.activate(question);
            keys.keyDown("Escape");
            keys.keyUp("Escape");
            keys.sync();
        },
        [&] { return screen.findWindow("Veltrano", true) != question; }, std::chrono::seconds(30)))
        << screen.describeWindows();
    EXPECT_TRUE(waitFor([&] { return !second.running(); }, std::chrono::seconds(60)))
        << "the second start still runs\n"
        << VtEditorTest::readFile(log) << screen.describeWindows();
    EXPECT_EQ(VtEditorTest::readFile(log).find("already running"), std::string::npos)
        << VtEditorTest::readFile(log);
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("sample") != 0; }, std::chrono::seconds(60)))
        << "the first editor did not open the handed project\n"
        << screen.describeWindows();
    EXPECT_TRUE(first.running());
}

// A recording opened by name, as a file manager opens it through the desktop entry's association: in
// the untitled project of the editor the start makes, or of the editor that runs; either project's
// timeline was empty, so the recording lands on it too.
TEST_F(VeltranoSingleInstanceTest, ARecordingOpenedByNameLandsInTheProject) {
    VtEditorTest::RecordingBundle const recording("Take");
    Screen screen;
    ASSERT_TRUE(screen.connected());
    for (bool const running : {false, true}) {
        SCOPED_TRACE(running ? "with an editor running" : "with no editor running");
        // Each editor in a home of its own: the project it leaves would be offered to the next.
        auto const variables = environment(m_busAddress, m_scratch.path() / (running ? "running" : "new"));
        KryCaptureTest::TestProcess editor;
        if (running) {
            ASSERT_TRUE(editor.start({VT_VELTRANO_PATH}, variables));
            ASSERT_TRUE(waitFor([&] { return screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
                << "the first editor's window did not show";
            std::string output;
            EXPECT_EQ(KryCaptureTest::runProgram(
                          {"sh", "-c", "exec '" VT_VELTRANO_PATH "' '" + recording.path + "' 2>&1"},
                          variables, &output),
                      0)
                << output;
        } else {
            ASSERT_TRUE(editor.start({VT_VELTRANO_PATH, recording.path}, variables));
        }
        Window window = 0;
        ASSERT_TRUE(
            waitFor([&] { return (window = screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
            << screen.describeWindows();
        EXPECT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the recording is not on the timeline";
        EXPECT_TRUE(editor.running());
        editor.stop();
        ASSERT_TRUE(waitFor([&] { return screen.findWindow("Untitled") == 0; }, std::chrono::seconds(20)));
    }
}

// A second start with a package that is not there: the running editor opens nothing and shows
// nothing, and the second start says why, on its standard error and in its own alert, and ends with
// status 1.
TEST_F(VeltranoSingleInstanceTest, ASecondStartWithAMissingPackageSaysWhyItOpensNothing) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);

    std::string output;
    std::string const missing = (m_scratch.path() / "Misspelt.vlproj").string();
    auto const [ended, status] = runAnsweringWithReturn("exec '" VT_VELTRANO_PATH "' '" + missing + "' 2>&1",
                                                        environment(m_busAddress), output);
    EXPECT_TRUE(ended);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("there is no file or folder at " + missing), std::string::npos) << output;
    EXPECT_TRUE(first.running());
    EXPECT_EQ(screen.findWindow("Misspelt"), 0u) << screen.describeWindows();
}

// A package that does not read opens nothing in the first editor, which shows nothing: the second
// start says which package and why, in its own alert and on its error output.
TEST_F(VeltranoSingleInstanceTest, ASecondStartWithADamagedPackageSaysWhyAndTheFirstShowsNothing) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const package = makeSample();
    std::ofstream(package / "project.xml", std::ios::trunc)
        << "<Project id=\"1\" editRate=\"30/1\" version=\"2.0\" >\n <Au";
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);

    std::string output;
    auto const [ended, status] = runAnsweringWithReturn(
        "exec '" VT_VELTRANO_PATH "' '" + package.string() + "' 2>&1", environment(m_busAddress), output);
    EXPECT_TRUE(ended);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find(package.string() + " could not be opened: "), std::string::npos) << output;
    EXPECT_NE(output.find("unexpected end of document"), std::string::npos) << output;
    EXPECT_TRUE(first.running());
    // Only the first editor's project window is left: no alert of its own stands over it.
    Window const alert = screen.findWindow("Veltrano", true);
    EXPECT_FALSE(alert && screen.height(alert) < 400) << screen.describeWindows();
}

TEST_F(VeltranoSingleInstanceTest, WithoutABusToReachTheFirstASecondStartSaysItIsAlreadyRunning) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);

    std::string output;
    std::string const nowhere = "unix:path=" + (m_scratch.path() / "no-bus").string();
    // The alert waits for its answer: Return, as a user would.
    auto const [answered, status] =
        runAnsweringWithReturn("exec '" VT_VELTRANO_PATH "' 2>&1", environment(nowhere), output);
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, 255) << output;
    EXPECT_NE(output.find("Veltrano is already running."), std::string::npos) << output;
    EXPECT_TRUE(first.running());
}

} // namespace

// A project package's life through the real program under a private X server with a window manager,
// driven with the keyboard through XTest: saved, saved as (the media copied into the new package),
// reopened as saved; and the program killed: in the middle of editing (the autosave is offered at the
// next start, for a saved package, for an untitled project and for all of them at once), at random
// moments of a long save and on a full disk (the package holds exactly its old or its new project).
#include "ProgramDefaults.h"
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/RefusedPaths.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/UnfinishedRecording.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

// The clips of a project document as the program would read it; none when it does not read.
// The markers of a project document's timeline; none when it does not read.
std::optional<int> markersInDocument(fs::path const& document, fs::path const& package) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project =
        ProgramDocuments::readPackageProject(document, package);
    if (!project)
        return std::nullopt;
    return int(project->timeline()->toc()->numKeyFrames());
}

std::optional<int> clipsInDocument(fs::path const& document, fs::path const& package) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project =
        ProgramDocuments::readPackageProject(document, package);
    if (!project)
        return std::nullopt;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    int clips = 0;
    for (int i = 0; mixer && i < mixer->numTracks(); ++i)
        clips += mixer->trackAtIndex(unsigned(i))->numMedias();
    return clips;
}

bool isTimeNumber(std::string const& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

class VeltranoDocumentRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
            GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
    }

    // The sample package, in a folder of its own.
    fs::path makeSample(std::string const& folder) {
        std::string output;
        EXPECT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / folder, &output)) << output;
        return m_scratch.path() / folder / "sample.vlproj";
    }

    // Application defaults as the user's settings file holds them.
    fs::path defaultsFile() const {
        return m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    }
    void writeDefaults(std::string const& lines) {
        fs::create_directories(defaultsFile().parent_path());
        std::ofstream(defaultsFile(), std::ios::trunc) << "[General]\n" << lines;
    }

    fs::path temporaryProjects() const {
        return m_scratch.path() / "home" / ".local" / "share" / "Veltrano" / "Temporary Projects";
    }

    // Starts the editor on the arguments; what it prints goes to a log file of the test. `prefix` runs
    // in the shell before it (limits, mounts); with `ownMounts` the shell has a mount namespace of its
    // own; `launcher` is the words of a program that starts the editor in turn (setpriv).
    void start(std::vector<std::string> const& arguments, std::string const& prefix = std::string(),
               bool ownMounts = false, std::string const& launcher = std::string()) {
        std::string command = prefix + "exec " + launcher + "'" VT_VELTRANO_PATH "'";
        for (std::string const& argument : arguments)
            command += " '" + argument + "'";
        m_log = m_scratch.path() / ("veltrano-" + std::to_string(++m_runs) + ".log");
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        // The descriptor is inherited, not made the standard output: the shell points both there.
        int const fd = fileno(m_logFile.get());
        std::vector<std::string> argv = {"sh", "-c", command + " >&" + std::to_string(fd) + " 2>&1"};
        if (ownMounts)
            argv.insert(argv.begin(), {"unshare", "-m"});
        // A crash hands off to the crash library's stand-in reporter, which only notes it.
        auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
        environment.emplace_back("VT_CRASH_REPORTER", VT_STAND_IN_REPORTER);
        environment.emplace_back("VT_STAND_IN_RECORD", (m_scratch.path() / "crash-reports").string());
        // The recorder's status lines, which the roads wait on, are in the log at the info level.
        environment.emplace_back("VT_LOG", "info");
        environment.insert(environment.end(), m_moreEnvironment.begin(), m_moreEnvironment.end());
        ASSERT_TRUE(m_editor.start(argv, environment, fd));
    }

    std::string log() const { return readFile(m_log); }

    // Every project document in the scratch folder and the windows shown: where a save went that
    // did not reach the package the road named.
    std::string savedDocuments() {
        std::string found;
        std::error_code error;
        for (fs::recursive_directory_iterator it(m_scratch.path(), error), end; !error && it != end;
             it.increment(error))
            if (it->path().filename() == "project.xml")
                found += it->path().string() + "\n";
        return (found.empty() ? std::string("no project document in the scratch folder\n")
                              : "project documents in the scratch folder:\n" + found) +
               m_screen.describeWindows();
    }

    // The project window of that title, brought to the front.
    Window window(std::string const& title) {
        Window found = 0;
        EXPECT_TRUE(
            waitFor([&] { return (found = m_screen.findWindow(title)) != 0; }, std::chrono::seconds(60)))
            << "no window titled " << title << "\n"
            << log();
        if (found)
            m_keys.activate(found);
        return found;
    }

    int clips(Window window) { return ProgramScreen::clipPixels(m_screen, window); }

    // Ends the editor at once, as a crash or a power cut would.
    void killEditor() {
        ::kill(m_editor.pid(), SIGKILL);
        ASSERT_TRUE(waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10)));
        m_editor.stop();
    }

    void quitEditor() {
        press(m_keys, {"Control_L", "q"});
        // An edited project asks first; its changes are saved already or not wanted.
        if (!waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10)))
            killEditor();
        m_editor.stop();
    }

    // The edit the roads make: every clip deleted, through Edit > Select All and Edit > Delete. The
    // keys go to the window once it has the focus: pressed while no window has it, they reach none.
    void deleteEverything(Window window) {
        EXPECT_TRUE(waitFor([&] { return m_keys.activate(window) && m_screen.hasFocus(window); },
                            std::chrono::seconds(20)))
            << "the window does not get the focus\n"
            << m_screen.describeWindows();
        // Each menu is chosen from once it shows, and opened again once the one before has gone, as a
        // person does: one opened while the last one is still leaving the screen was seen to stay
        // black there on a loaded machine, its Delete never chosen.
        for (char const* item : {"a", "d"}) {
            EXPECT_TRUE(waitFor([&] { return m_screen.menusShown() == 0; }, std::chrono::seconds(10)))
                << "a menu stays on the screen";
            EXPECT_TRUE(ProgramScreen::openMenu(m_keys, m_screen, {"Alt_L", "e"}))
                << "the Edit menu does not show";
            press(m_keys, {item});
        }
        EXPECT_TRUE(waitFor([&] { return clips(window) == 0; }, std::chrono::seconds(10)))
            << "the clips are still on the timeline after Edit > Delete\n"
            << m_screen.describeWindows() << log();
    }

    struct FileCloser {
        void operator()(std::FILE* file) const {
            if (file)
                std::fclose(file);
        }
    };

    VtMediaLibTest::ScratchFolder m_scratch;
    Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    // A session bus of the road's own, when it asks over the bus; it outlives the editor.
    KryCaptureTest::TestProcess m_bus;
    KryCaptureTest::TestProcess m_editor;
    // What the road adds to the editor's surroundings.
    std::vector<std::pair<std::string, std::string>> m_moreEnvironment;
    fs::path m_log;
    std::unique_ptr<std::FILE, FileCloser> m_logFile;
    int m_runs = 0;
};

TEST_F(VeltranoDocumentRoadTest, SaveAsCopiesTheMediaAndASavedProjectReopensAsItWasSaved) {
    fs::path const sample = makeSample("sample");
    std::string const original = readFile(sample / "project.xml");
    fs::path const copy = m_scratch.path() / "saved" / "Copy.vlproj";
    fs::create_directories(copy.parent_path());

    // Save As into a new package: the movie of the sample's package is copied into the new one.
    start({sample.string()});
    Window shown = window("sample");
    ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
    press(m_keys, {"Control_L", "Shift_L", "s"});
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Save") != 0; }, std::chrono::seconds(20)))
        << "no save panel\n"
        << log();
    bool const named = ProgramScreen::typeIntoDialogUntilItCloses(m_keys, m_screen, "Save", {copy.string()});
    ASSERT_TRUE(named) << "the save panel did not take the new package's name\n" << log();
    ASSERT_TRUE(waitFor([&] { return fs::exists(copy / "project.xml"); }, std::chrono::seconds(30)))
        << savedDocuments() << log();
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Copy") != 0; }, std::chrono::seconds(10)))
        << "the window is not titled after its new package";
    std::vector<fs::path> copied;
    for (auto const& folder : fs::directory_iterator(copy / "media"))
        if (fs::exists(folder.path() / "sample-bars.mp4"))
            copied.push_back(folder.path());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_TRUE(isTimeNumber(copied.front().filename().string())) << copied.front();
    EXPECT_EQ(fs::file_size(copied.front() / "sample-bars.mp4"),
              fs::file_size(sample.parent_path() / "sample-bars.mp4"));
    std::string const document = readFile(copy / "project.xml");
    EXPECT_NE(document.find("media/" + copied.front().filename().string() + "/sample-bars.mp4"),
              std::string::npos);
    EXPECT_EQ(clipsInDocument(copy / "project.xml", copy), clipsInDocument(sample / "project.xml", sample));
    // The package it came from is as it was.
    EXPECT_EQ(readFile(sample / "project.xml"), original);
    quitEditor();

    // The new package opens with its clips on the timeline, in the window's frame as it was left,
    // its title bar on the screen; an edit is saved in place.
    start({copy.string()});
    shown = window("Copy");
    auto const [frameX, frameY] = m_screen.frameOrigin(shown);
    EXPECT_GE(frameX, 0) << "the window's frame is left of the screen";
    EXPECT_GE(frameY, 0) << "the window's title bar is above the screen";
    ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
    deleteEverything(shown);
    press(m_keys, {"Control_L", "s"});
    ASSERT_TRUE(
        waitFor([&] { return clipsInDocument(copy / "project.xml", copy) == 0; }, std::chrono::seconds(30)))
        << log();
    ASSERT_TRUE(waitFor([&] { return !fs::exists(copy / "old-project.xml"); }, std::chrono::seconds(10)));
    std::string const saved = readFile(copy / "project.xml");
    quitEditor();

    // Reopened and saved unchanged it writes the same document.
    start({copy.string()});
    shown = window("Copy");
    ASSERT_TRUE(shown);
    auto const before = fs::last_write_time(copy / "project.xml");
    press(m_keys, {"Control_L", "s"});
    ASSERT_TRUE(waitFor([&] { return fs::last_write_time(copy / "project.xml") != before; },
                        std::chrono::seconds(30)))
        << log();
    ASSERT_TRUE(waitFor([&] { return !fs::exists(copy / "old-project.xml"); }, std::chrono::seconds(10)));
    EXPECT_EQ(readFile(copy / "project.xml"), saved);
    quitEditor();
}

// A package named on the command line by a path relative to the working folder opens as by its
// absolute path, from whichever folder the editor starts in: its movie found in it (the colour bars on
// the canvas, no alert of a missing file), the window titled after it, and the package kept among the
// recent projects by its whole path.
TEST_F(VeltranoDocumentRoadTest, APackageNamedByARelativePathOpensWithItsMediaFromAnyWorkingFolder) {
    fs::path const sample = makeSample("x");
    fs::path const elsewhere = m_scratch.path() / "w";
    fs::create_directories(elsewhere);
    struct Case {
        fs::path workingFolder;
        std::string path;
    };
    std::vector<Case> const cases = {
        {sample.parent_path(), "sample.vlproj"},
        {sample.parent_path(), "./sample.vlproj"},
        {elsewhere, "../x/sample.vlproj"},
    };
    fs::path const sharedList = m_scratch.path() / "home" / ".local" / "share" / "recently-used.xbel";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove(sharedList);
        start({c.path}, "cd '" + c.workingFolder.string() + "' && ");
        Window const shown = window("sample");
        ASSERT_TRUE(shown) << log();
        int left = 0, right = 0;
        EXPECT_TRUE(waitFor([&] { return ProgramScreen::findColourBars(m_screen, shown, 100, left, right); },
                            std::chrono::seconds(60)))
            << "the sample's movie does not show on the canvas\n"
            << m_screen.describeWindows() << log();
        EXPECT_EQ(m_screen.findWindow("Veltrano", true), 0u) << m_screen.describeWindows();
        quitEditor();
        EXPECT_NE(readFile(sharedList).find("file://" + sample.string() + "\""), std::string::npos)
            << readFile(sharedList);
    }
}

TEST_F(VeltranoDocumentRoadTest, AKilledEditorOffersThePackagesAutosaveAtTheNextOpening) {
    writeDefaults("AutoSaveFlag=1\nAutoSaveMinutes=0.05\n");
    fs::path const sample = makeSample("sample");
    std::string const original = readFile(sample / "project.xml");
    start({sample.string()});
    Window shown = window("sample");
    ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
    deleteEverything(shown);
    // Within one interval (3 s) of the edit the autosave holds it.
    ASSERT_TRUE(waitFor([&] { return clipsInDocument(sample / "~project.xml", sample) == 0; },
                        std::chrono::seconds(15)))
        << log();
    killEditor();
    EXPECT_EQ(readFile(sample / "project.xml"), original) << "the saved document is untouched";

    // The next start offers the autosaved changes of every listed project, this package's among them
    // (a package opened later by hand asks on its own); the default answer takes them. The window
    // then shows them as unsaved changes; the saved document stays until the user saves, and then
    // holds them.
    start({sample.string()});
    auto const asking = [&] {
        return m_screen.findWindow("Autosave Changes") != 0 ||
               m_screen.findWindow("Autosave Changes", true) != 0 ||
               m_screen.findWindow("Veltrano", true) != 0;
    };
    ASSERT_TRUE(waitFor(
        [&] {
            if (asking())
                press(m_keys, {"Return"});
            return !asking() && m_screen.findWindow("sample*") != 0;
        },
        std::chrono::seconds(60)))
        << "the recovered changes are not shown as unsaved ones\n"
        << m_screen.describeWindows() << log();
    Window const recovered = window("sample");
    ASSERT_TRUE(recovered);
    EXPECT_TRUE(waitFor([&] { return clips(recovered) == 0; }, std::chrono::seconds(30))) << log();
    EXPECT_TRUE(fs::exists(sample / "~project.xml"));
    EXPECT_EQ(readFile(sample / "project.xml"), original);
    press(m_keys, {"Control_L", "s"});
    ASSERT_TRUE(waitFor([&] { return clipsInDocument(sample / "project.xml", sample) == 0; },
                        std::chrono::seconds(30)))
        << log();
    EXPECT_TRUE(waitFor([&] { return !fs::exists(sample / "~project.xml"); }, std::chrono::seconds(10)));
    killEditor();
}

// An autosave left with a value no document reads (here the canvas's width as an infinity, as an older
// editor could write it) is not opened at the next start: after the offer an alert names it, and the
// file stays as it was, to be offered again.
TEST_F(VeltranoDocumentRoadTest, AnAutosaveWithAnUnreadableValueIsNamedAndKeptAtTheNextStart) {
    writeDefaults("AutoSaveFlag=1\nAutoSaveMinutes=0.05\n");
    fs::path const sample = makeSample("sample");
    start({sample.string()});
    Window shown = window("sample");
    ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
    deleteEverything(shown);
    ASSERT_TRUE(waitFor([&] { return clipsInDocument(sample / "~project.xml", sample) == 0; },
                        std::chrono::seconds(15)))
        << log();
    killEditor();
    std::string autosave = readFile(sample / "~project.xml");
    std::size_t const name = autosave.find("\" name=\"width\"");
    ASSERT_NE(name, std::string::npos) << autosave.substr(0, 2000);
    std::size_t const value = autosave.rfind("value=\"", name) + 7;
    autosave.replace(value, name - value, "inf");
    std::ofstream(sample / "~project.xml", std::ios::trunc | std::ios::binary) << autosave;

    start({});
    auto const alert = [&] { return m_screen.findWindow("Veltrano", true) != 0; };
    // The offer's default answer opens; the refusal is logged before the alert that names it shows.
    ASSERT_TRUE(waitFor(
        [&] {
            if (log().find("does not read back") != std::string::npos)
                return true;
            if (alert())
                press(m_keys, {"Return"});
            return false;
        },
        std::chrono::seconds(60)))
        << "the autosave was not refused\n"
        << m_screen.describeWindows() << log();
    ASSERT_TRUE(waitFor(alert, std::chrono::seconds(30))) << "no alert names the autosave\n"
                                                          << m_screen.describeWindows() << log();
    press(m_keys, {"Return"});
    EXPECT_TRUE(waitFor([&] { return !alert(); }, std::chrono::seconds(30))) << m_screen.describeWindows();
    EXPECT_NE(log().find("not a number: \"inf\""), std::string::npos) << log();
    EXPECT_EQ(m_screen.findWindow("sample"), 0u) << m_screen.describeWindows();
    EXPECT_EQ(readFile(sample / "~project.xml"), autosave);
    killEditor();
}

TEST_F(VeltranoDocumentRoadTest, AKilledEditorOffersItsUntitledProjectAtTheNextStart) {
    writeDefaults("AutoSaveFlag=1\nAutoSaveMinutes=0.05\n");
    fs::path const sample = makeSample("sample");
    fs::path const movie = m_scratch.path() / "sample" / "sample-bars.mp4";
    start({sample.string()});
    ASSERT_TRUE(window("sample"));
    // A new untitled project, and the movie imported into it with File > Import Media.
    press(m_keys, {"Control_L", "n"});
    ASSERT_TRUE(window("Untitled"));
    press(m_keys, {"Control_L", "i"});
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Import Media") != 0; }, std::chrono::seconds(20)))
        << log();
    ASSERT_TRUE(waitFor([&] { return m_screen.hasFocus(m_screen.findWindow("Import Media")); },
                        std::chrono::seconds(20)))
        << log();
    bool const imported =
        ProgramScreen::typeIntoDialogUntilItCloses(m_keys, m_screen, "Import Media", {movie.string()});
    ASSERT_TRUE(imported) << "the import dialog did not take the movie's path\n" << log();
    // Its temporary package's autosave holds the imported movie: within one interval of 3 s on an
    // idle machine, later on a loaded one.
    auto const autosaved = [&](char const* name) {
        std::error_code error;
        for (auto const& folder : fs::directory_iterator(temporaryProjects(), error))
            for (auto const& item : fs::directory_iterator(folder.path(), error))
                if (fs::exists(item.path() / name) &&
                    readFile(item.path() / name).find("sample-bars.mp4") != std::string::npos &&
                    clipsInDocument(item.path() / name, item.path()))
                    return item.path();
        return fs::path();
    };
    fs::path package;
    ASSERT_TRUE(
        waitFor([&] { return !(package = autosaved("~project.xml")).empty(); }, std::chrono::seconds(60)))
        << log();
    killEditor();

    // The next start offers it; "Open" opens it in a window of its own, its document in place.
    start({});
    ASSERT_TRUE(waitFor(
        [&] {
            press(m_keys, {"Return"});
            return m_screen.findWindow("Untitled") != 0;
        },
        std::chrono::seconds(60)))
        << log();
    EXPECT_EQ(autosaved("project.xml"), package) << log();
    // The restored project has unsaved changes: it is autosaved again at once.
    EXPECT_TRUE(waitFor([&] { return autosaved("~project.xml") == package; }, std::chrono::seconds(30)))
        << log();
    killEditor();
}

// Killed with three edited projects open, two saved packages and an untitled project, the editor
// brings all three back at the next start, each with its edits as its last autosave held them: the
// saved packages at their own places, their saved documents untouched until the user saves. Each
// window's title and the bus alike say that it has unsaved changes.
TEST_F(VeltranoDocumentRoadTest, AKilledEditorBringsBackEveryEditedProjectAtTheNextStart) {
    for (char const* program : {"dbus-daemon", "gdbus"})
        if (!KryCaptureTest::programExists(program))
            GTEST_SKIP() << "no " << program << " to ask the restored projects over the bus";
    std::string const bus = ProgramScreen::startSessionBus(m_bus, m_scratch.path() / "bus");
    ASSERT_FALSE(bus.empty()) << "the session bus did not start";
    m_moreEnvironment = {{"DBUS_SESSION_BUS_ADDRESS", bus},
                         {"XDG_RUNTIME_DIR", ProgramScreen::privateRuntimeFolder(m_scratch.path()).string()}};
    writeDefaults("AutoSaveFlag=1\nAutoSaveMinutes=0.05\n");
    std::vector<fs::path> const packages = {makeSample("first"), makeSample("second")};
    std::string const original = readFile(packages.front() / "project.xml");
    start({packages[0].string(), packages[1].string()});
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindows("sample").size() == 2; }, std::chrono::seconds(60)))
        << m_screen.describeWindows() << log();
    // The two windows stand one over the other: each is brought to the front to be seen and edited.
    for (Window const shown : m_screen.findWindows("sample")) {
        ASSERT_TRUE(
            waitFor([&] { return m_keys.activate(shown) && clips(shown) > 1; }, std::chrono::seconds(60)))
            << log();
        deleteEverything(shown);
    }
    // A new untitled project with a marker: Ctrl+M, its title taken as it is offered with Return.
    press(m_keys, {"Control_L", "n"});
    Window const untitled = window("Untitled");
    ASSERT_TRUE(untitled);
    ASSERT_TRUE(waitFor([&] { return m_keys.activate(untitled) && m_screen.hasFocus(untitled); },
                        std::chrono::seconds(20)))
        << m_screen.describeWindows();
    press(m_keys, {"Control_L", "m"});
    auto const untitledAutosave = [&]() -> fs::path {
        std::error_code error;
        for (auto const& folder : fs::directory_iterator(temporaryProjects(), error))
            for (auto const& item : fs::directory_iterator(folder.path(), error))
                if (markersInDocument(item.path() / "~project.xml", item.path()).value_or(0) == 1)
                    return item.path();
        return fs::path();
    };
    // Within an interval or two (3 s each) every autosave holds its project's edit.
    fs::path package;
    ASSERT_TRUE(waitFor(
        [&] {
            package = untitledAutosave();
            return !package.empty() &&
                   std::all_of(packages.begin(), packages.end(), [](fs::path const& saved) {
                       return clipsInDocument(saved / "~project.xml", saved) == 0;
                   });
        },
        std::chrono::seconds(60)))
        << log();
    killEditor();

    // The next start offers them; Return takes the offer's default, Open.
    start({});
    auto const restored = [&] {
        std::vector<Window> windows = m_screen.findWindows("sample*");
        for (Window const shown : m_screen.findWindows("Untitled*"))
            windows.push_back(shown);
        return windows;
    };
    ASSERT_TRUE(waitFor(
        [&] {
            if (m_screen.findWindow("Veltrano", true) != 0)
                press(m_keys, {"Return"});
            return restored().size() == 3;
        },
        std::chrono::seconds(90)))
        << "not every project came back with its unsaved changes\n"
        << m_screen.describeWindows() << log();
    for (Window const shown : m_screen.findWindows("sample*"))
        EXPECT_TRUE(
            waitFor([&] { return m_keys.activate(shown) && clips(shown) == 0; }, std::chrono::seconds(30)))
            << "a package came back without its edit\n"
            << log();
    for (fs::path const& saved : packages)
        EXPECT_EQ(readFile(saved / "project.xml"), original) << saved;

    // Over the bus: three projects, each modified; the packages at their own places, the untitled
    // one with its marker.
    // The projects' paths as the application lists them: their numbers are the order they were made in.
    // The application may take its name on the bus after its windows show, on a loaded machine well
    // after: it is asked until it lists the three.
    std::vector<std::string> projects;
    std::string listed;
    waitFor(
        [&] {
            listed.clear();
            projects.clear();
            KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.veltrano.Veltrano",
                                        "--object-path", "/org/veltrano/Veltrano", "--method",
                                        "org.freedesktop.DBus.Properties.Get",
                                        "org.veltrano.Veltrano.Application", "projects"},
                                       {{"DBUS_SESSION_BUS_ADDRESS", bus}}, &listed);
            std::string const prefix = "/org/veltrano/Veltrano/project/";
            for (std::string::size_type at = listed.find(prefix); at != std::string::npos;
                 at = listed.find(prefix, at + 1))
                projects.push_back(listed.substr(at, listed.find('\'', at) - at));
            return projects.size() == 3;
        },
        std::chrono::seconds(30));
    ASSERT_EQ(projects.size(), 3u) << "the application lists " << projects.size() << " projects: " << listed;
    auto const get = [&](int id, char const* property) {
        std::string output;
        KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.veltrano.Veltrano",
                                    "--object-path", projects[std::size_t(id - 1)], "--method",
                                    "org.freedesktop.DBus.Properties.Get", "org.veltrano.Veltrano.Project",
                                    property},
                                   {{"DBUS_SESSION_BUS_ADDRESS", bus}}, &output);
        while (!output.empty() && output.back() == '\n')
            output.pop_back();
        return output;
    };
    std::vector<std::string> paths;
    int markerLists = 0;
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(get(id, "modified"), "(<true>,)") << "project " << id << "\n" << log();
        paths.push_back(get(id, "path"));
        if (get(id, "markers").find("/marker/") != std::string::npos)
            ++markerLists;
        // A package's edit emptied its timeline.
        if (paths.back().find(".vlproj") != std::string::npos &&
            paths.back().find("Temporary Projects") == std::string::npos)
            EXPECT_EQ(get(id, "duration"), "(<0.0>,)") << paths.back();
    }
    for (fs::path const& saved : packages)
        EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                                [&](std::string const& path) {
                                    return path.find(saved.string()) != std::string::npos;
                                }),
                  1)
            << saved << " among the projects' paths";
    EXPECT_EQ(markerLists, 1) << "the untitled project's marker did not come back";
    killEditor();
}

// A movie of the package that was emptied, overwritten with noise or cut short no longer reads, and
// one in a folder the user may not enter cannot be looked at: the project opens all the same, and the
// missing-files alert names the movie and why. Neither the document nor the movie is touched.
TEST_F(VeltranoDocumentRoadTest, AProjectWithADamagedMovieOpensAndNamesTheMovieAndWhy) {
    std::unique_ptr<Display, int (*)(Display*)> const display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    struct Case {
        char const* name;
        std::function<void(fs::path const&)> damage;
        std::string why;
        bool heldToPermissions = false;
    };
    std::string const unreadable = "the file is damaged or is not a movie, sound or picture";
    std::optional<VtMediaLibTest::LockedFolder> lock;
    std::vector<Case> const cases = {
        {"empty", [](fs::path const& movie) { std::ofstream(movie, std::ios::trunc); }, "the file is empty"},
        {"noise",
         [](fs::path const& movie) {
             std::mt19937 random(94);
             std::string noise(64 * 1024, '\0');
             for (char& c : noise)
                 c = char(random());
             std::ofstream(movie, std::ios::trunc | std::ios::binary) << noise;
         },
         unreadable},
        {"cut short", [](fs::path const& movie) { fs::resize_file(movie, fs::file_size(movie) / 3); },
         unreadable},
        {"in a locked folder", [&](fs::path const& movie) { lock.emplace(movie.parent_path()); },
         "Permission denied", true},
    };
    std::string skipped;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> const launcher =
            c.heldToPermissions ? VtMediaLibTest::heldToPermissionsShellPrefix() : std::string();
        if (!launcher) {
            skipped += std::string(" ") + c.name;
            continue;
        }
        fs::path const sample = makeSample(std::string("damaged-") + c.name);
        fs::path movie;
        for (auto const& entry : fs::recursive_directory_iterator(sample / "media"))
            if (entry.path().filename() == "sample-bars.mp4")
                movie = entry.path();
        ASSERT_FALSE(movie.empty());
        std::string const original = readFile(sample / "project.xml");
        c.damage(movie);

        start({sample.string()}, std::string(), false, *launcher);
        Window const shown = window("sample");
        ASSERT_TRUE(shown) << log();
        // The alert stands in front of the project window.
        Window alert = 0;
        ASSERT_TRUE(waitFor(
            [&] {
                alert = m_screen.findWindow("Veltrano", true);
                return alert != 0 && alert != shown &&
                       ProgramText::showsText(ProgramText::grab(display.get(), alert),
                                              "sample-bars.mp4: " +
                                                  QString::fromStdString(c.why).section(' ', 0, 3));
            },
            std::chrono::seconds(60)))
            << "no alert names the movie and why\n"
            << m_screen.describeWindows() << log();
        EXPECT_EQ(m_screen.findWindow("could not be opened", true), 0u);
        EXPECT_EQ(log().find("No appropriate stats loader"), std::string::npos) << log();
        m_keys.activate(alert);
        EXPECT_TRUE(ProgramScreen::pressUntil(
            m_keys, {"Return"}, [&] { return m_screen.findWindow("Veltrano", true) == 0; },
            std::chrono::seconds(20)));
        quitEditor();
        lock.reset();
        EXPECT_EQ(readFile(sample / "project.xml"), original);
        EXPECT_TRUE(fs::exists(movie));
    }
    if (!skipped.empty())
        GTEST_SKIP() << "without setpriv the superuser's editor is not held to a folder's permissions:"
                     << skipped;
}

// A project document cut short is refused with an alert, and the package is left as it was; the
// alert's words come from the reader (the document tests compare them).
TEST_F(VeltranoDocumentRoadTest, ARefusedProjectDocumentIsNamedInAnAlert) {
    fs::path const sample = makeSample("refused");
    std::string const whole = readFile(sample / "project.xml");
    std::string const cut = whole.substr(0, whole.find('\n', whole.find("<Timeline")) + 3);
    std::ofstream(sample / "project.xml", std::ios::trunc | std::ios::binary) << cut;

    start({sample.string()});
    EXPECT_TRUE(waitFor([&] { return m_screen.findWindow("Veltrano", true) != 0; }, std::chrono::seconds(60)))
        << "no alert tells of the refusal\n"
        << m_screen.describeWindows() << log();
    EXPECT_EQ(m_screen.findWindow("sample"), 0u) << m_screen.describeWindows();
    EXPECT_NE(log().find("unexpected end of document"), std::string::npos) << log();
    EXPECT_EQ(readFile(sample / "project.xml"), cut);
    killEditor();
}

// What a user may hand the editor that is no project: a text file and a plain folder. The alert names
// it and says what it is, in words, with none of the program's error codes.
TEST_F(VeltranoDocumentRoadTest, AFileOrFolderThatIsNoProjectIsNamedInPlainWords) {
    std::unique_ptr<Display, int (*)(Display*)> const display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    fs::path const notes = m_scratch.path() / "notes.txt";
    std::ofstream(notes) << "shopping list\n";
    fs::path const folder = m_scratch.path() / "Documents";
    fs::create_directories(folder);
    struct Case {
        fs::path path;
        QString title;
        QString why; // as the alert's narrow line starts
    };
    Case const cases[] = {
        {notes, "\u201cnotes.txt\u201d could not be opened.", "\u201cnotes.txt\u201d is not a Veltrano"},
        {folder, "\u201cDocuments\u201d could not be opened.", "\u201cDocuments\u201d is not a Veltrano"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path.string());
        start({c.path.string()});
        // The alert stands in front of whatever else the start shows.
        QImage shown;
        EXPECT_TRUE(waitFor(
            [&] {
                shown = ProgramText::grabScreen(display.get());
                return ProgramText::showsText(shown, c.title) && ProgramText::showsText(shown, c.why);
            },
            std::chrono::seconds(60)))
            << "no alert says what the file is\n"
            << m_screen.describeWindows() << log();
        EXPECT_FALSE(ProgramText::showsText(shown, "(-19)"));
        EXPECT_FALSE(ProgramText::showsText(shown, "-32000"));
        killEditor();
    }
}

// A package whose movie lies outside it: a save copies the movie in (standalone), which takes a while.
struct OutsideMoviePackage {
    OutsideMoviePackage(fs::path const& folder, fs::path const& movie) : path(folder / "Long.vlproj") {
        fs::create_directories(path / "media");
        fs::create_directories(path / "recordings");
        auto const project = ZuMediaLib::ZuProject::create(30, 1);
        project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
        auto track = std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1);
        project->execute(track);
        auto load = VtMediaLib::LoadSourceCmd::create(movie.string());
        project->execute(load);
        project->execute(VtMediaLib::AddMediaCmd::create(
            track->createdTrack(),
            VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)), 0));
        document = VtEditor::ProjectDocumentFile::projectXML(*project, path.string());
        std::ofstream(path / "project.xml", std::ios::binary) << document;
    }
    fs::path path;
    std::string document;
};

// A movie of uncompressed pictures: large, quickly written.
fs::path writeLargeMovie(fs::path const& folder) {
    fs::path const movie = folder / "outside" / "large.mov";
    fs::create_directories(movie.parent_path());
    VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=30:duration=4", "-c:v",
                               "rawvideo", "-pix_fmt", "rgb24", movie.string()});
    return movie;
}

// What a package holds after a save ended in whatever way: its old document, or the new one with
// the movie copied whole into the package.
void expectOldOrNew(fs::path const& package, std::string const& old, std::uintmax_t movieBytes,
                    std::string const& when) {
    std::string const now = readFile(package / "project.xml");
    if (now == old)
        return;
    std::optional<int> const clips = clipsInDocument(package / "project.xml", package);
    ASSERT_TRUE(clips) << "the package's document does not read " << when;
    EXPECT_EQ(*clips, 0) << when;
    std::string::size_type const at = now.find("media/");
    ASSERT_NE(at, std::string::npos) << when;
    std::string const relative = now.substr(at, now.find("large.mov", at) + 9 - at);
    EXPECT_EQ(fs::file_size(package / relative), movieBytes) << when;
}

TEST_F(VeltranoDocumentRoadTest, KilledAtAnyMomentOfASaveThePackageHoldsItsOldOrItsNewProject) {
    fs::path const movie = writeLargeMovie(m_scratch.path());
    std::uintmax_t const movieBytes = fs::file_size(movie);
    OutsideMoviePackage const pristine(m_scratch.path() / "pristine", movie);
    std::mt19937 random(20261219);
    std::chrono::milliseconds saveTime{0};
    int oldKept = 0;
    int newKept = 0;
    // The first run saves to the end and times the save; the others are killed within that time.
    for (int run = 0; run <= 20; ++run) {
        fs::path const folder = m_scratch.path() / ("run" + std::to_string(run));
        fs::create_directories(folder);
        fs::copy(pristine.path, folder / "Long.vlproj", fs::copy_options::recursive);
        fs::path const package = folder / "Long.vlproj";
        start({package.string()});
        Window shown = window("Long");
        ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
        deleteEverything(shown);
        auto const pressed = std::chrono::steady_clock::now();
        press(m_keys, {"Control_L", "s"});
        if (run == 0) {
            ASSERT_TRUE(waitFor([&] { return clipsInDocument(package / "project.xml", package) == 0; },
                                std::chrono::seconds(60)))
                << log();
            saveTime = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - pressed);
            killEditor();
            expectOldOrNew(package, pristine.document, movieBytes, "after a whole save");
            continue;
        }
        // The key press itself took 400 ms of the wait.
        std::uniform_int_distribution<long> moment(0, std::max<long>(saveTime.count(), 1));
        std::this_thread::sleep_until(pressed + std::chrono::milliseconds(moment(random)));
        killEditor();
        std::string const when = "when killed in run " + std::to_string(run);
        expectOldOrNew(package, pristine.document, movieBytes, when);
        (readFile(package / "project.xml") == pristine.document ? oldKept : newKept)++;
    }
    std::cout << "kept the old project " << oldKept << " times, the new one " << newKept
              << " times; a save took " << saveTime.count() << " ms" << std::endl;
}

TEST_F(VeltranoDocumentRoadTest, ASaveOnAFullDiskIsRefusedAndKeepsTheOldProject) {
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a small file system of its own needs unshare and the superuser";
    fs::path const movie = writeLargeMovie(m_scratch.path());
    OutsideMoviePackage const staged(m_scratch.path() / "staged", movie);
    // The package on a file system with room for half the movie, seen only by the editor.
    fs::path const disk = m_scratch.path() / "disk";
    fs::create_directories(disk);
    std::uintmax_t const room = fs::file_size(movie) / 2;
    start({(disk / "Long.vlproj").string()},
          "mount -t tmpfs -o size=" + std::to_string(room) + " tmpfs '" + disk.string() + "' && cp -a '" +
              staged.path.string() + "' '" + disk.string() + "/' && ",
          true);
    Window shown = window("Long");
    ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
    deleteEverything(shown);
    press(m_keys, {"Control_L", "s"});
    // The editor's own view of the package.
    fs::path const package = fs::path("/proc") / std::to_string(m_editor.pid()) / "root" /
                             fs::path(disk / "Long.vlproj").relative_path();
    ASSERT_TRUE(waitFor([&] { return log().find("Not enough disk space") != std::string::npos; },
                        std::chrono::seconds(60)))
        << log();
    EXPECT_EQ(readFile(package / "project.xml"), staged.document);
    // Once the user has read the message nothing copied and no folder made for a copy is left. The
    // message is given the keyboard first: on a busy machine the project window may still hold it.
    Window const message = window("Error Saving");
    auto const mediaLeft = [&] {
        std::string names;
        for (auto const& entry : fs::recursive_directory_iterator(package / "media"))
            names += entry.path().lexically_relative(package).string() + "\n";
        return names;
    };
    EXPECT_TRUE(waitFor(
        [&] {
            if (message != 0 && m_screen.findWindow("Error Saving") != 0) {
                m_keys.activate(message);
                press(m_keys, {"Return"});
                // Its one button, Close, stands at the lower right; a click reaches it without the
                // keyboard.
                int x = 0, y = 0, width = 0, height = 0;
                m_keys.windowBounds(message, &x, &y, &width, &height);
                if (width > 0 && height > 0) {
                    m_keys.moveTo(x + width - 50, y + height - 25);
                    m_keys.click(1);
                    m_keys.sync();
                }
            }
            return fs::is_empty(package / "media");
        },
        std::chrono::seconds(60)))
        << "left in the package:\n"
        << mediaLeft() << log();
    EXPECT_EQ(readFile(package / "project.xml"), staged.document);
    EXPECT_FALSE(fs::exists(package / "old-project.xml"));
    EXPECT_TRUE(m_editor.running()) << "the editor goes on with the project";
    killEditor();
}

// A disk with room for the view settings but not for the copy of the old document: the save stops,
// the "Error Saving" alert says why, the window stays marked unsaved and the package keeps its
// document. The package lies on a file system of its own that has just one file to spare.
TEST_F(VeltranoDocumentRoadTest, ASaveWithoutRoomForTheBackupSaysWhy) {
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a small file system of its own needs unshare and the superuser";
    fs::path const sample = makeSample("staged");
    std::string const original = readFile(sample / "project.xml");
    // The file system's own folder, the package's folder, files and folders, and one more.
    std::size_t files = 2;
    for (auto it = fs::recursive_directory_iterator(sample); it != fs::recursive_directory_iterator(); ++it)
        ++files;
    fs::path const disk = m_scratch.path() / "disk";
    fs::create_directories(disk);
    start({(disk / "sample.vlproj").string()},
          "mount -t tmpfs -o size=64m,nr_inodes=" + std::to_string(files + 1) + " tmpfs '" + disk.string() +
              "' && cp -a '" + sample.string() + "' '" + disk.string() + "/' && ",
          true);
    Window shown = window("sample");
    ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
    deleteEverything(shown);
    press(m_keys, {"Control_L", "s"});
    fs::path const package = fs::path("/proc") / std::to_string(m_editor.pid()) / "root" /
                             fs::path(disk / "sample.vlproj").relative_path();
    // The alert's words are those the document tests compare; here it has to come at all.
    EXPECT_TRUE(waitFor([&] { return m_screen.findWindow("Error Saving") != 0; }, std::chrono::seconds(60)))
        << "no alert says that the save failed\n"
        << m_screen.describeWindows() << log();
    EXPECT_NE(log().find("No space left on device"), std::string::npos) << log();
    EXPECT_EQ(readFile(package / "project.xml"), original);
    EXPECT_FALSE(fs::exists(package / "old-project.xml"));
    EXPECT_NE(m_screen.findWindow("sample*"), 0u) << m_screen.describeWindows();
    killEditor();
}

TEST_F(VeltranoDocumentRoadTest, AFileSizeLimitReachedInTheCopyEndsTheEditorButNotTheOldProject) {
    fs::path const movie = writeLargeMovie(m_scratch.path());
    OutsideMoviePackage const package(m_scratch.path() / "limited", movie);
    // Files may grow to a quarter of the movie (the shell counts 512-byte blocks). The editor takes
    // the signal of the limit for a crash, as it takes every fatal signal.
    std::uintmax_t const blocks = fs::file_size(movie) / 512 / 4;
    start({package.path.string()}, "ulimit -f " + std::to_string(blocks) + "; ");
    Window shown = window("Long");
    ASSERT_TRUE(waitFor([&] { return clips(shown) > 1; }, std::chrono::seconds(60))) << log();
    deleteEverything(shown);
    press(m_keys, {"Control_L", "s"});
    ASSERT_TRUE(waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(60))) << log();
    m_editor.stop();
    EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    EXPECT_EQ(clipsInDocument(package.path / "project.xml", package.path), 1);
}

// A recording whose recorder and editor were killed: its screen movie as the recorder's recoverable
// writer leaves it (every frame flushed, never finished) and its entry in the editor's list of
// unfinished recordings. The next start offers it; recovered, the bundle gets a playable movie with
// every frame and its project, and lands in a new project.
TEST_F(VeltranoDocumentRoadTest, AnInterruptedRecordingIsOfferedAtTheNextStartAndLandsInAProject) {
    fs::path const bundle = m_scratch.path() / "Recordings" / "Recording 1.vlrec";
    fs::create_directories(bundle);
    constexpr int kFrames = 45;
    VtEditorTest::writeUnfinishedMovie(bundle / "screen.mov", bundle / "screen.bif", kFrames);
    writeDefaults("AutoSaveFlag=1\nAutoSaveMinutes=0.05\n");
    ProgramDefaults::addUnfinishedRecording(defaultsFile(), bundle);
    start({});
    // "Recover" is the default answer.
    ASSERT_TRUE(waitFor(
        [&] {
            press(m_keys, {"Return"});
            return m_screen.findWindow("Untitled") != 0;
        },
        std::chrono::seconds(90)))
        << log();
    EXPECT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(30)));
    EXPECT_FALSE(fs::exists(bundle / "screen.bif")) << "the recovery index goes once the movie is whole";
    // Every frame plays.
    std::string frames;
    ASSERT_EQ(KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                          "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0",
                                          (bundle / "screen.mov").string()},
                                         {}, &frames),
              0)
        << frames;
    EXPECT_EQ(std::stoi(frames), kFrames);
    // The new project holds it: its autosave names the bundle within one interval.
    ASSERT_TRUE(waitFor(
        [&] {
            std::error_code error;
            for (auto const& folder : fs::directory_iterator(temporaryProjects(), error))
                for (auto const& item : fs::directory_iterator(folder.path(), error))
                    if (readFile(item.path() / "~project.xml").find("Recording 1.vlrec") != std::string::npos)
                        return true;
            return false;
        },
        std::chrono::seconds(20)))
        << log();
    killEditor();
    // Offered once: the list of unfinished recordings is empty now.
    EXPECT_FALSE(ProgramDefaults::hasUnfinishedRecordings(defaultsFile()));
}

// A recording made with the recording keys of the running editor: the first Ctrl+Shift+2 shows the
// recorder window, the second records the whole screen with the real VtRecorder after the countdown,
// Ctrl+Alt+2 stops it; the finished bundle lands in the untitled project, whose autosave names it,
// and the list of unfinished recordings is empty again.
TEST_F(VeltranoDocumentRoadTest, ARecordingMadeWithTheRecordingKeysLandsInTheProjectInFront) {
    // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    fs::path const recordings = m_scratch.path() / "recordings";
    writeDefaults("AutoSaveFlag=1\nAutoSaveMinutes=0.05\nOnStartupOpenIndex=1\nRecordMicFlag=false\n"
                  "RecordingsAgingFlag=0\nRecordingsPath=" +
                  recordings.string() + "\n");
    start({}, "mount -t tmpfs tmpfs /dev/shm && ", true);
    ASSERT_NE(window("Untitled"), 0u);
    press(m_keys, {"Control_L", "Shift_L", "2"});
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Recorder") != 0; }, std::chrono::seconds(30)))
        << log();
    press(m_keys, {"Control_L", "Shift_L", "2"});
    // The recorder writes the screen once the countdown has run.
    fs::path movie;
    ASSERT_TRUE(waitFor(
        [&] {
            std::error_code error;
            for (auto const& bundle : fs::directory_iterator(recordings / "Recordings", error))
                if (std::uintmax_t const size = fs::file_size(bundle.path() / "screen.mov", error);
                    !error && size > 0) {
                    movie = bundle.path() / "screen.mov";
                    return true;
                }
            return false;
        },
        std::chrono::seconds(60)))
        << log();
    EXPECT_TRUE(ProgramDefaults::hasUnfinishedRecordings(defaultsFile()));
    std::string const name = movie.parent_path().filename().string();
    EXPECT_EQ(name.rfind("Rec ", 0), 0u) << name;
    ASSERT_TRUE(
        waitFor([&] { return log().find("%running") != std::string::npos; }, std::chrono::seconds(30)))
        << log();
    press(m_keys, {"Control_L", "Alt_L", "2"});
    ASSERT_TRUE(
        waitFor([&] { return fs::exists(movie.parent_path() / "project.xml"); }, std::chrono::seconds(60)))
        << log();
    ASSERT_TRUE(waitFor(
        [&] {
            std::error_code error;
            for (auto const& folder : fs::directory_iterator(temporaryProjects(), error))
                for (auto const& item : fs::directory_iterator(folder.path(), error))
                    if (readFile(item.path() / "~project.xml").find(name) != std::string::npos)
                        return true;
            return false;
        },
        std::chrono::seconds(30)))
        << log();
    EXPECT_FALSE(ProgramDefaults::hasUnfinishedRecordings(defaultsFile()));
    killEditor();
}

} // namespace

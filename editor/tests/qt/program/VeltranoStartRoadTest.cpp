// A start of the real program without documents, under a private X server with a window manager: with
// the start-up choice "Show the recorder" stored the recorder's window shows and no project opens;
// with "Open a new project" after an earlier run opened a project, the welcome window offers that
// project over the new one's window; the settings a build without an organisation name left under
// "Unknown Organization" join the program's own file.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoStartRoadTest = ProgramScreen::RoadTest;

// The stored start-up choice "Show the recorder", written into the private config home as the
// preferences window writes it; the settings file.
fs::path writeShowTheRecorderChoice(fs::path const& scratch) {
    fs::path const defaults = scratch / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    fs::create_directories(defaults.parent_path());
    std::ofstream(defaults) << "[General]\nOnStartupOpenIndex=0\nwelcomeFlag=0\n";
    return defaults;
}

// Starts the program without documents: the recorder's window shows and no project opens.
void startShowsTheRecorderAlone(fs::path const& scratch, KryCaptureTest::TestProcess& veltrano) {
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(scratch)));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Recorder") != 0; }, std::chrono::seconds(60)))
        << "the recorder's window did not show";
    EXPECT_EQ(screen.findWindow("Untitled"), 0u);
}

TEST_F(VeltranoStartRoadTest, AStartWithoutDocumentsShowsTheRecorderWindowWhenTheStoredChoiceSaysSo) {
    writeShowTheRecorderChoice(m_scratch.path());
    KryCaptureTest::TestProcess veltrano;
    ASSERT_NO_FATAL_FAILURE(startShowsTheRecorderAlone(m_scratch.path(), veltrano));
}

// A start that opens a new project offers the projects of earlier runs in the welcome window; a double
// click on one opens it in place of the untouched new project.
TEST_F(VeltranoStartRoadTest, AStartWithANewProjectOffersTheRecentProjectsInTheWelcomeWindow) {
    KryCaptureTest::TestProcess earlier;
    Screen screen;
    Window project = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(earlier, screen, project));
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    ASSERT_TRUE(ProgramScreen::quitWithKeys(input, project, earlier)) << "the earlier run did not end";

    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(m_scratch.path())));
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
        << "no new project opened";
    Window welcome = 0;
    ASSERT_TRUE(
        waitFor([&] { return (welcome = screen.findWindow("Welcome")) != 0; }, std::chrono::seconds(20)))
        << "no welcome window offers the recent projects\n"
        << screen.describeWindows();

    // The list of recent projects heads the window, under its title: its first row.
    int left = 0, top = 0, width = 0, height = 0;
    input.windowBounds(welcome, &left, &top, &width, &height);
    input.moveTo(left + 100, top + 42);
    input.sync();
    EXPECT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            input.click(1);
            input.click(1);
            input.sync();
        },
        [&] { return screen.findWindow("sample") != 0; }, std::chrono::seconds(20)))
        << "a double click on the recent project did not open it\n"
        << screen.describeWindows();
    EXPECT_TRUE(
        waitFor([&] { return screen.findWindow("Untitled") == 0 && screen.findWindow("Welcome") == 0; },
                std::chrono::seconds(20)))
        << screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::quitWithKeys(input, screen.findWindow("sample"), veltrano))
        << "the program did not end";
}

// The settings file lies in the program's own folder of the private config home; one an earlier build
// left under "Unknown Organization" is moved into it at start, the values of the program's own file
// winning, and no file is written there again.
TEST_F(VeltranoStartRoadTest, TheSettingsLeftUnderUnknownOrganizationMoveToTheProgramsFolder) {
    fs::path const defaults = writeShowTheRecorderChoice(m_scratch.path());
    fs::path const earlier = defaults.parent_path().parent_path() / "Unknown Organization" / "Veltrano.conf";
    fs::create_directories(earlier.parent_path());
    std::ofstream(earlier) << "[General]\nshouldShowMagnifier=false\nOnStartupOpenIndex=1\n";
    KryCaptureTest::TestProcess veltrano;
    // The own file's start-up choice won: the recorder, no project.
    ASSERT_NO_FATAL_FAILURE(startShowsTheRecorderAlone(m_scratch.path(), veltrano));
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_FALSE(fs::exists(earlier.parent_path()));
    std::ifstream file(defaults);
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("shouldShowMagnifier=false"), std::string::npos) << text;
    EXPECT_NE(text.find("OnStartupOpenIndex=0"), std::string::npos) << text;
    EXPECT_EQ(text.find("OnStartupOpenIndex=1"), std::string::npos) << text;
}

} // namespace

// A start of the real program without documents, under a private X server with a window manager: with
// the start-up choice "Show the recorder" stored the recorder's window shows and no project opens; the
// settings a build without an organisation name left under "Unknown Organization" join the program's
// own file.
#include "ProgramScreen.h"
#include "support/TestProcess.h"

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

TEST_F(VeltranoStartRoadTest, AStartWithoutDocumentsShowsTheRecorderWindowWhenTheStoredChoiceSaysSo) {
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    fs::create_directories(defaults.parent_path());
    // The choice, written as the preferences window writes it.
    std::ofstream(defaults) << "[General]\nOnStartupOpenIndex=0\nwelcomeFlag=0\n";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(m_scratch.path())));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Recorder") != 0; }, std::chrono::seconds(60)))
        << "the recorder's window did not show";
    EXPECT_EQ(screen.findWindow("Untitled"), 0u);
}

// The settings file lies in the program's own folder of the private config home; one an earlier build
// left under "Unknown Organization" is moved into it at start, the values of the program's own file
// winning, and no file is written there again.
TEST_F(VeltranoStartRoadTest, TheSettingsLeftUnderUnknownOrganizationMoveToTheProgramsFolder) {
    fs::path const config = m_scratch.path() / "home" / ".config";
    fs::path const defaults = config / "Veltrano" / "Veltrano.conf";
    fs::path const earlier = config / "Unknown Organization" / "Veltrano.conf";
    fs::create_directories(defaults.parent_path());
    fs::create_directories(earlier.parent_path());
    std::ofstream(defaults) << "[General]\nOnStartupOpenIndex=0\nwelcomeFlag=0\n";
    std::ofstream(earlier) << "[General]\nshouldShowMagnifier=false\nOnStartupOpenIndex=1\n";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(m_scratch.path())));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    // The own file's start-up choice won: the recorder, no project.
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Recorder") != 0; }, std::chrono::seconds(60)))
        << "the recorder's window did not show";
    EXPECT_EQ(screen.findWindow("Untitled"), 0u);
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_FALSE(fs::exists(earlier.parent_path()));
    std::ifstream file(defaults);
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("shouldShowMagnifier=false"), std::string::npos) << text;
    EXPECT_NE(text.find("OnStartupOpenIndex=0"), std::string::npos) << text;
    EXPECT_EQ(text.find("OnStartupOpenIndex=1"), std::string::npos) << text;
}

} // namespace

// A start of the real program without documents, under a private X server with a window manager: with
// the start-up choice at its default the recorder's window shows and no project opens.
#include "ProgramScreen.h"
#include "support/TestProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoStartRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoStartRoadTest, AStartWithoutDocumentsShowsTheRecorderWindowByDefault) {
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    fs::create_directories(defaults.parent_path());
    // The default choice, written as the preferences window writes it.
    std::ofstream(defaults) << "[General]\nOnStartupOpenIndex=0\nwelcomeFlag=0\n";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(m_scratch.path())));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Recorder") != 0; }, std::chrono::seconds(60)))
        << "the recorder's window did not show";
    EXPECT_EQ(screen.findWindow("Untitled"), 0u);
}

} // namespace

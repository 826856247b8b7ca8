// A user's road through the real program's menus: the sample package open under a private X server
// with a window manager, Edit > Select All, Edit > Delete and Edit > Undo chosen with the keyboard
// (through XTest, as from a keyboard), each checked on the screen, then File > Quit ends the program.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoMenuRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoMenuRoadTest, SelectAllDeleteAndUndoThroughTheEditMenuThenQuit) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(fs::exists(package / "project.xml"));

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";

    // The sample's picture and sound clips at the left end of the timeline (an undone delete brings
    // its selection back).
    auto const clipPixels = [&] { return ProgramScreen::clipPixels(screen, window); };
    ASSERT_TRUE(waitFor([&] { return clipPixels() > 1; }, std::chrono::seconds(60)))
        << "the clips did not show";

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    // The window manager may have made it active already; either way it is in front now.
    keys.activate(window);

    press(keys, {"Alt_L", "e"}); // the Edit menu
    press(keys, {"a"});          // Select All
    press(keys, {"Alt_L", "e"});
    press(keys, {"d"}); // Delete
    EXPECT_TRUE(waitFor([&] { return clipPixels() == 0; }, std::chrono::seconds(10)))
        << "the clips are still on the timeline after Edit > Delete";

    press(keys, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return clipPixels() > 1; }, std::chrono::seconds(10)))
        << "the clips did not come back with Edit > Undo";

    // Back where the package was saved: File > Quit ends the program without a question.
    press(keys, {"Control_L", "q"});
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        << "the program did not end after File > Quit";
}

} // namespace

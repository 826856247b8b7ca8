// A user's road to File > Revert to Saved in the real program: with the sample package open and
// unchanged the item does nothing; after Edit > Add Text it asks first, Escape keeps the changes, and
// Return closes the window and opens the package again as it was saved, the new text gone.
#include "ProgramScreen.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// The question before reverting: a window the window manager titles with the program's name, smaller
// than a project window, once no menu shows (an open menu is such a window too).
Window revertQuestion(Screen& screen) {
    if (screen.menusShown() != 0)
        return 0;
    Window const found = screen.findWindow("Veltrano", true);
    int const h = found ? screen.height(found) : 0;
    return h > 60 && h < 400 ? found : 0;
}

using VeltranoRevertRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoRevertRoadTest, RevertToSavedAsksThenOpensThePackageAsItWasSaved) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    std::string const saved = VtEditorTest::readFile(package / "project.xml");
    auto const clipPixels = [&] { return ProgramScreen::clipPixels(screen, window); };
    int rows = 0;
    ASSERT_NO_FATAL_FAILURE(ProgramScreen::settledClipPixels(screen, window, rows));

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));
    // File (Alt+F) > Revert to Saved (V) while nothing changed: the item is off and asks nothing.
    ASSERT_TRUE(ProgramScreen::openMenu(keys, screen, {"Alt_L", "f"})) << "the File menu did not show";
    press(keys, {"v"});
    EXPECT_FALSE(waitFor([&] { return revertQuestion(screen) != 0; }, std::chrono::seconds(2)))
        << "Revert to Saved asked about a project without changes";
    press(keys, {"Escape"});
    ASSERT_TRUE(waitFor([&] { return screen.menusShown() == 0; }, std::chrono::seconds(10)))
        << "the File menu stays on the screen\n"
        << screen.describeWindows();

    press(keys, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    ASSERT_TRUE(waitFor([&] { return clipPixels() > rows; }, std::chrono::seconds(10)))
        << "no new clip at the playhead after Edit > Add Text";
    press(keys, {"Escape"});
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("sample*") != 0; }, std::chrono::seconds(10)))
        << "the new text left no unsaved change\n"
        << screen.describeWindows();

    // Asked first; Escape keeps the changes.
    ASSERT_TRUE(ProgramScreen::openMenu(keys, screen, {"Alt_L", "f"})) << "the File menu did not show";
    press(keys, {"v"});
    ASSERT_TRUE(waitFor([&] { return revertQuestion(screen) != 0; }, std::chrono::seconds(10)))
        << "Revert to Saved did not ask\n"
        << screen.describeWindows();
    press(keys, {"Escape"});
    ASSERT_TRUE(waitFor([&] { return revertQuestion(screen) == 0; }, std::chrono::seconds(10)))
        << "Escape did not close the question";
    EXPECT_NE(screen.findWindow("sample*"), 0u) << "Escape dropped the changes\n" << screen.describeWindows();
    EXPECT_GT(clipPixels(), rows);

    // Return reverts: the window goes, and the package opens again as it was saved.
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));
    ASSERT_TRUE(ProgramScreen::openMenu(keys, screen, {"Alt_L", "f"})) << "the File menu did not show";
    press(keys, {"v"});
    ASSERT_TRUE(waitFor([&] { return revertQuestion(screen) != 0; }, std::chrono::seconds(10)))
        << "Revert to Saved did not ask\n"
        << screen.describeWindows();
    press(keys, {"Return"});
    Window reopened = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            reopened = screen.findWindow("sample");
            return screen.findWindow("sample*") == 0 && reopened != 0 && reopened != window;
        },
        std::chrono::seconds(30)))
        << "the package did not open again as saved\n"
        << screen.describeWindows();
    window = reopened;
    EXPECT_TRUE(waitFor([&] { return clipPixels() == rows; }, std::chrono::seconds(30)))
        << "the reverted project shows " << clipPixels() << " rows of clips, " << rows << " as saved";
    EXPECT_EQ(VtEditorTest::readFile(package / "project.xml"), saved) << "the package was written";

    EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, window, veltrano))
        << "the program did not end after File > Quit\n"
        << screen.describeWindows();
}

} // namespace

// A user's road to a new text callout in the real program: the sample package open under a private X
// server with a window manager, Edit > Add Text by its shortcut (through XTest, as from a keyboard)
// puts a default text callout at the playhead, seen as one more clip row at the timeline's left end
// and, once its typing is left with Escape and the project saved, as one more text box reading "Abc"
// in the package; Edit > Undo takes it back.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::pressUntil;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

std::string savedDocument(fs::path const& package) {
    std::ifstream in(package / "project.xml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int occurrences(std::string const& text, std::string const& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

using VeltranoNewTextRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoNewTextRoadTest, AddTextPutsTheDefaultCalloutAtThePlayheadAndUndoTakesItBack) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    std::string const before = savedDocument(package);
    int const boxesBefore = occurrences(before, "\"rtf-textbox\"");

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";
    auto const clipPixels = [&] { return ProgramScreen::clipPixels(screen, window); };
    std::optional<int> const shown = ProgramScreen::settledCount(
        clipPixels, [](int count) { return count > 1; }, std::chrono::seconds(60));
    ASSERT_TRUE(shown) << "the clips did not show";
    int const rows = *shown;

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(window);
    press(keys, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    EXPECT_TRUE(waitFor([&] { return clipPixels() > rows; }, std::chrono::seconds(10)))
        << "no new clip at the playhead after Edit > Add Text";
    // The new text takes the typing; Escape leaves it as it reads.
    press(keys, {"Escape"});

    // File > Save once (the window has the keys: Add Text came through), and the package holds what the
    // test waits for once the save has ended and given the window its keys back. A second Ctrl+S pressed
    // while a slow save still ran would start another save, whose progress sheet would take the keys
    // pressed next.
    auto const saveUntil = [&](std::function<bool(std::string const&)> const& holds) {
        press(keys, {"Control_L", "s"});
        return waitFor([&] { return holds(savedDocument(package)) && screen.hasFocus(window); },
                       std::chrono::seconds(20));
    };
    EXPECT_TRUE(saveUntil([&](std::string const& text) {
        return occurrences(text, "\"rtf-textbox\"") == boxesBefore + 1;
    })) << "the saved package does not hold the new text box, or the save did not end: "
        << screen.describeWindows();
    EXPECT_GT(occurrences(savedDocument(package), "Abc"), occurrences(before, "Abc"));

    press(keys, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return clipPixels() == rows; }, std::chrono::seconds(10)))
        << "the callout is still on the timeline after Edit > Undo: " << clipPixels() << " rows of clips, "
        << rows << " before Add Text; " << screen.describeWindows();
    EXPECT_TRUE(saveUntil([&](std::string const& text) {
        return occurrences(text, "\"rtf-textbox\"") == boxesBefore;
    })) << "the undone text box is still in the saved package";

    EXPECT_TRUE(pressUntil(
        keys, {"Control_L", "q"}, [&] { return !veltrano.running(); }, std::chrono::seconds(30)))
        << "the program did not end after File > Quit";
}

} // namespace

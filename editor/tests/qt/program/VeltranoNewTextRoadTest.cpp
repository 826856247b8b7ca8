// A user's road to a new text callout in the real program: the sample package open under a private X
// server with a window manager, Edit > Add Text by its shortcut (through XTest, as from a keyboard)
// puts a default text callout at the playhead, seen as one more clip row at the timeline's left end
// and, once its typing is left with Escape and the project saved, as one more text box reading "Abc"
// in the package; Edit > Undo takes it back. At 100 % and at 200 % (QT_SCALE_FACTOR=2), the first Ctrl+Z
// while the untouched new text still takes the keyboard takes the callout back and leaves the project
// as it was, its title without "*"; with text typed, the first Ctrl+Z takes the typing back and the
// second the callout, which Edit > Redo then brings back reading "Abc"; typing on after the first
// Ctrl+Z goes on after "Abc".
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
#include <thread>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::pressUntil;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

struct TextScale {
    char const* factor;
    bool plainPixels; // the timeline's clip rows are read at 100 % only
};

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
    int rows = 0;
    ASSERT_NO_FATAL_FAILURE(ProgramScreen::settledClipPixels(screen, window, rows));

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

class VeltranoNewTextUndoRoadTest : public ProgramScreen::RoadTest,
                                    public ::testing::WithParamInterface<TextScale> {
protected:
    // The sample at the scale, its clips shown, the keyboard on its window.
    void open() {
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        m_package = m_scratch.path() / "sample" / "sample.vlproj";
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
        m_window = startEditor(m_veltrano, m_screen, m_package, "sample", GetParam().factor);
        ASSERT_NE(m_window, 0u) << "the project window did not show";
        ASSERT_TRUE(waitFor([&] { return m_keys.activate(m_window) && m_screen.hasFocus(m_window); },
                            std::chrono::seconds(20)));
        if (GetParam().plainPixels) {
            std::optional<int> const shown =
                ProgramScreen::settledCount([&] { return ProgramScreen::clipPixels(m_screen, m_window); },
                                            [](int count) { return count > 1; }, std::chrono::seconds(60));
            ASSERT_TRUE(shown) << "the clips did not show";
            m_rows = *shown;
        }
        ASSERT_FALSE(marked()) << "an opened project is unedited";
    }

    bool marked() {
        std::string const title = m_screen.title(m_window);
        return !title.empty() && title.back() == '*';
    }

    // Whether the timeline shows one more clip row than before Add Text (always true above 100 %).
    bool calloutShows(bool shown) {
        if (!GetParam().plainPixels)
            return true;
        return waitFor([&] { return (ProgramScreen::clipPixels(m_screen, m_window) > m_rows) == shown; },
                       std::chrono::seconds(10));
    }

    fs::path m_package;
    KryCaptureTest::TestProcess m_veltrano;
    Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    Window m_window = 0;
    int m_rows = 0;
};

TEST_P(VeltranoNewTextUndoRoadTest, TheFirstUndoWhileTheUntouchedNewTextTakesTheKeysTakesTheCalloutBack) {
    ASSERT_NO_FATAL_FAILURE(open());
    press(m_keys, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    ASSERT_TRUE(waitFor([&] { return marked(); }, std::chrono::seconds(10)))
        << "Edit > Add Text did not mark the project edited: \"" << m_screen.title(m_window) << "\"";
    ASSERT_TRUE(calloutShows(true)) << "no new clip at the playhead after Edit > Add Text";

    press(m_keys, {"Control_L", "z"}); // the new text still takes the keyboard
    EXPECT_TRUE(waitFor([&] { return !marked(); }, std::chrono::seconds(10)))
        << "the first Ctrl+Z after Add Text left the project edited: \"" << m_screen.title(m_window) << "\"";
    EXPECT_TRUE(calloutShows(false)) << "the callout is still on the timeline after Ctrl+Z";

    // Nothing is left to save: Quit ends the program without asking.
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano))
        << "the program did not quit (it asks to save changes that do not exist)\n"
        << m_screen.describeWindows();
}

TEST_P(VeltranoNewTextUndoRoadTest, UndoTakesTheTypingBackFirstThenTheCallout) {
    ASSERT_NO_FATAL_FAILURE(open());
    std::string const before = savedDocument(m_package);
    press(m_keys, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    ASSERT_TRUE(waitFor([&] { return marked(); }, std::chrono::seconds(10)));
    ProgramScreen::typeText(m_keys, "Zq");

    press(m_keys, {"Control_L", "z"}); // the typing
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(marked()) << "the first Ctrl+Z after typing took more than the typing back";
    EXPECT_TRUE(calloutShows(true)) << "the first Ctrl+Z after typing took the callout back";

    press(m_keys, {"Control_L", "z"}); // the callout
    EXPECT_TRUE(waitFor([&] { return !marked(); }, std::chrono::seconds(10)))
        << "the second Ctrl+Z left the project edited: \"" << m_screen.title(m_window) << "\"";
    EXPECT_TRUE(calloutShows(false)) << "the callout is still on the timeline after the second Ctrl+Z";

    // Edit > Redo brings the callout back as it was added, reading "Abc"; the typing stays undone.
    press(m_keys, {"Control_L", "Shift_L", "z"});
    EXPECT_TRUE(waitFor([&] { return marked(); }, std::chrono::seconds(10))) << "Edit > Redo did nothing";
    EXPECT_TRUE(ProgramScreen::saveWithKeys(m_keys, m_screen, m_window, m_package / "project.xml"))
        << "the save did not end";
    std::string const saved = savedDocument(m_package);
    EXPECT_EQ(occurrences(saved, "\"rtf-textbox\""), occurrences(before, "\"rtf-textbox\"") + 1)
        << "Edit > Redo did not bring the callout back";
    EXPECT_GT(occurrences(saved, "Abc"), occurrences(before, "Abc"))
        << "the callout brought back does not read Abc";
    EXPECT_EQ(saved.find("Zq"), std::string::npos) << "the undone typing came back with the callout";
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

// Typing on after Ctrl+Z took the typing back goes on after the new text's own "Abc", and is saved as
// "AbcXy", never with the typing after the first letter ("AXybc").
TEST_P(VeltranoNewTextUndoRoadTest, TypingOnAfterTheUndoGoesOnAfterTheTextThatCameBack) {
    ASSERT_NO_FATAL_FAILURE(open());
    press(m_keys, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    ASSERT_TRUE(waitFor([&] { return marked(); }, std::chrono::seconds(10)));
    ProgramScreen::typeText(m_keys, "Zq");
    press(m_keys, {"Control_L", "z"}); // the typing
    ProgramScreen::typeText(m_keys, "Xy");
    press(m_keys, {"Escape"});
    EXPECT_TRUE(ProgramScreen::saveWithKeys(m_keys, m_screen, m_window, m_package / "project.xml"))
        << "the save did not end";
    std::string const saved = savedDocument(m_package);
    EXPECT_NE(saved.find("AbcXy"), std::string::npos) << "the text typed on after the undo is not after Abc";
    EXPECT_EQ(saved.find("AXybc"), std::string::npos) << "the typing went on after the first letter";
    EXPECT_EQ(saved.find("Zq"), std::string::npos) << "the undone typing is still there";
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

// After Redo of the typing (which took the place of the new text's selected "Abc") the text still takes
// the keys, its caret at the end: typing on follows the typing that came back ("ZqXy").
TEST_P(VeltranoNewTextUndoRoadTest, TypingOnAfterTheRedoGoesOnAfterTheTypingThatCameBack) {
    ASSERT_NO_FATAL_FAILURE(open());
    press(m_keys, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    ASSERT_TRUE(waitFor([&] { return marked(); }, std::chrono::seconds(10)));
    ProgramScreen::typeText(m_keys, "Zq");
    press(m_keys, {"Control_L", "z"});            // the typing
    press(m_keys, {"Control_L", "Shift_L", "z"}); // the typing again
    ProgramScreen::typeText(m_keys, "Xy");
    press(m_keys, {"Escape"});
    EXPECT_TRUE(ProgramScreen::saveWithKeys(m_keys, m_screen, m_window, m_package / "project.xml"))
        << "the save did not end";
    std::string const saved = savedDocument(m_package);
    EXPECT_NE(saved.find("ZqXy"), std::string::npos)
        << "the text typed on after the redo does not follow the typing that came back";
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, VeltranoNewTextUndoRoadTest,
                         ::testing::Values(TextScale{"1", true}, TextScale{"2", false}),
                         [](::testing::TestParamInfo<TextScale> const& info) {
                             return std::string("Scale") + std::to_string(info.index);
                         });

} // namespace

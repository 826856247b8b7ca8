// A user's keys typed into the real program under a private X server with a window manager: what is
// typed into a field of the properties column stays there (Return in the text panel's Size field sets
// the size and leaves the playhead where it was), and a text callout added with Edit > Add Text takes
// the keyboard on the canvas at once, so that what the user types, spaces and all, replaces "Abc".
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
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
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

class VeltranoTypingRoadTest : public ProgramScreen::RoadTest {
protected:
    // The sample open with its clips and its canvas's bars showing, the keyboard on its window.
    void open() {
        ASSERT_NO_FATAL_FAILURE(openSample(m_editor, m_screen, m_window));
        m_package = m_scratch.path() / "sample" / "sample.vlproj";
        ASSERT_TRUE(ProgramScreen::clipsShow(m_screen, m_window)) << "the clips did not show";
        ASSERT_TRUE(m_input.connected());
        ASSERT_TRUE(waitFor([&] { return m_input.activate(m_window) && m_screen.hasFocus(m_window); },
                            std::chrono::seconds(20)));
        m_input.windowBounds(m_window, &m_left, &m_top, &m_width, &m_height);
        m_canvasRow = m_screen.height(m_window) / 2;
        ASSERT_TRUE(waitFor([&] { return whiteEdge() > 0; }, std::chrono::seconds(30)))
            << "no bars on the canvas";
    }

    int whiteEdge() { return ProgramScreen::whiteBarEdge(m_screen, m_window, m_canvasRow); }
    int playheadColumn() { return ProgramScreen::playheadLineColumn(m_screen, m_window); }

    // File > Save until the package holds what the test waits for.
    bool saveUntil(std::function<bool(std::string const&)> const& holds) {
        return ProgramScreen::pressUntil(
            m_input, {"Control_L", "s"}, [&] { return holds(savedDocument(m_package)); },
            std::chrono::seconds(20));
    }

    void quit() {
        if (!ProgramScreen::quitWithKeys(m_input, m_window, m_editor))
            ADD_FAILURE() << "the program did not quit";
        m_editor.stop();
    }

    fs::path m_package;
    Screen m_screen;
    KryCaptureTest::XTestClient m_input;
    KryCaptureTest::TestProcess m_editor;
    Window m_window = 0;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    int m_canvasRow = 0;
};

TEST_F(VeltranoTypingRoadTest, ReturnInTheTextPanelsSizeFieldSetsTheSizeAndLeavesThePlayhead) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(m_input, m_screen, m_window, m_width, m_height))
        << "the properties column did not open";
    int const first = playheadColumn();
    ASSERT_GT(first, 0) << "no playhead over the tracks";
    for (int step = 0; step < 5; ++step)
        press(m_input, {"period"});
    // The playhead shows each step a little after the program took its key: its place once it rests.
    std::optional<int> const rested = ProgramScreen::settledCount(
        [&] { return playheadColumn(); }, [&](int column) { return column > first + 10; },
        std::chrono::seconds(10));
    ASSERT_TRUE(rested) << "the playhead did not step: at " << playheadColumn() << ", first at " << first;
    int const stepped = *rested;

    // A text callout at the playhead, its text panel in the properties column; Escape leaves its text.
    press(m_input, {"Control_L", "Shift_L", "k"});
    press(m_input, {"Escape"});
    auto const isPureYellow = [](int r, int g, int b) { return r > 230 && g > 230 && b < 40; };
    ASSERT_TRUE(
        waitFor([&] { return m_screen.countInColumn(m_window, m_width - 195, 100, 250, isPureYellow) > 5; },
                std::chrono::seconds(20)))
        << "the text panel's swatches did not show";
    // The text panel's Size field, its third row: a click puts the keyboard there.
    m_input.moveTo(m_left + m_width - 120, m_top + 143);
    m_input.sync();
    // A press right after the window took the keyboard back may only bring it forward: a second one
    // surely lands in the field.
    for (int click = 0; click < 2; ++click) {
        m_input.click(1);
        m_input.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    press(m_input, {"Control_L", "a"});
    ProgramScreen::typeText(m_input, "30");
    press(m_input, {"Return"});

    EXPECT_TRUE(saveUntil([](std::string const& text) { return text.find("\\fs60") != std::string::npos; }))
        << "the callout's text did not get the size 30 typed into the Size field";
    EXPECT_EQ(playheadColumn(), stepped) << "Return in the Size field moved the playhead (at "
                                         << playheadColumn() << ", first at " << first << ")";
    quit();
}

TEST_F(VeltranoTypingRoadTest, WhatIsTypedAfterAddTextReplacesItsText) {
    ASSERT_NO_FATAL_FAILURE(open());
    std::string const before = savedDocument(m_package);
    int const edge = whiteEdge();

    press(m_input, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    ProgramScreen::typeText(m_input, "Hi there");
    press(m_input, {"Escape"});

    EXPECT_TRUE(saveUntil([](std::string const& text) { return text.find("Hi there") != std::string::npos; }))
        << "the typed text is not the new callout's";
    EXPECT_EQ(occurrences(savedDocument(m_package), "Abc"), occurrences(before, "Abc"))
        << "the new callout still reads \"Abc\"";
    // The space typed a space: nothing played.
    EXPECT_EQ(whiteEdge(), edge) << "the canvas moved on while the text was typed";
    quit();
}

} // namespace

// A user's road through the real program that looks around a saved project and changes nothing, at
// 100 % and at 200 % (QT_SCALE_FACTOR=2), under a private X server with a window manager, driven
// through XTest: clicks in the grey area around the canvas, Ctrl+wheel over the canvas and over the
// timeline, and every navigation key (Home, End, the arrows, J, K, L and Space), the canvas and then
// the timeline holding the keyboard. The window's title keeps no "*" for unsaved changes after each,
// and Edit > Undo afterwards finds no step to take back: the title stays as it is.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

struct LookingScale {
    char const* factor;
    double ratio;
};

class VeltranoLookingAroundRoadTest : public ProgramScreen::RoadTest,
                                      public ::testing::WithParamInterface<LookingScale> {
protected:
    // The window's title shows the mark of unsaved changes.
    bool marked() {
        std::string const title = m_screen.title(m_window);
        return !title.empty() && title.back() == '*';
    }

    // The pointer to a pixel of the window.
    void moveTo(int x, int y) {
        int sx = 0;
        int sy = 0;
        m_screen.toScreen(m_window, x, y, &sx, &sy);
        m_input.moveTo(sx, sy);
        m_input.sync();
    }

    // Whatever the program still does with an input it took (a repaint, a posted change) has run: the
    // next key is taken only after it.
    void settle() {
        press(m_input, {"Shift_L"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    // What the title says after an input, kept for the failure's message.
    void expectUnmarkedAfter(std::string const& input) {
        settle();
        EXPECT_FALSE(marked()) << input << " marked the saved project edited: \"" << m_screen.title(m_window)
                               << "\"";
    }

    void wheel(int button, int times) {
        m_input.keyDown("Control_L");
        for (int i = 0; i < times; ++i) {
            m_input.click(button);
            m_input.sync();
        }
        m_input.keyUp("Control_L");
        m_input.sync();
    }

    void pressEveryNavigationKey(std::string const& where) {
        for (std::vector<std::string> const& chord :
             std::vector<std::vector<std::string>>{{"Home"},
                                                   {"End"},
                                                   {"Left"},
                                                   {"Right"},
                                                   {"Up"},
                                                   {"Down"},
                                                   {"Home"},
                                                   {"l"},
                                                   {"k"},
                                                   {"j"},
                                                   {"k"},
                                                   {"space"},
                                                   {"space"},
                                                   {"Shift_L", "Left"},
                                                   {"Shift_L", "Right"}}) {
            press(m_input, chord);
            // A played stretch ends before the next key.
            if (chord.front() == "l" || chord.front() == "j" || chord.front() == "space")
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            std::string name;
            for (std::string const& key : chord)
                name += (name.empty() ? "" : "+") + key;
            expectUnmarkedAfter(name + " with the " + where + " holding the keyboard");
        }
    }

    Screen m_screen;
    KryCaptureTest::XTestClient m_input;
    KryCaptureTest::TestProcess m_editor;
    Window m_window = 0;
};

TEST_P(VeltranoLookingAroundRoadTest, ClicksScrollsZoomsAndNavigationKeysLeaveASavedProjectClean) {
    LookingScale const scale = GetParam();
    auto const points = [&](int value) { return static_cast<int>(std::lround(value * scale.ratio)); };
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(m_screen.connected());
    ASSERT_TRUE(m_input.connected());
    m_window = startEditor(m_editor, m_screen, package, "sample", scale.factor);
    ASSERT_NE(m_window, 0u) << "the project window did not show";

    // The canvas's picture: the bars' row 100 points below the window's top.
    int const row = points(100);
    int left = -1;
    int right = -1;
    ASSERT_TRUE(waitFor([&] { return ProgramScreen::findColourBars(m_screen, m_window, row, left, right); },
                        std::chrono::seconds(60)))
        << "the colour bars did not show";
    // The properties column open, as a user who has edited keeps it, its fields filled by whatever the
    // playhead comes to.
    int wx = 0, wy = 0, ww = 0, wh = 0;
    m_input.windowBounds(m_window, &wx, &wy, &ww, &wh);
    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(m_input, m_screen, m_window, ww, wh))
        << "the properties column did not open";
    settle();

    // A project just saved.
    ASSERT_TRUE(ProgramScreen::saveWithKeys(m_input, m_screen, m_window, package / "project.xml"))
        << "the save did not end: \"" << m_screen.title(m_window) << "\"";
    ASSERT_FALSE(marked());

    // Ctrl+wheel down over the picture's middle zooms the canvas out: grey shows around the picture, left
    // of its edge (the picture stays in the canvas's middle) and above it.
    int const middle = (left + right) / 2;
    // The canvas's grey around the picture, and the first of it from a point of the picture on.
    auto const isCanvasGrey = [](ProgramScreen::Rgb const& c) {
        return std::abs(c.red - c.green) <= 3 && std::abs(c.green - c.blue) <= 3 && c.red >= 44 &&
               c.red <= 80;
    };
    auto const pictureEdge = [&](int x, int y, int dx, int dy) {
        std::vector<ProgramScreen::Rgb> pixels = m_screen.row(m_window, y);
        while (x > 0 && y > 0 && x + 1 < static_cast<int>(pixels.size()) &&
               !isCanvasGrey(pixels[static_cast<std::size_t>(x)])) {
            x += dx;
            if (dy != 0)
                pixels = m_screen.row(m_window, y += dy);
        }
        return std::pair<int, int>{x, y};
    };
    int const canvasRow = row * 2;
    int const fittedLeft = pictureEdge(middle, canvasRow, -1, 0).first;
    int const fittedRight = pictureEdge(middle, canvasRow, 1, 0).first;
    // Well away from the picture's edges: a press near one takes the picture.
    int const beside = (fittedRight - fittedLeft) / 16;
    moveTo(middle, row);
    wheel(5, 6);
    expectUnmarkedAfter("Ctrl+wheel down over the canvas");
    ASSERT_TRUE(waitFor([&] { return pictureEdge(middle, canvasRow, -1, 0).first > fittedLeft + 2 * beside; },
                        std::chrono::seconds(20)))
        << "Ctrl+wheel down did not zoom the canvas out: the picture's left edge at "
        << pictureEdge(middle, canvasRow, -1, 0).first << ", fitted at " << fittedLeft;
    int const zoomedLeft = pictureEdge(middle, canvasRow, -1, 0).first;
    int const zoomedTop = pictureEdge(middle, canvasRow, 0, -1).second;
    std::vector<std::pair<int, int>> const grey = {{zoomedLeft - beside, canvasRow},
                                                   {zoomedLeft - beside, canvasRow + beside},
                                                   {zoomedLeft + 2 * beside, zoomedTop - beside}};
    for (auto const& [x, y] : grey) {
        moveTo(x, y);
        m_input.click(1);
        m_input.sync();
        expectUnmarkedAfter("a click in the canvas's grey area at " + std::to_string(x) + ", " +
                            std::to_string(y));
    }
    wheel(4, 2);
    expectUnmarkedAfter("Ctrl+wheel up over the canvas");
    wheel(5, 2);
    expectUnmarkedAfter("Ctrl+wheel down over the canvas");
    moveTo(grey.front().first, grey.front().second);
    m_input.click(1);
    m_input.sync();
    pressEveryNavigationKey("canvas");

    // A click in the timeline's empty part right of the clips gives the timeline the keyboard; Ctrl+wheel
    // over it zooms it both ways.
    int const height = m_screen.height(m_window);
    int const clipRow = ProgramScreen::lowestClipRow(m_screen, m_window);
    int const laneRow = clipRow > 0 ? clipRow : height - points(60);
    int const clipsEnd = ProgramScreen::clipEndOnRow(m_screen, m_window, laneRow);
    int const width = static_cast<int>(m_screen.row(m_window, laneRow).size());
    moveTo((clipsEnd + width) / 2, laneRow);
    m_input.click(1);
    m_input.sync();
    expectUnmarkedAfter("a click in the timeline's empty part");
    wheel(4, 2);
    expectUnmarkedAfter("Ctrl+wheel up over the timeline");
    wheel(5, 2);
    expectUnmarkedAfter("Ctrl+wheel down over the timeline");
    pressEveryNavigationKey("timeline");

    // Edit > Undo finds nothing to take back: the saved project stays as it is.
    press(m_input, {"Control_L", "z"});
    expectUnmarkedAfter("Edit > Undo after looking around");

    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_input, m_window, m_editor))
        << "the program did not quit (it asks to save changes that do not exist)\n"
        << m_screen.describeWindows();
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, VeltranoLookingAroundRoadTest,
                         ::testing::Values(LookingScale{"1", 1.0}, LookingScale{"2", 2.0}),
                         [](::testing::TestParamInfo<LookingScale> const& info) {
                             return std::string("Scale") + std::to_string(info.index);
                         });

} // namespace

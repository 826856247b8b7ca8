// The real program's canvas on a scaled desktop (QT_SCALE_FACTOR 1, 1.5 and 2) under a private X
// server with a window manager: the sample's fitted picture is drawn across the canvas area, centred
// in it as the fit puts it, and not in a corner of it, and the mouse takes hold of the picture where
// the screen shows it: a drag from the picture's centre moves it off the canvas's left strip.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ProgramScreen::isBlack;
using ProgramScreen::isWhite;
using ProgramScreen::Rgb;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

struct Scale {
    char const* factor;
    double ratio;
};

class VeltranoScaledCanvasRoadTest : public ProgramScreen::RoadTest,
                                     public ::testing::WithParamInterface<Scale> {};

// How many pixels of the canvas's grey the row holds from the bars' edge at `x` on, going by `step`,
// past the bars' blended border of up to three pixels.
int greyBeside(std::vector<Rgb> const& pixels, int x, int step, Rgb const& grey) {
    auto const isGrey = [&](int at) {
        if (at < 0 || at >= static_cast<int>(pixels.size()))
            return false;
        Rgb const& c = pixels[at];
        return std::abs(c.red - grey.red) <= 6 && std::abs(c.green - grey.green) <= 6 &&
               std::abs(c.blue - grey.blue) <= 6;
    };
    int from = x + step;
    while (std::abs(from - x) < 4 && !isGrey(from))
        from += step;
    int run = 0;
    while (isGrey(from + run * step))
        ++run;
    return run + std::abs(from - x) - 1;
}

TEST_P(VeltranoScaledCanvasRoadTest, TheFittedPictureFillsTheCanvasAndTheMouseTakesItWhereItShows) {
    Scale const scale = GetParam();
    Screen screen;
    KryCaptureTest::TestProcess veltrano;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window, scale.factor));

    // The row 100 points below the window's top runs through the bars' upper part.
    int const row = static_cast<int>(std::lround(100 * scale.ratio));
    int left = -1;
    int right = -1;
    auto const findCanvas = [&] {
        return ProgramScreen::findColourBars(screen, window, row, left, right) &&
               isWhite(screen.row(window, row)[left + 2]);
    };
    ASSERT_TRUE(waitFor(findCanvas, std::chrono::seconds(60))) << "the colour bars did not show";
    std::vector<Rgb> const pixels = screen.row(window, row);
    int const width = right - left + 1;
    // Fitted, the picture stands in the middle of the canvas's grey: as much of it left of the bars as
    // right of them.
    Rgb const grey = pixels[static_cast<std::size_t>(right + 8)];
    int const greyLeft = greyBeside(pixels, left, -1, grey);
    int const greyRight = greyBeside(pixels, right, 1, grey);
    EXPECT_NEAR(greyLeft, greyRight, 4 * scale.ratio + 2)
        << "the bars span " << left << " to " << right << " of " << pixels.size();
    // At 200 % the window that leaves its title bar room on the screen fits the canvas at 25 %: a
    // third of the screen's width. A picture drawn at half its scale in a corner is far narrower.
    EXPECT_GE(width, static_cast<int>(pixels.size()) / 3);

    int const probe = left + width / 32;
    auto const probeIs = [&](bool (*test)(Rgb const&)) {
        auto const now = screen.row(window, row);
        return probe < static_cast<int>(now.size()) && test(now[probe]);
    };
    ASSERT_TRUE(probeIs(isWhite));
    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);
    int x = 0;
    int y = 0;
    screen.toScreen(window, left + width / 2, row + static_cast<int>(std::lround(40 * scale.ratio)), &x, &y);
    mouse.moveTo(x, y);
    mouse.sync();
    mouse.buttonDown(1);
    int const distance = static_cast<int>(std::lround(100 * scale.ratio));
    for (int step = 1; step <= 10; ++step) {
        mouse.moveTo(x + distance * step / 10, y);
        mouse.sync();
    }
    mouse.buttonUp(1);
    mouse.sync();
    EXPECT_TRUE(waitFor([&] { return probeIs(isBlack); }, std::chrono::seconds(10)))
        << "the drag from the picture's centre did not move the picture";

    // Edit > Undo, then File > Quit, with nothing left to save.
    for (char const* key : {"z", "q"}) {
        mouse.keyDown("Control_L");
        mouse.keyDown(key);
        mouse.keyUp(key);
        mouse.keyUp("Control_L");
        mouse.sync();
        if (std::string(key) == "z")
            EXPECT_TRUE(waitFor([&] { return probeIs(isWhite); }, std::chrono::seconds(10)))
                << "the picture did not come back with Edit > Undo";
    }
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        << "the program did not end after File > Quit";
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, VeltranoScaledCanvasRoadTest,
                         ::testing::Values(Scale{"1", 1.0}, Scale{"1.5", 1.5}, Scale{"2", 2.0}),
                         [](::testing::TestParamInfo<Scale> const& info) {
                             return std::string("Scale") + std::to_string(info.index);
                         });

} // namespace

// A user's road through the real program: the sample package open under a private X server with a
// window manager, a clip of its timeline dragged along its track with the mouse (through XTest, as
// from a mouse), checked on the screen where it was and where it went, then Edit > Undo puts it back.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoClipDragRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoClipDragRoadTest, AClipDraggedAlongItsTrackMovesOnScreenAndUndoPutsItBack) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));

    // The clip boxes' gradients end in (0, 9, 17), or (0, 20, 41) while a clip is selected, in the 243
    // points above the window's bottom.
    auto const boxBottom = [](int r, int g, int b) {
        auto const near = [](int v, int target) { return v >= target - 4 && v <= target + 4; };
        return r < 4 && ((near(g, 9) && near(b, 17)) || (near(g, 20) && near(b, 41)));
    };
    int const h = screen.height(window);
    auto const clipPixels = [&](int x) {
        return screen.countInColumn(window, x, h - 243, h - 32, boxBottom);
    };
    int const column = 45;
    ASSERT_TRUE(waitFor([&] { return clipPixels(column) > 1; }, std::chrono::seconds(60)))
        << "the clips did not show";
    int const before = clipPixels(column);
    // The top clip's box: the first row of the column holding its bottom edge.
    int bottomRow = -1;
    for (int y = h - 243; y < h - 32 && bottomRow < 0; ++y) {
        if (screen.countInColumn(window, column, y, y + 1, boxBottom) > 0)
            bottomRow = y;
    }
    ASSERT_GT(bottomRow, 0);
    // The window opens with the project's whole length in view, whatever the scale that takes: the
    // clip's right end, read from its bottom edge on the screen. The drag below carries the clip 300
    // points on, over the column 50 points beyond where it ended, where no clip lay.
    int const clipEnd = ProgramScreen::clipEndOnRow(screen, window, bottomRow, column);
    int const moved = clipEnd + 50;
    ASSERT_LT(moved, int(screen.row(window, bottomRow).size()) - 20) << "the clip ends at " << clipEnd;
    int const beyondBefore = clipPixels(moved);
    ASSERT_EQ(beyondBefore, 0) << "a clip lies beyond the top clip's end at " << clipEnd;

    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);
    int wx = 0;
    int wy = 0;
    int ww = 0;
    int wh = 0;
    mouse.windowBounds(window, &wx, &wy, &ww, &wh);
    int const pressY = wy + bottomRow - 8;
    mouse.moveTo(wx + column, pressY);
    mouse.sync();
    mouse.buttonDown(1);
    mouse.sync();
    for (int step = 1; step <= 15; ++step) {
        mouse.moveTo(wx + column + step * 20, pressY);
        mouse.sync();
    }
    mouse.buttonUp(1);
    mouse.sync();

    EXPECT_TRUE(waitFor([&] { return clipPixels(column) < before && clipPixels(moved) > beyondBefore; },
                        std::chrono::seconds(10)))
        << "the clip did not move along its track: column " << clipPixels(column) << " of " << before
        << ", beyond " << clipPixels(moved) << " of " << beyondBefore << ", pressed at row " << bottomRow - 8
        << " of a window at (" << wx << ", " << wy << ") " << ww << " x " << wh;

    mouse.keyDown("Control_L");
    mouse.keyDown("z");
    mouse.keyUp("z");
    mouse.keyUp("Control_L");
    mouse.sync();
    // Back at the start and gone from where it went. Its box may now be drawn selected, whose gradient
    // has fewer or more rows near its end colour.
    EXPECT_TRUE(
        waitFor([&] { return clipPixels(column) * 5 >= before * 4 && clipPixels(moved) == beyondBefore; },
                std::chrono::seconds(10)))
        << "Edit > Undo did not put the clip back: column " << clipPixels(column) << " of " << before
        << ", beyond " << clipPixels(moved) << " of " << beyondBefore;
}

} // namespace

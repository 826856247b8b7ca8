// A user's road through the real program: the sample package open under a private X server with a
// window manager, another program's window active in front, and a click (through XTest, as from a
// mouse) on a clip of the editor's timeline: that click brings the editor to the front and does not
// select the clip; the next click on it does.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <chrono>
#include <gtest/gtest.h>

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoFirstClickRoadTest = ProgramScreen::RoadTest;

// The bottom of a selected clip's box, (0, 20, 41).
bool selectedClipBoxBottom(int r, int g, int b) {
    return r < 4 && g >= 16 && g <= 24 && b >= 37 && b <= 45;
}

TEST_F(VeltranoFirstClickRoadTest, TheClickThatBringsTheWindowToTheFrontLeavesTheClipAndTheNextSelectsIt) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    int const column = 45;
    int const row = ProgramScreen::lowestClipRow(screen, window, column);
    ASSERT_GT(row, 0);
    int const bottom = row + 8;
    auto const selected = [&] {
        return screen.countInColumn(window, column, bottom, bottom + 1, selectedClipBoxBottom);
    };
    ASSERT_EQ(selected(), 0) << "the clip shows selected before any click";

    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    int wx = 0;
    int wy = 0;
    int ww = 0;
    int wh = 0;
    input.windowBounds(window, &wx, &wy, &ww, &wh);
    ASSERT_GT(ww, 400);

    // Another program's window, away from the timeline, made the active one.
    unsigned long const other = input.createWindow(wx + ww - 260, wy + 40, 200, 120, true);
    ASSERT_NE(other, 0u);
    ASSERT_TRUE(
        waitFor([&] { return input.activate(other) && !screen.hasFocus(window); }, std::chrono::seconds(20)))
        << "the other window did not become active";

    input.moveTo(wx + column, wy + row);
    input.sync();
    input.buttonDown(1);
    input.sync();
    input.buttonUp(1);
    input.sync();
    EXPECT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(20)))
        << "the click did not bring the editor's window to the front";
    // View > Properties from the keyboard: the editor has handled the click once the column shows.
    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(input, screen, window, ww, wh))
        << "the properties column did not open";
    EXPECT_EQ(selected(), 0) << "the click that brought the window to the front selected the clip";

    // The next click, with the editor in front, selects the clip.
    input.moveTo(wx + column, wy + row);
    input.sync();
    input.click(1);
    input.sync();
    EXPECT_TRUE(waitFor([&] { return selected() > 0; }, std::chrono::seconds(10)))
        << "the second click did not select the clip";
    input.destroyWindow(other);
}

} // namespace

// A user's road through the real program: the sample package open under a private X server with a
// window manager, a clip of its timeline dragged along its track with the mouse (through XTest, as
// from a mouse), checked on the screen where it was and where it went, then Edit > Undo puts it back.
// And a clip dragged onto an empty spot of the track beside its own: one step that a script's undo
// names "Undo Move" and that takes it back to its own track, its redo "Redo Move".
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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

using VeltranoClipToTrackRoadTest = ProgramScreen::HistoryRoadTest;

TEST_F(VeltranoClipToTrackRoadTest, AClipDraggedOntoTheNextTrackIsOneMoveThatUndoTakesBack) {
    fs::path const package = ProgramDocuments::writeTracksPackage(m_scratch.path() / "road");
    Screen screen;
    ASSERT_TRUE(screen.connected());
    auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
    environment.emplace_back("XDG_RUNTIME_DIR", (m_scratch.path() / "run").string());
    environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    KryCaptureTest::TestProcess veltrano;
    Window const window =
        ProgramScreen::startProgram(veltrano, screen, {package.string()}, environment, "Tracks");
    ASSERT_NE(window, 0u) << "the project window did not show";
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    ASSERT_TRUE(waitFor([&] { return call("undo").find("nothing to undo") != std::string::npos; },
                        std::chrono::seconds(60)))
        << "the opened package answers a script's undo with " << call("undo");

    // The last rows of the clip boxes' bottom colour in the timeline's column 45, top to bottom: one
    // for each track with a clip there.
    int const h = screen.height(window);
    int constexpr kColumn = 45;
    auto const bottomEdges = [&] {
        std::vector<int> edges;
        std::optional<std::vector<ProgramScreen::Rgb>> const pixels =
            screen.column(window, kColumn, h - 243, h - 32);
        if (!pixels)
            return edges;
        for (std::size_t y = 0; y + 1 < pixels->size(); ++y) {
            auto const in = [&](std::size_t at) {
                ProgramScreen::Rgb const& c = (*pixels)[at];
                return ProgramScreen::isClipBoxBottom(c.red, c.green, c.blue);
            };
            if (in(y) && !in(y + 1))
                edges.push_back(h - 243 + int(y));
        }
        return edges;
    };
    std::vector<int> edges;
    ASSERT_TRUE(waitFor([&] { return (edges = bottomEdges()).size() == 2; }, std::chrono::seconds(30)))
        << "the two clips did not show in one column: " << edges.size() << " edges\n"
        << screen.describeColumn(window, kColumn, h - 243, h - 32);
    // The one-second clip ends halfway along the two seconds in view; the track beyond its own, away
    // from the two-second clip's, is the empty one.
    int const firstEnd = ProgramScreen::clipEndOnRow(screen, window, edges[0], kColumn);
    int const secondEnd = ProgramScreen::clipEndOnRow(screen, window, edges[1], kColumn);
    ASSERT_NE(firstEnd, secondEnd);
    int const longer = firstEnd > secondEnd ? edges[0] : edges[1];
    int const shorter = firstEnd > secondEnd ? edges[1] : edges[0];
    int const target = shorter + (shorter - longer);
    ASSERT_GT(target, h - 243) << "the empty track lies out of the timeline's view";
    ASSERT_LT(target, h - 32) << "the empty track lies out of the timeline's view";
    auto const clipOn = [&](int edge) {
        std::vector<int> const now = bottomEdges();
        return std::find(now.begin(), now.end(), edge) != now.end();
    };
    auto const where = [&] {
        return "clip edges now at rows " +
               [&] {
                   std::string rows;
                   for (int edge : bottomEdges())
                       rows += std::to_string(edge) + " ";
                   return rows;
               }() +
               "(own track " + std::to_string(shorter) + ", the next " + std::to_string(target) + ")";
    };
    ASSERT_FALSE(clipOn(target)) << where();

    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)));
    int wx = 0, wy = 0, ww = 0, wh = 0;
    mouse.windowBounds(window, &wx, &wy, &ww, &wh);
    // Pressed in the clip a little above its bottom edge, taken in steps straight across to the same
    // place on the next track.
    mouse.moveTo(wx + kColumn, wy + shorter - 8);
    mouse.sync();
    mouse.buttonDown(1);
    mouse.sync();
    for (int step = 1; step <= 10; ++step) {
        mouse.moveTo(wx + kColumn + (step % 2), wy + shorter - 8 + (target - shorter) * step / 10);
        mouse.sync();
    }
    mouse.moveTo(wx + kColumn, wy + target - 8);
    mouse.sync();
    mouse.buttonUp(1);
    mouse.sync();
    EXPECT_TRUE(waitFor([&] { return clipOn(target) && !clipOn(shorter) && clipOn(longer); },
                        std::chrono::seconds(10)))
        << "the clip did not move onto the next track: " << where();

    EXPECT_EQ(call("undo"), "('Undo Move',)");
    EXPECT_TRUE(waitFor([&] { return clipOn(shorter) && !clipOn(target) && clipOn(longer); },
                        std::chrono::seconds(10)))
        << "the undo did not take the clip back to its own track: " << where();
    EXPECT_EQ(call("redo"), "('Redo Move',)");
    EXPECT_TRUE(waitFor([&] { return clipOn(target) && !clipOn(shorter) && clipOn(longer); },
                        std::chrono::seconds(10)))
        << "the redo did not take the clip to the next track again: " << where();
}

} // namespace

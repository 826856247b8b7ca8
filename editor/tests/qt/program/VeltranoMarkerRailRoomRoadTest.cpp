// A user's road to the marker rail in the real program, on a screen of 1920 x 1080 and of 1024 x 600,
// at 100 % and 200 %: the sample package open in its window as the editor opens it,
// Edit > Add Marker slides the rail open above the ruler, and every clip row of the timeline that showed
// whole before still shows whole, its bottom edge on the screen. At 200 % the small screen is 512 x 300
// points, shorter than the panes' minimums: the timeline has the whole window before and cannot keep every
// row beside the rail, so it keeps showing a whole row and scrolls to the others (it vanished once,
// the upper pane jumping down to its minimum).
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace MarkerRailRoomRoad {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

struct RailCase {
    char const* name;
    char const* factor;
    double ratio;
    int screenWidth;
    int screenHeight;
    bool rowsScroll = false; // the rail and every row do not fit together
};

// The clip boxes' bottom edges down the column of the window's timeline at the left end: one run of
// edge pixels a clip row whose bottom shows. Only the rows on the screen count: at 200 % on a screen of
// 1920 x 1080 the window's least height fills the screen without its title bar, which pushes the
// window's last rows below the screen's edge.
int clipBottoms(Screen& screen, Window window, int x, int visibleRows) {
    int const h = std::min(screen.height(window), visibleRows);
    std::optional<std::vector<ProgramScreen::Rgb>> const pixels = screen.column(window, x, h / 4, h - 2);
    if (!pixels)
        return -1;
    int runs = 0;
    bool inRun = false;
    for (ProgramScreen::Rgb const& c : *pixels) {
        bool const edge = ProgramScreen::isClipBoxBottom(c.red, c.green, c.blue);
        runs += edge && !inRun;
        inRun = edge;
    }
    return runs;
}

class VeltranoMarkerRailRoomRoadTest : public ProgramScreen::RoadTest,
                                       public ::testing::WithParamInterface<RailCase> {
protected:
    void TearDown() override {
        if (m_resized)
            m_keys.resizeScreen(1920, 1080);
    }

    KryCaptureTest::XTestClient m_keys;
    bool m_resized = false;
};

TEST_P(VeltranoMarkerRailRoomRoadTest, TheRailHidesNoClipRowThatShowedWhole) {
    RailCase const& c = GetParam();
    ASSERT_TRUE(m_keys.connected());
    if (c.screenWidth != 1920 || c.screenHeight != 1080) {
        ASSERT_TRUE(m_keys.resizeScreen(c.screenWidth, c.screenHeight)) << "the screen could not be resized";
        m_resized = true;
    }
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window, c.factor));
    if (c.ratio == 1.0)
        ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    ASSERT_TRUE(waitFor([&] { return m_keys.activate(window) && screen.hasFocus(window); },
                        std::chrono::seconds(20)));
    int const x = int(std::lround(45 * c.ratio));
    int wx = 0, wy = 0, ww = 0, wh = 0;
    m_keys.windowBounds(window, &wx, &wy, &ww, &wh);
    int const visibleRows = c.screenHeight - wy;
    std::optional<int> const before =
        ProgramScreen::settledCount([&] { return clipBottoms(screen, window, x, visibleRows); },
                                    [](int rows) { return rows > 0; }, std::chrono::seconds(30));
    ASSERT_TRUE(before) << "no clip row shows";

    press(m_keys, {"Control_L", "m"}); // Edit > Add Marker
    press(m_keys, {"Return"});         // its title as it comes
    int const needed = c.rowsScroll ? 1 : *before;
    std::optional<int> const after =
        ProgramScreen::settledCount([&] { return clipBottoms(screen, window, x, visibleRows); },
                                    [&](int rows) { return rows >= needed; }, std::chrono::seconds(20));
    EXPECT_TRUE(after) << "with the rail open " << clipBottoms(screen, window, x, visibleRows)
                       << " clip rows show whole, " << *before << " before";

    // The marker is an unsaved change: the editor would ask before quitting.
    veltrano.stop();
}

INSTANTIATE_TEST_SUITE_P(Screens, VeltranoMarkerRailRoomRoadTest,
                         ::testing::Values(RailCase{"Large100", "", 1.0, 1920, 1080},
                                           RailCase{"Small100", "", 1.0, 1024, 600},
                                           RailCase{"Large200", "2", 2.0, 1920, 1080},
                                           RailCase{"Small200", "2", 2.0, 1024, 600, true}),
                         [](::testing::TestParamInfo<RailCase> const& info) {
                             return std::string(info.param.name);
                         });

} // namespace MarkerRailRoomRoad

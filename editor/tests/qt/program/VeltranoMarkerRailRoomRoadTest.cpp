// A user's road to the marker rail in the real program, on a screen of 1920 x 1080 and of 1024 x 600,
// at 100 % and 200 %: the sample package opens in its window as the editor opens it, maximised, and
// the whole window shows on the screen, from its title bar to its last rows: both clip rows of the
// sample, the timeline's scroll bar and the zoom bar beneath it, as the screen's own pixels show them;
// so does the window the window manager takes out of its maximised state. Edit > Add Marker then slides
// the rail open above the ruler, and every clip row of the timeline that showed whole before still
// shows whole. At 200 % on 1920 x 1080 the window's least height once filled the screen without its
// title bar, which pushed its zoom bar below the screen's edge. At 200 % the small screen is 512 x 300
// points, shorter than the panes' minimums: the timeline has the whole window and cannot keep every
// row beside the rail, so it keeps showing a whole row and scrolls to the others (it vanished once,
// the upper pane jumping down to its minimum).
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace MarkerRailRoomRoad {

using ProgramScreen::press;
using ProgramScreen::Rgb;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// The sample's movie: its picture and its sound on a track each.
constexpr int kSampleClipRows = 2;
// The column of the timeline looked at, in points: inside the sample's clips at every screen's zoom,
// right of the zoom bar's slider.
constexpr int kColumnPoints = 300;
// The status bar's height, in points: the zoom bar beneath the timeline.
constexpr int kZoomBarPoints = 32;

struct RailCase {
    char const* name;
    char const* factor;
    double ratio;
    int screenWidth;
    int screenHeight;
    bool rowsScroll = false; // the rail and every row do not fit together
};

// The screen's column under the window's column kColumnPoints, from a quarter down the window to
// its bottom or the screen's, whichever is higher; none where it cannot be read.
std::optional<std::vector<Rgb>> screenColumn(Screen& screen, Window window, double ratio,
                                             int* top = nullptr) {
    int x = 0, y = 0;
    screen.toScreen(window, int(std::lround(kColumnPoints * ratio)), 0, &x, &y);
    int const bottom = std::min(y + screen.height(window), screen.height(screen.root()));
    int const from = y + screen.height(window) / 4;
    if (top)
        *top = from;
    if (bottom - from < 10)
        return std::nullopt;
    return screen.column(screen.root(), x, from, bottom);
}

// The clip rows whose bottom edge shows on the screen down the column: a run of edge pixels each.
int clipRows(std::vector<Rgb> const& pixels, std::size_t* lastEdge = nullptr) {
    int runs = 0;
    bool inRun = false;
    for (std::size_t y = 0; y < pixels.size(); ++y) {
        bool const edge = ProgramScreen::isClipBoxBottom(pixels[y].red, pixels[y].green, pixels[y].blue);
        runs += edge && !inRun;
        inRun = edge;
        if (edge && lastEdge)
            *lastEdge = y;
    }
    return runs;
}

bool grey(Rgb const& c, int least, int most) {
    return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}) <= 3 && c.red >= least &&
           c.red <= most;
}

// The clip rows that show on the screen with the timeline's bars beneath them whole: below the lowest
// row the scroll bar's light knob, then the zoom bar's grey down to the window's last row, all of
// them above the screen's bottom. -1 where either bar does not show whole.
int rowsAboveWholeBars(Screen& screen, Window window, double ratio) {
    std::optional<std::vector<Rgb>> const pixels = screenColumn(screen, window, ratio);
    if (!pixels)
        return -1;
    std::size_t lastEdge = 0;
    int const rows = clipRows(*pixels, &lastEdge);
    if (rows == 0)
        return -1;
    std::size_t const n = pixels->size();
    std::size_t y = lastEdge + 1;
    auto const skip = [&](std::size_t most, auto const& until) {
        std::size_t const end = std::min(n, y + most);
        while (y < end && !until((*pixels)[y]))
            ++y;
    };
    auto const run = [&](auto const& test) {
        std::size_t const start = y;
        while (y < n && test((*pixels)[y]))
            ++y;
        return double(y - start);
    };
    auto const scrollBar = [](Rgb const& c) { return grey(c, 225, 255); };
    auto const zoomBar = [](Rgb const& c) { return grey(c, 150, 200); };
    // The row's edge and the timeline's dark rows below it, then the knob.
    skip(std::size_t(8 * ratio), scrollBar);
    if (run(scrollBar) < 10 * ratio)
        return -1;
    // The zoom bar's dark top line, then its grey, to the window's last row.
    skip(std::size_t(3 * ratio), zoomBar);
    if (run(zoomBar) < (kZoomBarPoints - 4) * ratio || y != n)
        return -1;
    return rows;
}

std::string describe(Screen::Box const& box) {
    std::ostringstream text;
    text << box.width << " x " << box.height << " at " << box.x << ", " << box.y;
    return text.str();
}

class VeltranoMarkerRailRoomRoadTest : public ProgramScreen::RoadTest,
                                       public ::testing::WithParamInterface<RailCase> {
protected:
    void TearDown() override {
        if (m_resized)
            m_keys.resizeScreen(1920, 1080);
    }

    // Whether the window, in the state asked, lies on the screen from its title bar to its bottom
    // border with every clip row of the sample and the timeline's bars whole; fails the test saying
    // what the screen shows where it does not.
    void expectWholeWindowOnScreen(Screen& screen, Window window, bool maximised, char const* state) {
        double const ratio = GetParam().ratio;
        bool const placed = waitFor(
            [&] {
                return m_keys.isMaximised(window) == maximised &&
                       screen.workArea().contains(screen.frame(window));
            },
            std::chrono::seconds(30));
        EXPECT_TRUE(placed) << "the " << state << " window's frame is " << describe(screen.frame(window))
                            << ", the screen " << describe(screen.workArea())
                            << (m_keys.isMaximised(window) ? " (maximised)" : " (not maximised)");
        std::optional<int> const rows = ProgramScreen::settledCount(
            [&] { return rowsAboveWholeBars(screen, window, ratio); },
            [](int shown) { return shown == kSampleClipRows; }, std::chrono::seconds(30));
        if (rows)
            return;
        int top = 0;
        std::optional<std::vector<Rgb>> const pixels = screenColumn(screen, window, ratio, &top);
        int x = 0, y = 0;
        screen.toScreen(window, int(std::lround(kColumnPoints * ratio)), 0, &x, &y);
        ADD_FAILURE() << "the " << state << " window shows " << (pixels ? clipRows(*pixels) : -1) << " of "
                      << kSampleClipRows << " clip rows on the screen"
                      << (rowsAboveWholeBars(screen, window, ratio) < 0
                              ? ", without the timeline's scroll bar and zoom bar whole beneath them"
                              : "")
                      << "; the screen's "
                      << screen.describeColumn(
                             screen.root(), x, top,
                             std::min(y + screen.height(window), screen.height(screen.root())));
    }

    KryCaptureTest::XTestClient m_keys;
    bool m_resized = false;
};

TEST_P(VeltranoMarkerRailRoomRoadTest, TheWholeWindowShowsAndTheRailHidesNoClipRowThatShowedWhole) {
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
    expectWholeWindowOnScreen(screen, window, true, "maximised");
    screen.unmaximise(window);
    expectWholeWindowOnScreen(screen, window, false, "restored");

    ASSERT_TRUE(waitFor([&] { return m_keys.activate(window) && screen.hasFocus(window); },
                        std::chrono::seconds(20)));
    auto const rowsShown = [&] {
        std::optional<std::vector<Rgb>> const pixels = screenColumn(screen, window, c.ratio);
        return pixels ? clipRows(*pixels) : -1;
    };
    std::optional<int> const before = ProgramScreen::settledCount(
        rowsShown, [](int rows) { return rows > 0; }, std::chrono::seconds(30));
    ASSERT_TRUE(before) << "no clip row shows";

    press(m_keys, {"Control_L", "m"}); // Edit > Add Marker
    press(m_keys, {"Return"});         // its title as it comes
    int const needed = c.rowsScroll ? 1 : *before;
    std::optional<int> const after = ProgramScreen::settledCount(
        rowsShown, [&](int rows) { return rows >= needed; }, std::chrono::seconds(20));
    EXPECT_TRUE(after) << "with the rail open " << rowsShown() << " clip rows show whole, " << *before
                       << " before";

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

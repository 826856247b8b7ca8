// A user's roads through the real program's canvas zoom, the sample package open under a private X
// server with a window manager, keys through XTest. The zoom keys held with Shift: View > Zoom In
// Canvas (Ctrl+Shift+=) enlarges the colour bars past the preview's edges, and View > Fit Canvas in
// Preview (Ctrl+Shift+0) brings the whole canvas back into the preview: narrower again, and as tall
// for its width as the canvas is, nothing cut off. The panels below the preview: View > Markers and
// View > Caption Editor make the preview lower, and the canvas fitted before is fitted into it,
// nothing cut off. A smaller window, a dragged divider and the Properties panel refit the fitted
// canvas too, until the user zooms.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace CanvasZoomKeysRoad {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// What the canvas shows in the window: the colour bars' width along a row and their height down the
// green bar (while the whole canvas shows), and the green bar's width, which shows at
// every zoom.
struct Shown {
    int width = 0;
    int height = 0;
    int green = 0;
};

bool isGreen(ProgramScreen::Rgb const& c) {
    return c.green > 215 && c.red < 40 && c.blue < 40;
}

// The longest run of the green bar's pixels along the row.
int greenRun(std::vector<ProgramScreen::Rgb> const& pixels) {
    int longest = 0;
    int run = 0;
    for (ProgramScreen::Rgb const& c : pixels) {
        run = isGreen(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The colour bars along a row between two columns (the preview's edges): where they start and end,
// and the widths of the white bar at their left, the green one and the black one at their right,
// which are one width while the whole canvas shows.
struct Bars {
    int left = -1;
    int right = -1;
    int white = 0;
    int green = 0;
    int black = 0;
};

Bars barsBetween(std::vector<ProgramScreen::Rgb> const& pixels, int from, int to) {
    Bars bars;
    to = std::min(to, static_cast<int>(pixels.size()));
    for (int x = from; x < to; ++x) {
        if (ProgramScreen::isColourBar(pixels[x])) {
            bars.left = bars.left < 0 ? x : bars.left;
            bars.right = x;
        }
    }
    if (bars.left < 0)
        return bars;
    while (bars.left + bars.white <= bars.right && ProgramScreen::isWhite(pixels[bars.left + bars.white]))
        ++bars.white;
    while (bars.right - bars.black >= bars.left && ProgramScreen::isBlack(pixels[bars.right - bars.black]))
        ++bars.black;
    bars.green =
        greenRun(std::vector<ProgramScreen::Rgb>(pixels.begin() + bars.left, pixels.begin() + bars.right));
    return bars;
}

// All eight bars show, with the preview's grey on either side: nothing of the canvas is cut off.
bool allBarsShow(Bars const& bars, int from, int to) {
    return bars.green > 20 && bars.left > from && bars.right < to - 1 &&
           std::abs(bars.white - bars.green) <= 4 && std::abs(bars.black - bars.green) <= 4;
}

// The sample's canvas is 1280 x 720.
constexpr double kAspect = 720.0 / 1280.0;

class VeltranoCanvasZoomKeysRoadTest : public ProgramScreen::RoadTest {
protected:
    void open() {
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        ASSERT_TRUE(m_screen.connected());
        m_window = startEditor(m_veltrano, m_screen, m_scratch.path() / "sample" / "sample.vlproj", "sample");
        ASSERT_NE(m_window, 0u) << "the project window did not show";
        m_row = m_screen.height(m_window) / 4;
        ASSERT_TRUE(waitFor([&] { return (m_start = shown()).width > 0 && m_start.green > 0; },
                            std::chrono::seconds(60)))
            << "the colour bars did not show";
        ASSERT_TRUE(m_keys.connected());
        ASSERT_TRUE(waitFor([&] { return m_keys.activate(m_window) && m_screen.hasFocus(m_window); },
                            std::chrono::seconds(20)));
    }

    Shown shown() {
        Shown s;
        s.green = greenRun(m_screen.row(m_window, m_row));
        int left = 0, right = 0;
        if (!ProgramScreen::findColourBars(m_screen, m_window, m_row, left, right))
            return s;
        s.width = right - left + 1;
        // Down the middle of the green bar, the fourth of eight: nothing else in the window is green.
        s.height = m_screen.countInColumn(m_window, left + s.width * 7 / 16, 0, m_screen.height(m_window),
                                          [](int r, int g, int b) {
                                              return isGreen({r, g, b});
                                          });
        return s;
    }

    // The whole canvas shows: the bars as tall for their width as the canvas is.
    static bool whole(Shown const& s) {
        return s.width > 0 && std::abs(double(s.height) - kAspect * s.width) < 0.03 * s.height + 3;
    }

    Screen m_screen;
    KryCaptureTest::TestProcess m_veltrano;
    KryCaptureTest::XTestClient m_keys;
    Window m_window = 0;
    int m_row = 0;
    Shown m_start;
};

TEST_F(VeltranoCanvasZoomKeysRoadTest, ZoomInAndFitCanvasWorkFromTheirShiftedKeys) {
    open();
    if (HasFatalFailure())
        return;
    press(m_keys, {"Control_L", "Shift_L", "equal"}); // View > Zoom In Canvas
    press(m_keys, {"Control_L", "Shift_L", "equal"});
    Shown zoomed;
    EXPECT_TRUE(
        waitFor([&] { return (zoomed = shown()).green > m_start.green * 1.1; }, std::chrono::seconds(10)))
        << "Zoom In Canvas left the green bar " << zoomed.green << " wide, " << m_start.green << " before";

    press(m_keys, {"Control_L", "Shift_L", "0"}); // View > Fit Canvas in Preview
    Shown fitted;
    EXPECT_TRUE(waitFor(
        [&] {
            fitted = shown();
            return fitted.green < zoomed.green * 0.95 && whole(fitted);
        },
        std::chrono::seconds(10)))
        << "after Fit Canvas in Preview the bars are " << fitted.width << " x " << fitted.height
        << ", the green bar " << fitted.green << " wide, " << zoomed.green << " before; the canvas's shape "
        << kAspect;

    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

TEST_F(VeltranoCanvasZoomKeysRoadTest, TheCanvasShownWholeIsFittedIntoThePreviewThePanelsBelowMakeLower) {
    open();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(whole(m_start)) << "the canvas does not open whole: " << m_start.width << " x "
                                << m_start.height;
    ASSERT_TRUE(ProgramScreen::openMenu(m_keys, m_screen, {"Alt_L", "v"})) << "the View menu did not show";
    press(m_keys, {"m"}); // Markers
    ASSERT_TRUE(waitFor([&] { return m_screen.menusShown() == 0; }, std::chrono::seconds(10)));
    ASSERT_TRUE(ProgramScreen::openMenu(m_keys, m_screen, {"Alt_L", "v"})) << "the View menu did not show";
    press(m_keys, {"e"}); // Caption Editor
    Shown fitted;
    EXPECT_TRUE(waitFor(
        [&] {
            fitted = shown();
            return fitted.width < m_start.width && whole(fitted);
        },
        std::chrono::seconds(20)))
        << "with the marker rail and the caption strip open the bars are " << fitted.width << " x "
        << fitted.height << ", " << m_start.width << " wide before; the canvas's shape " << kAspect;
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

// The fitted canvas is fitted again whenever its area changes, until the user zooms: the window
// made smaller, the divider above the timeline dragged up and the Properties panel opened each leave
// the whole canvas in sight; zoomed in, the canvas keeps its zoom when the panel closes.
TEST_F(VeltranoCanvasZoomKeysRoadTest, TheFittedCanvasIsFittedAgainWhenItsAreaChangesUntilTheUserZooms) {
    open();
    if (HasFatalFailure())
        return;
    int const width = 1100;
    int const height = 650;
    ASSERT_TRUE(m_screen.resize(m_window, width, height)) << "the window manager did not resize the window";
    int const binRight = 328;
    int const row = height / 4;
    auto const bars = [&](int to) { return barsBetween(m_screen.row(m_window, row), binRight, to); };
    auto const wholeUntil = [&](int to, Bars& seen) {
        return waitFor(
            [&] {
                seen = bars(to);
                return allBarsShow(seen, binRight, to);
            },
            std::chrono::seconds(20));
    };
    auto const describe = [](Bars const& b) {
        return "bars from " + std::to_string(b.left) + " to " + std::to_string(b.right) + ", white " +
               std::to_string(b.white) + ", green " + std::to_string(b.green) + ", black " +
               std::to_string(b.black);
    };
    Bars smaller;
    EXPECT_TRUE(wholeUntil(width, smaller)) << "in the smaller window: " << describe(smaller);

    // The divider between the canvas's pane and the timeline's, dragged 120 points up (as far as the
    // canvas's pane allows). It lies under the toolbar's light band: going up the window's left edge
    // from the status bar, past the timeline's scroll bar, come the track headers' and the ruler's
    // dark rows, the divider, then the band.
    auto const light = [&](int at) { return m_screen.row(m_window, at)[5].red >= 100; };
    int bandBottom = height - 33;
    while (bandBottom > 0 && light(bandBottom))
        --bandBottom;
    while (bandBottom > 0 && !light(bandBottom))
        --bandBottom;
    int x = 0;
    int y = 0;
    m_screen.toScreen(m_window, width / 2, bandBottom + 3, &x, &y);
    m_keys.moveTo(x, y);
    m_keys.sync();
    m_keys.buttonDown(1);
    for (int step = 1; step <= 10; ++step) {
        m_keys.moveTo(x, y - 12 * step);
        m_keys.sync();
    }
    m_keys.buttonUp(1);
    m_keys.sync();
    Bars lower;
    EXPECT_TRUE(waitFor(
        [&] {
            lower = bars(width);
            return allBarsShow(lower, binRight, width) && lower.green < smaller.green;
        },
        std::chrono::seconds(20)))
        << "after the divider's drag: " << describe(lower) << "; " << describe(smaller) << " before";

    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(m_keys, m_screen, m_window, width, height));
    int const panelLeft = width - 307;
    Bars beside;
    EXPECT_TRUE(wholeUntil(panelLeft, beside)) << "beside the Properties panel: " << describe(beside);

    press(m_keys, {"Control_L", "Shift_L", "equal"}); // View > Zoom In Canvas
    Bars zoomed;
    ASSERT_TRUE(
        waitFor([&] { return (zoomed = bars(panelLeft)).green > beside.green; }, std::chrono::seconds(10)))
        << describe(zoomed);
    press(m_keys, {"Control_L", "Alt_L", "i"}); // View > Properties, closing the panel
    ASSERT_TRUE(waitFor(
        [&] {
            return m_screen.countInColumn(m_window, width - 150, 100, height - 300, [](int r, int g, int b) {
                return r == 31 && g == 31 && b == 31;
            }) == 0;
        },
        std::chrono::seconds(20)))
        << "the Properties panel did not close";
    std::optional<int> const kept = ProgramScreen::settledCount(
        [&] { return bars(width).green; }, [](int green) { return green > 0; }, std::chrono::seconds(10));
    ASSERT_TRUE(kept.has_value());
    EXPECT_NEAR(*kept, zoomed.green, 2) << "the zoom the user chose did not stay";

    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

// A zoom the user chose stays when View > Markers makes the preview lower, as it stays when the window
// is resized: zoomed out a step, the canvas keeps its size though the lower preview now cuts it off.
TEST_F(VeltranoCanvasZoomKeysRoadTest, AZoomTheUserChoseStaysWhenTheMarkerRailOpens) {
    open();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(m_screen.resize(m_window, 1100, 650)) << "the window manager did not resize the window";
    m_row = m_screen.height(m_window) / 4;
    // Fitted into the smaller preview, whole: on a busy machine the canvas may still stand at its
    // earlier size, cut off, for a while after the window manager has resized the window.
    std::optional<int> const fitted = ProgramScreen::settledCount(
        [&] { return shown().green; }, [&](int green) { return green > 0 && whole(shown()); },
        std::chrono::seconds(20));
    ASSERT_TRUE(fitted.has_value()) << "the colour bars did not settle whole in the smaller window";
    press(m_keys, {"Control_L", "Shift_L", "minus"}); // View > Zoom Out Canvas
    Shown chosen;
    ASSERT_TRUE(waitFor([&] { return (chosen = shown()).green > 0 && chosen.green < *fitted * 0.95; },
                        std::chrono::seconds(10)))
        << "Zoom Out Canvas left the green bar " << chosen.green << " wide, " << *fitted << " before";
    std::optional<int> const before = ProgramScreen::settledCount(
        [&] { return shown().height; }, [](int height) { return height > 0; }, std::chrono::seconds(10));
    ASSERT_TRUE(before.has_value());

    ASSERT_TRUE(ProgramScreen::openMenu(m_keys, m_screen, {"Alt_L", "v"})) << "the View menu did not show";
    press(m_keys, {"m"}); // Markers
    // The rail takes the preview's bottom: the canvas is cut off, or, were it fitted again, smaller.
    ASSERT_TRUE(waitFor([&] { return std::abs(shown().height - *before) > 3; }, std::chrono::seconds(20)))
        << "the canvas did not change with the marker rail open: " << *before << " high";
    std::optional<int> const kept = ProgramScreen::settledCount(
        [&] { return shown().green; }, [](int green) { return green > 0; }, std::chrono::seconds(10));
    ASSERT_TRUE(kept.has_value());
    EXPECT_NEAR(*kept, chosen.green, 2) << "the zoom the user chose did not stay";

    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

} // namespace CanvasZoomKeysRoad

// A user's road through the real program's canvas zoom keys, the ones held with Shift: the sample
// package open under a private X server with a window manager, View > Zoom In Canvas (Ctrl+Shift+=,
// through XTest) enlarges the colour bars past the preview's edges, and View > Fit Canvas in Preview
// (Ctrl+Shift+0) brings the whole canvas back into the preview: narrower again, and as tall for its
// width as the canvas is, nothing cut off.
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

using VeltranoCanvasZoomKeysRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoCanvasZoomKeysRoadTest, ZoomInAndFitCanvasWorkFromTheirShiftedKeys) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";

    int const row = screen.height(window) / 4;
    auto const shown = [&] {
        Shown s;
        s.green = greenRun(screen.row(window, row));
        int left = 0, right = 0;
        if (!ProgramScreen::findColourBars(screen, window, row, left, right))
            return s;
        s.width = right - left + 1;
        // Down the middle of the green bar, the fourth of eight: nothing else in the window is green.
        s.height = screen.countInColumn(window, left + s.width * 7 / 16, 0, screen.height(window),
                                        [](int r, int g, int b) {
                                            return isGreen({r, g, b});
                                        });
        return s;
    };
    Shown start;
    ASSERT_TRUE(
        waitFor([&] { return (start = shown()).width > 0 && start.green > 0; }, std::chrono::seconds(60)))
        << "the colour bars did not show";
    // The sample's canvas is 1280 x 720.
    double const aspect = 720.0 / 1280.0;

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));
    press(keys, {"Control_L", "Shift_L", "equal"}); // View > Zoom In Canvas
    press(keys, {"Control_L", "Shift_L", "equal"});
    Shown zoomed;
    EXPECT_TRUE(
        waitFor([&] { return (zoomed = shown()).green > start.green * 1.1; }, std::chrono::seconds(10)))
        << "Zoom In Canvas left the green bar " << zoomed.green << " wide, " << start.green << " before";

    press(keys, {"Control_L", "Shift_L", "0"}); // View > Fit Canvas in Preview
    Shown fitted;
    EXPECT_TRUE(waitFor(
        [&] {
            fitted = shown();
            return fitted.width > 0 && fitted.green < zoomed.green * 0.95 &&
                   std::abs(double(fitted.height) - aspect * fitted.width) < 0.03 * fitted.height + 3;
        },
        std::chrono::seconds(10)))
        << "after Fit Canvas in Preview the bars are " << fitted.width << " x " << fitted.height
        << ", the green bar " << fitted.green << " wide, " << zoomed.green << " before; the canvas's shape "
        << aspect;

    EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, window, veltrano)) << "the program did not quit";
}

} // namespace CanvasZoomKeysRoad

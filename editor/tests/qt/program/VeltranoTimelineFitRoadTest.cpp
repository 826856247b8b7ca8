// A user's road through the real program's timeline zoom: the sample package open under a private X
// server with a window manager, View > Properties opens the properties column, which ends above the
// toolbar and leaves the timeline whole, and View > Zoom Timeline to Fit (Ctrl+0, through XTest) fits
// the project's length into the whole timeline: the clips run on below the column, ending short of
// the window's right edge by the timeline's spare room.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace TimelineFitRoad {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// The properties column's width, at the window's right edge.
constexpr int kPropertiesWidth = 307;

using VeltranoTimelineFitRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoTimelineFitRoadTest, ZoomToFitFitsTheProjectIntoTheTimelineBelowTheOpenPropertiesColumn) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    int const row = ProgramScreen::waitForPictureClip(screen, window, 45, std::chrono::seconds(60));
    ASSERT_GT(row, 0) << "the clips did not show";

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    int const width = int(screen.row(window, 0).size());
    int const height = screen.height(window);
    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(keys, screen, window, width, height))
        << "the properties column did not open";
    int const columnLeft = width - kPropertiesWidth;

    press(keys, {"Control_L", "0"}); // View > Zoom Timeline to Fit
    // Where the picture clip ends once the timeline has settled: below the column, in sight, short of
    // the window's right edge by most of the room a fit leaves spare.
    std::optional<int> const end = ProgramScreen::settledCount(
        [&] {
            return ProgramScreen::clipEndOnRow(screen, window, ProgramScreen::lowestClipRow(screen, window));
        },
        [&](int at) { return at > columnLeft && at < width - 50; }, std::chrono::seconds(20));
    EXPECT_TRUE(end.has_value()) << "after Zoom to Fit the clip ends at x = "
                                 << ProgramScreen::clipEndOnRow(screen, window,
                                                                ProgramScreen::lowestClipRow(screen, window))
                                 << ", the properties column starts at " << columnLeft << " of " << width;

    EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, window, veltrano)) << "the program did not quit";
}

} // namespace TimelineFitRoad

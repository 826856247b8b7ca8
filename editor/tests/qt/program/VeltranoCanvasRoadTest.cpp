// A user's road on the real program's canvas: the sample package open under a private X server with a
// window manager, the picture at the canvas's centre dragged 100 pixels to the right with the mouse
// (through XTest, as from a mouse) and the drag taken back with Edit > Undo, each checked on the
// screen: the canvas's left strip shows the background while the picture is moved and the colour
// bars' white again after the undo. Clicks on the ruler show the frames at the playhead, and do so
// again after the window was minimised and restored.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::isBlack;
using ProgramScreen::isWhite;
using ProgramScreen::Rgb;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

class VeltranoCanvasRoadTest : public ProgramScreen::RoadTest {
protected:
    static void press(KryCaptureTest::XTestClient& keys, std::vector<std::string> const& chord) {
        for (std::string const& key : chord)
            keys.keyDown(key);
        for (auto key = chord.rbegin(); key != chord.rend(); ++key)
            keys.keyUp(*key);
        keys.sync();
    }
};

TEST_F(VeltranoCanvasRoadTest, DraggingThePictureMovesItAndUndoBringsItBack) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));

    // The canvas's row 100: the colour bars from the white first bar on the left to the black last one.
    int constexpr kRow = 100;
    int left = -1;
    int right = -1;
    auto const findCanvas = [&] {
        return ProgramScreen::findColourBars(screen, window, kRow, left, right) &&
               isWhite(screen.row(window, kRow)[left + 2]);
    };
    ASSERT_TRUE(waitFor(findCanvas, std::chrono::seconds(60))) << "the colour bars did not show";
    int const width = right - left + 1;
    // A column well inside the first (white) bar, which the drag clears.
    int const probe = left + width / 32;
    auto const probeIs = [&](bool (*test)(Rgb const&)) {
        auto const pixels = screen.row(window, kRow);
        return probe < static_cast<int>(pixels.size()) && test(pixels[probe]);
    };
    ASSERT_TRUE(probeIs(isWhite));

    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);
    int x = 0;
    int y = 0;
    screen.toScreen(window, left + width / 2, kRow + 40, &x, &y);
    mouse.moveTo(x, y);
    mouse.sync();
    mouse.buttonDown(1);
    for (int step = 10; step <= 100; step += 10) {
        mouse.moveTo(x + step, y);
        mouse.sync();
    }
    mouse.buttonUp(1);
    mouse.sync();
    EXPECT_TRUE(waitFor([&] { return probeIs(isBlack); }, std::chrono::seconds(10)))
        << "the picture did not move away from the canvas's left strip";

    press(mouse, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return probeIs(isWhite); }, std::chrono::seconds(10)))
        << "the picture did not come back with Edit > Undo";

    press(mouse, {"Control_L", "q"});
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        << "the program did not end after File > Quit";
}

// A minimised window, restored, shows the frames at the playhead as before: a recording minimises the
// project windows and restores them when it lands.
TEST_F(VeltranoCanvasRoadTest, RulerClicksShowTheFramesAtThePlayheadAfterTheWindowIsMinimisedAndRestored) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    int constexpr kRow = 100;
    int left = -1;
    int right = -1;
    ASSERT_TRUE(waitFor([&] { return ProgramScreen::findColourBars(screen, window, kRow, left, right); },
                        std::chrono::seconds(60)))
        << "the colour bars did not show";
    auto const shown = [&] { return ProgramScreen::sampleBarsProbe(screen, window, kRow, left, right); };
    auto const shows = [&](Rgb const& colour) {
        return waitFor([&] { return ProgramScreen::nearColour(shown(), colour); }, std::chrono::seconds(10));
    };
    ASSERT_GT(ProgramScreen::waitForPictureClip(screen, window, 45, std::chrono::seconds(60)), 0)
        << "the clips did not show";
    ProgramScreen::Ruler const ruler = ProgramScreen::findRuler(screen, window, 3.0);
    ASSERT_GT(ruler.row, 0) << "no ruler above the tracks";
    ASSERT_GT(ruler.end - ruler.start, 300) << "the clip is " << ruler.end - ruler.start << " pixels long";
    Rgb const white{255, 255, 255};
    Rgb const yellow{255, 255, 0};
    Rgb const cyan{0, 255, 255};
    ASSERT_TRUE(shows(white));

    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    auto const describe = [&] {
        Rgb const c = shown();
        return std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue);
    };
    ProgramScreen::clickRuler(mouse, screen, window, ruler, 1.0);
    ASSERT_TRUE(shows(yellow)) << "a ruler click at 1 s shows " << describe();
    ProgramScreen::clickRuler(mouse, screen, window, ruler, 2.5);
    ASSERT_TRUE(shows(cyan)) << "a ruler click at 2.5 s shows " << describe();

    ASSERT_TRUE(screen.minimise(window)) << "the window did not minimise";
    ASSERT_TRUE(mouse.activate(window));
    ASSERT_TRUE(waitFor([&] { return screen.viewable(window); }, std::chrono::seconds(10)));
    EXPECT_TRUE(shows(cyan)) << "the restored window shows " << describe();
    ProgramScreen::clickRuler(mouse, screen, window, ruler, 1.0);
    EXPECT_TRUE(shows(yellow)) << "after the restore a ruler click at 1 s shows " << describe();
    ProgramScreen::clickRuler(mouse, screen, window, ruler, 0.2);
    EXPECT_TRUE(shows(white)) << "after the restore a ruler click at 0.2 s shows " << describe();

    EXPECT_TRUE(ProgramScreen::quitWithKeys(mouse, window, veltrano)) << "the program did not end";
}

} // namespace

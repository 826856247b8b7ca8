// What the real program's buttons say when the pointer rests on them, under a private X server with a
// window manager: the project window's record button, beside the canvas's transport, says that it
// opens the recorder window.
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QImage>
#include <X11/Xlib.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// The record button's red dot.
bool isRecordRed(ProgramScreen::Rgb const& c) {
    return c.red > 170 && c.green < 70 && c.blue < 70;
}

using VeltranoToolTipRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoToolTipRoadTest, TheRecordButtonSaysItOpensTheRecorderWindow) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    ASSERT_TRUE(
        waitFor([&] { return input.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));

    // The red dot in the toolbar's left part, below the canvas and above the timeline.
    int dotX = -1;
    int dotY = -1;
    int const h = screen.height(window);
    for (int y = h / 3; y < h - 150 && dotX < 0; ++y) {
        auto const row = screen.row(window, y);
        for (int x = 60; x < 250 && x < int(row.size()); ++x)
            if (isRecordRed(row[std::size_t(x)])) {
                dotX = x + 2;
                dotY = y + 4;
                break;
            }
    }
    ASSERT_GT(dotX, 0) << "no record button";
    std::unique_ptr<Display, int (*)(Display*)> display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    int x = 0;
    int y = 0;
    screen.toScreen(window, dotX, dotY, &x, &y);
    // A tool tip shows just below the pointer.
    auto const saysOpenRecorder = [&] {
        QImage const below = ProgramText::grabScreen(display.get()).copy(x - 40, y + 4, 360, 60);
        return ProgramText::showsText(below, "Open recorder window");
    };
    ASSERT_FALSE(saysOpenRecorder()) << "the words show before the pointer rests on the button";
    input.moveTo(x - 5, y);
    input.sync();
    input.moveTo(x, y);
    input.sync();

    EXPECT_TRUE(waitFor(saysOpenRecorder, std::chrono::seconds(10))) << "the record button shows no tool tip";
    ASSERT_TRUE(ProgramScreen::quitWithKeys(input, window, veltrano)) << "the program did not quit";
}

} // namespace

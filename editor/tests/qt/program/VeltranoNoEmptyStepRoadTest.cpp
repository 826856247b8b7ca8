// A user's road through the real program: in the sample, open under a private X server with a window
// manager and a private session bus, Edit > Add Marker makes a step a script's undo names "Undo Add
// Marker" and takes back, so that Redo is on. Gestures that change nothing follow (a drag of the picture
// on the canvas that comes back to where it began, a click on a clip, a click on another, a drag that
// comes back to where it began, a click on a track's header); after each
// the Edit menu's Undo stays off and its Redo on, and a script's undo finds nothing to undo. The redo
// at the end is "Redo Add Marker".
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

class VeltranoNoEmptyStepRoadTest : public ProgramScreen::HistoryRoadTest {
protected:
    // The project's markers, as gdbus prints them.
    std::string markers() {
        std::string output;
        KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.veltrano.Veltrano",
                                    "--object-path", "/org/veltrano/Veltrano/project/1", "--method",
                                    "org.freedesktop.DBus.Properties.Get", "org.veltrano.Veltrano.Project",
                                    "markers"},
                                   {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        return output;
    }

    // Whether the Edit menu, open under its title at the window's top left corner (x, y), shows its
    // first two items, Undo and Redo, enabled: each item's text dark on the menu's light ground, or
    // grey when it is off.
    struct UndoItems {
        // The menu's light ground is drawn: until then the rows show the dark window under the menu.
        bool painted = false;
        bool undo = false;
        bool redo = false;
    };
    UndoItems editMenuItems(int x, int y) {
        std::unique_ptr<Display, int (*)(Display*)> const display(
            XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
        if (!display)
            return {};
        // The items' texts, left of their shortcuts: Undo's in the first 18 rows below the menu's top,
        // Redo's in the next.
        QImage const items = ProgramText::grabScreen(display.get()).copy(x + 45, y + 20, 200, 40);
        auto const dark = [&](int from, int to) {
            for (int row = from; row < to; ++row)
                for (int column = 0; column < items.width(); ++column)
                    if (qGray(items.pixel(column, row)) < 100)
                        return true;
            return false;
        };
        int light = 0;
        for (int row = 0; row < items.height(); ++row)
            for (int column = 0; column < items.width(); ++column)
                light += qGray(items.pixel(column, row)) > 180 ? 1 : 0;
        return {light * 2 > items.width() * items.height(), dark(0, 18), dark(22, 40)};
    }
};

TEST_F(VeltranoNoEmptyStepRoadTest, GesturesThatChangeNothingLeaveNoStepAndKeepRedo) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
    environment.emplace_back("XDG_RUNTIME_DIR", (m_scratch.path() / "run").string());
    environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    KryCaptureTest::TestProcess veltrano;
    Window const window = ProgramScreen::startProgram(
        veltrano, screen, {(m_scratch.path() / "sample" / "sample.vlproj").string()}, environment, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    ASSERT_TRUE(waitFor([&] { return call("undo").find("nothing to undo") != std::string::npos; },
                        std::chrono::seconds(60)))
        << "the opened sample answers a script's undo with " << call("undo");

    // The canvas's row 100: the colour bars, whose middle the canvas's drag takes.
    int constexpr kCanvasRow = 100;
    int barsLeft = -1;
    int barsRight = -1;
    ASSERT_TRUE(waitFor(
        [&] { return ProgramScreen::findColourBars(screen, window, kCanvasRow, barsLeft, barsRight); },
        std::chrono::seconds(60)))
        << "the colour bars did not show";

    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    input.activate(window);
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)));
    std::string const none = markers();
    press(input, {"Control_L", "m"}); // Edit > Add Marker
    ASSERT_TRUE(waitFor([&] { return markers() != none; }, std::chrono::seconds(10))) << "no marker came";
    EXPECT_EQ(call("undo"), "('Undo Add Marker',)");

    int wx = 0, wy = 0, ww = 0, wh = 0;
    input.windowBounds(window, &wx, &wy, &ww, &wh);
    int const lowest = ProgramScreen::lowestClipRow(screen, window);
    ASSERT_GT(lowest, 0);
    int const h = screen.height(window);
    // The first clip box above the lowest one's, in the same column.
    int upper = -1;
    for (int y = lowest - 12; y > h - 243 && upper < 0; --y)
        if (screen.countInColumn(window, 45, y, y + 1, ProgramScreen::isClipBoxBottom) > 0)
            upper = y - 8;
    ASSERT_GT(upper, 0);

    auto const click = [&](int x, int y) {
        input.moveTo(wx + x, wy + y);
        input.sync();
        input.buttonDown(1);
        input.sync();
        input.buttonUp(1);
        input.sync();
    };
    struct Gesture {
        char const* what;
        std::function<void()> act;
    };
    // Pressed at (x, y), taken 150 pixels to the right in steps and back the same way, released where
    // it was pressed.
    auto const dragAndBack = [&](int x, int y) {
        input.moveTo(wx + x, wy + y);
        input.sync();
        input.buttonDown(1);
        input.sync();
        for (int step = 1; step <= 10; ++step) {
            input.moveTo(wx + x + step * 15, wy + y);
            input.sync();
        }
        for (int step = 9; step >= 0; --step) {
            input.moveTo(wx + x + step * 15, wy + y);
            input.sync();
        }
        input.buttonUp(1);
        input.sync();
    };
    std::vector<Gesture> const gestures = {
        {"a drag of the canvas's picture that comes back to where it began",
         [&] { dragAndBack((barsLeft + barsRight) / 2, kCanvasRow + 40); }},
        {"a click on a clip", [&] { click(45, lowest); }},
        {"a click on another clip", [&] { click(45, upper); }},
        {"a drag of a clip that comes back to where it began", [&] { dragAndBack(45, upper); }},
        {"a click on a track's header", [&] { click(12, lowest); }},
    };
    for (Gesture const& gesture : gestures) {
        gesture.act();
        // The gesture's events are taken once a key that follows them is.
        press(input, {"Shift_L"});
        std::string const undone = call("undo");
        EXPECT_NE(undone.find("nothing to undo"), std::string::npos)
            << gesture.what << " left a step: a script's undo answered " << undone;
        // A click on the menu's title opens it with no item highlighted, every item's text dark or
        // grey on the menu's light ground.
        input.moveTo(wx + 55, wy + 10);
        input.click(1);
        input.sync();
        ASSERT_TRUE(waitFor([&] { return screen.menusShown() >= 1; }, std::chrono::seconds(10)))
            << gesture.what;
        UndoItems shown;
        EXPECT_TRUE(waitFor(
            [&] {
                shown = editMenuItems(wx, wy);
                return shown.painted && shown.redo;
            },
            std::chrono::seconds(5)))
            << "Edit > Redo is off after " << gesture.what
            << (shown.painted ? "" : " (the menu never showed)");
        EXPECT_FALSE(shown.undo) << "Edit > Undo is on after " << gesture.what;
        press(input, {"Escape"});
    }
    EXPECT_EQ(call("redo"), "('Redo Add Marker',)");
}

} // namespace

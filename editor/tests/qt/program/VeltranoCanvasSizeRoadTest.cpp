// A user's road through the canvas of the real program: the sample package open under a private X
// server with a window manager; a click on the picture selects it and its outline shows (the dark
// border beside its left edge); a right-click beside the canvas opens the canvas's menu, whose
// "Canvas Size..." opens the canvas-size panel; a width typed there and Return apply it; Ctrl+S
// saves, and the saved document holds the new width. All input through XTest, as from a user.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::isBlack;
using ProgramScreen::Rgb;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

class VeltranoCanvasSizeRoadTest : public ProgramScreen::RoadTest {
protected:
    static void press(KryCaptureTest::XTestClient& keys, std::vector<std::string> const& chord) {
        for (std::string const& key : chord)
            keys.keyDown(key);
        for (auto key = chord.rbegin(); key != chord.rend(); ++key)
            keys.keyUp(*key);
        keys.sync();
    }
    static void click(KryCaptureTest::XTestClient& mouse, int x, int y, int button) {
        mouse.moveTo(x, y);
        mouse.sync();
        mouse.buttonDown(button);
        mouse.buttonUp(button);
        mouse.sync();
    }
};

TEST_F(VeltranoCanvasSizeRoadTest, SelectAClipThenSizeTheCanvasThroughThePanelAndSave) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    std::string const before = readFile(package / "project.xml");
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";

    // The canvas's row 100: the colour bars between the preview's grey background on both sides.
    int constexpr kRow = 100;
    int left = -1;
    int right = -1;
    auto const findCanvas = [&] { return ProgramScreen::findColourBars(screen, window, kRow, left, right); };
    ASSERT_TRUE(waitFor(findCanvas, std::chrono::seconds(60))) << "the colour bars did not show";
    // The unselected picture's edge: the outline's dark border lies on both sides of it.
    auto const darkBesideLeftEdge = [&, edge = left] {
        auto const row = screen.row(window, kRow);
        for (int x = std::max(0, edge - 2); x <= edge + 2 && x < int(row.size()); ++x)
            if (isBlack(row[x]))
                return true;
        return false;
    };
    ASSERT_FALSE(darkBesideLeftEdge());

    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);
    int x = 0;
    int y = 0;
    // A click on the picture selects it: its outline's dark border lies along its left edge.
    screen.toScreen(window, (left + right) / 2, kRow + 40, &x, &y);
    click(mouse, x, y, 1);
    EXPECT_TRUE(waitFor(darkBesideLeftEdge, std::chrono::seconds(10))) << "no outline showed";

    // A right-click beside the canvas: the canvas's menu; its second item opens the panel.
    // The menu over the background beside the canvas. A busy editor may lose the click it gets while
    // still drawing: it is clicked again every two seconds until the menu shows.
    screen.toScreen(window, right + 4, kRow, &x, &y);
    Rgb const background = screen.row(window, kRow + 12)[right + 12];
    ASSERT_TRUE(ProgramScreen::repeatUntil([&] { click(mouse, x, y, 3); },
                                           [&] {
                                               Rgb const now = screen.row(window, kRow + 12)[right + 12];
                                               return now.red != background.red ||
                                                      now.green != background.green ||
                                                      now.blue != background.blue;
                                           },
                                           std::chrono::seconds(30)))
        << "no menu opened\n"
        << screen.describeWindows();
    press(mouse, {"Down"});
    press(mouse, {"Down"});
    press(mouse, {"Return"});
    Window panel = 0;
    ASSERT_TRUE(
        waitFor([&] { return (panel = screen.findWindow("Canvas Size")) != 0; }, std::chrono::seconds(10)))
        << "the canvas-size panel did not show";
    // Its first field is the width, typed once the panel has the keyboard.
    mouse.activate(panel);
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(panel); }, std::chrono::seconds(10)))
        << "the canvas-size panel did not take the keyboard";
    // The field's text, to see the caret come: the editor takes keys into the field only once it
    // has made the panel its focus window, which a loaded machine does well after the X server has.
    int const middle = screen.height(panel) / 2;
    auto const fieldPixels = [&] {
        std::vector<int> pixels;
        for (int row = middle - 6; row <= middle + 6; ++row)
            for (Rgb const& pixel : screen.row(panel, row))
                pixels.push_back(pixel.red << 16 | pixel.green << 8 | pixel.blue);
        return pixels;
    };
    std::vector<int> const unfocused = fieldPixels();
    screen.toScreen(panel, 30, middle, &x, &y);
    click(mouse, x, y, 1);
    ASSERT_TRUE(waitFor([&] { return fieldPixels() != unfocused; }, std::chrono::seconds(10)))
        << "no caret showed in the width field";
    press(mouse, {"Control_L", "a"});
    for (char const* key : {"1", "0", "0", "0"})
        press(mouse, {key});
    press(mouse, {"Return"});
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Canvas Size") == 0; }, std::chrono::seconds(10)))
        << "the panel did not close on Return";

    // File > Save, asked again every two seconds until the window has taken the keys.
    mouse.activate(window);
    std::regex const width(R"(value="1000(\.0*)?" name="width")");
    auto nextSave = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFor(
        [&] {
            if (std::chrono::steady_clock::now() >= nextSave) {
                press(mouse, {"Control_L", "s"});
                nextSave = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            }
            return std::regex_search(readFile(package / "project.xml"), width);
        },
        std::chrono::seconds(20)))
        << "the saved document does not hold the canvas width 1000: " << [&] {
               std::smatch found;
               std::string const text = readFile(package / "project.xml");
               std::regex const any(R"(value="[^"]*" name="width")");
               return std::regex_search(text, found, any) ? found.str() : std::string("no width");
           }();
    EXPECT_FALSE(std::regex_search(before, width));

    // File > Quit, asked again every two seconds until the program has taken the keys.
    auto nextQuit = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFor(
        [&] {
            if (std::chrono::steady_clock::now() >= nextQuit) {
                press(mouse, {"Control_L", "q"});
                nextQuit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            }
            return !veltrano.running();
        },
        std::chrono::seconds(30)))
        << "the program did not end after File > Quit";
}

} // namespace

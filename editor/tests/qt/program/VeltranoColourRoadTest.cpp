// A user's roads through the real program's colour controls, on the sample package under a private X
// server with a window manager, its picture carrying an effect with the catalogue's values:
// - colourise: View > Properties, a click on the picture's clip, a click on the red swatch of the
//   colourise panel: the canvas's green bar turns from green to the yellow of a red tint, and
//   Edit > Undo brings the green back;
// - chroma key: the magnifier button, the mouse over another program's window of a known colour, a
//   click: the key colour well shows exactly that colour; Edit > Undo brings the green back, and
//   Escape gives a second pick up.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

bool isGreenish(int r, int g, int b) {
    return g > 120 && r < 90 && b < 90;
}
// The colourise shader adds the tint, scaled by the pixel's brightness, to the picture's brighter
// half: over the bars' green bar the effect's own green tint stays green, and a red tint makes it
// yellow.
bool isYellowish(int r, int g, int b) {
    return r > 200 && g > 200 && b < 90;
}
// The swatch's red; the canvas is left of the inspector's column, where it is looked for.
bool isPureRed(int r, int g, int b) {
    return r == 255 && g == 0 && b == 0;
}

// Gives the package's picture clip an effect of that name with the catalogue's values.
bool addEffectToPicture(fs::path const& document, std::string const& effect) {
    std::ifstream in(document);
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    std::size_t const clip = xml.find("<VMFile ");
    std::size_t const parameters = clip == std::string::npos ? clip : xml.find("</Parameters>", clip);
    if (parameters == std::string::npos)
        return false;
    xml.insert(parameters + std::string("</Parameters>").size(),
               "\n<Effects>\n<GenericEffect id=\"900001\" name=\"" + effect +
                   "\" >\n<Parameters>\n</Parameters>\n</GenericEffect>\n</Effects>");
    std::ofstream out(document, std::ios::trunc);
    out << xml;
    return static_cast<bool>(out.flush());
}

// A square of the colour, 16 wide and 12 high, in the window between the columns: its centre.
std::optional<std::pair<int, int>> findSquare(Screen& screen, Window window, int fromX, int toY,
                                              std::function<bool(int, int, int)> const& is) {
    for (int y = 60; y < toY; y += 2) {
        auto const pixels = screen.row(window, y);
        for (int x = fromX; x + 16 < static_cast<int>(pixels.size()); ++x) {
            int run = 0;
            while (run < 16 && is(pixels[x + run].red, pixels[x + run].green, pixels[x + run].blue))
                ++run;
            if (run == 16 && screen.countInColumn(window, x + 8, y, y + 12, is) == 12)
                return std::make_pair(x + 8, y + 6);
        }
    }
    return std::nullopt;
}

// The project window of the package, shown, with View > Properties open and the picture's clip
// clicked in the timeline until the properties column shows what `selected` looks for.
struct EditorWithPicture {
    bool open(fs::path const& package, fs::path const& scratch, std::function<bool()> const& selected,
              std::string& why) {
        if (!veltrano.start({VT_VELTRANO_PATH, package.string()}, ProgramScreen::editorEnvironment(scratch)))
            return why = "the program did not start", false;
        if (!screen.connected() || !input.connected())
            return why = "no connection to the X server", false;
        if (!waitFor([&] { return (window = screen.findWindow("sample")) != 0; }, std::chrono::seconds(60)))
            return why = "the project window did not show", false;
        input.windowBounds(window, &left, &top, &width, &height);
        // The document is laid out once its clip shows; the column narrows the canvas and the timeline.
        int const clipX = 45;
        if (ProgramScreen::waitForPictureClip(screen, window, clipX, std::chrono::seconds(30)) < 0)
            return why = "the picture's clip did not show in the timeline", false;
        if (!ProgramScreen::openPropertiesColumn(input, screen, window, width, height))
            return why = "the properties column did not open", false;
        int const clipY = ProgramScreen::waitForPictureClip(screen, window, clipX, std::chrono::seconds(30));
        if (clipY < 0)
            return why = "the picture's clip did not show in the timeline", false;
        input.moveTo(left + clipX, top + clipY);
        input.sync();
        if (!ProgramScreen::clickUntil(input, selected, std::chrono::seconds(30)))
            return why = "the clip's panel did not show after clicks on it; " + screen.describeWindows(),
                   false;
        return true;
    }
    void clickAt(int x, int y, int button = 1) {
        input.moveTo(left + x, top + y);
        input.sync();
        input.click(button);
        input.sync();
    }
    int inspectorLeft() const { return width - 310; }

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    KryCaptureTest::XTestClient input;
    Window window = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One pixel of the screen as a user sees it, whichever window shows there.
std::optional<KryCaptureTest::Rgb> screenPixel(int x, int y) {
    Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    if (!display)
        return std::nullopt;
    std::optional<KryCaptureTest::Rgb> pixel;
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap)) {
        unsigned long const value = XGetPixel(image, 0, 0);
        pixel = KryCaptureTest::Rgb{std::uint8_t((value & image->red_mask) >> 16),
                                    std::uint8_t((value & image->green_mask) >> 8),
                                    std::uint8_t(value & image->blue_mask)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixel;
}

bool isPureGreen(int r, int g, int b) {
    return r == 0 && g == 255 && b == 0;
}

using VeltranoColourRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoColourRoadTest, RedSwatchTintsThePictureAndUndoes) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(addEffectToPicture(package / "project.xml", "Colorize"));
    // The colourise panel's red swatch, the last of its grid: a square of pure red in the column. Once it
    // shows, the clip is selected and the properties column open: the canvas has its final size.
    EditorWithPicture editor;
    std::optional<std::pair<int, int>> swatch;
    auto const swatchShows = [&] {
        swatch =
            findSquare(editor.screen, editor.window, editor.inspectorLeft(), editor.height - 20, isPureRed);
        return swatch.has_value();
    };
    std::string why;
    ASSERT_TRUE(editor.open(package, m_scratch.path(), swatchShows, why)) << why;
    Screen& screen = editor.screen;
    Window const window = editor.window;
    int const height = editor.height;

    // The middle column of the bars' green bar, green under the effect's green tint: clear of the
    // selection's handles, which lie on the picture's edges and at its centre.
    int probe = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            auto const pixels = screen.row(window, height / 3);
            int run = 0;
            int widest = 0;
            for (int x = 0; x < editor.inspectorLeft() - 10 && x < static_cast<int>(pixels.size()); ++x) {
                run = isGreenish(pixels[x].red, pixels[x].green, pixels[x].blue) ? run + 1 : 0;
                if (run > widest && run > 30) {
                    widest = run;
                    probe = x - run / 2;
                }
            }
            return probe >= 0;
        },
        std::chrono::seconds(20)))
        << "the colourised picture did not show green";
    auto const yellows = [&] { return screen.countInColumn(window, probe, 60, height - 300, isYellowish); };
    auto const greens = [&] { return screen.countInColumn(window, probe, 60, height - 300, isGreenish); };
    std::optional<int> const settled = ProgramScreen::settledCount(
        greens, [](int count) { return count > 60; }, std::chrono::seconds(30));
    ASSERT_TRUE(settled) << "the colourised picture did not settle";
    int const green = *settled;
    EXPECT_EQ(yellows(), 0);

    editor.clickAt(swatch->first, swatch->second);
    EXPECT_TRUE(waitFor([&] { return yellows() > green / 2 && greens() == 0; }, std::chrono::seconds(10)))
        << "the red tint did not show: yellow " << yellows() << ", green " << greens() << " of " << green;

    ProgramScreen::press(editor.input, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return greens() >= green - 2 && yellows() == 0; }, std::chrono::seconds(10)))
        << "Edit > Undo did not bring the green back: yellow " << yellows() << ", green " << greens()
        << " of " << green;
}

TEST_F(VeltranoColourRoadTest, PickerTakesTheColourOfAnotherWindow) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(addEffectToPicture(package / "project.xml", "ChromaKey"));
    // The key colour well shows the effect's green.
    EditorWithPicture editor;
    std::optional<std::pair<int, int>> well;
    auto const wellShows = [&] {
        well =
            findSquare(editor.screen, editor.window, editor.inspectorLeft(), editor.height - 20, isPureGreen);
        return well.has_value();
    };
    std::string why;
    ASSERT_TRUE(editor.open(package, m_scratch.path(), wellShows, why)) << why;
    Screen& screen = editor.screen;
    Window const window = editor.window;
    // The magnifier button beside it: past the well's frame and the panel's dark ground, the lighter
    // face of the button, clicked in its middle. The panel can show the well a frame or two before the
    // button, so both are looked for again until the button shows.
    std::optional<int> buttonX;
    auto const buttonShows = [&] {
        if (!wellShows())
            return false;
        auto const pixels = screen.row(window, well->second);
        auto const grey = [&](int x) {
            return pixels[x].red == pixels[x].green && pixels[x].green == pixels[x].blue;
        };
        int x = well->first;
        int const end = std::min<int>(x + 120, pixels.size());
        while (x < end && isPureGreen(pixels[x].red, pixels[x].green, pixels[x].blue))
            ++x;
        x += 4;
        while (x < end && grey(x) && pixels[x].red < 60)
            ++x;
        int const face = x;
        while (x < end && !(grey(x) && pixels[x].red < 60))
            ++x;
        if (x < end && x - face > 8)
            buttonX = (face + x) / 2;
        return buttonX.has_value();
    };
    ASSERT_TRUE(waitFor(buttonShows, std::chrono::seconds(10))) << "no magnifier button beside the well";

    // Another program's window of a known colour, over the canvas.
    KryCaptureTest::Rgb const colour{37, 142, 201};
    unsigned long const other = editor.input.createWindow(editor.left + 60, editor.top + 120, 240, 160);
    editor.input.fillRect(other, 0, 0, 240, 160, colour);
    editor.input.sync();
    auto const isKnown = [&](int r, int g, int b) {
        return r == colour.red && g == colour.green && b == colour.blue;
    };
    ASSERT_TRUE(waitFor([&] { return screenPixel(editor.left + 180, editor.top + 200) == colour; },
                        std::chrono::seconds(10)))
        << "the coloured window did not show";

    editor.clickAt(*buttonX, well->second);
    Window picker = 0;
    ASSERT_TRUE(
        waitFor([&] { return (picker = screen.findWindow("Pick a Color")) != 0; }, std::chrono::seconds(10)))
        << "the picker did not open";
    editor.input.moveTo(editor.left + 180, editor.top + 200);
    editor.input.sync();
    // The loupe's dark ring shows round the mouse once the picker has followed it.
    ASSERT_TRUE(waitFor(
        [&] {
            return screen.countInColumn(picker, editor.left + 193, editor.top + 199, editor.top + 202,
                                        [](int r, int g, int b) { return r == g && g == b && r < 60; }) > 0;
        },
        std::chrono::seconds(10)))
        << "the loupe did not follow the mouse";
    editor.input.click(1);
    editor.input.sync();
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Pick a Color") == 0; }, std::chrono::seconds(10)))
        << "the picker did not close";
    editor.input.destroyWindow(other);
    editor.input.sync();
    EXPECT_TRUE(waitFor(
        [&] {
            return findSquare(screen, window, editor.inspectorLeft(), editor.height - 20, isKnown)
                .has_value();
        },
        std::chrono::seconds(10)))
        << "the well does not show the picked colour";

    ProgramScreen::press(editor.input, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor(
        [&] {
            return findSquare(screen, window, editor.inspectorLeft(), editor.height - 20, isPureGreen)
                .has_value();
        },
        std::chrono::seconds(10)))
        << "Edit > Undo did not bring the green key colour back";

    // Escape from the keyboard gives a pick up: the picker closes and the key colour stays green.
    editor.clickAt(*buttonX, well->second);
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Pick a Color") != 0; }, std::chrono::seconds(10)))
        << "the picker did not open again";
    ProgramScreen::press(editor.input, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Pick a Color") == 0; }, std::chrono::seconds(10)))
        << "Escape did not close the picker";
    EXPECT_TRUE(
        findSquare(screen, window, editor.inspectorLeft(), editor.height - 20, isPureGreen).has_value());
}

} // namespace

// A user's road through the real program's colour swatches: the sample package, its picture carrying
// a colourise effect in the effect's green, open under a private X server with a window manager;
// View > Properties, a click on the picture's clip, a click on the red swatch of the colourise
// panel: the canvas's green bar turns from green to the yellow of a red tint, and Edit > Undo brings
// the green back.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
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

// Gives the package's picture clip a colourise effect with the catalogue's values.
bool colourisePicture(fs::path const& document) {
    std::ifstream in(document);
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    std::size_t const clip = xml.find("<VMFile ");
    std::size_t const parameters = clip == std::string::npos ? clip : xml.find("</Parameters>", clip);
    if (parameters == std::string::npos)
        return false;
    xml.insert(parameters + std::string("</Parameters>").size(),
               "\n<Effects>\n<GenericEffect id=\"900001\" name=\"Colorize\" >\n<Parameters>\n</Parameters>\n"
               "</GenericEffect>\n</Effects>");
    std::ofstream out(document, std::ios::trunc);
    out << xml;
    return static_cast<bool>(out.flush());
}

using VeltranoSwatchRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoSwatchRoadTest, RedSwatchTintsThePictureAndUndoes) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(colourisePicture(package / "project.xml"));
    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH, package.string()},
                               ProgramScreen::editorEnvironment(m_scratch.path())));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window window = 0;
    ASSERT_TRUE(
        waitFor([&] { return (window = screen.findWindow("sample")) != 0; }, std::chrono::seconds(60)))
        << "the project window did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    input.activate(window);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    input.windowBounds(window, &left, &top, &width, &height);
    ASSERT_GT(width, 400);

    ProgramScreen::press(input, {"Control_L", "Alt_L", "i"}); // View > Properties
    int const inspectorLeft = width - 310;

    // A column of the canvas in the bars' green bar, green under the effect's green tint.
    int probe = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int x = 0; x < inspectorLeft - 10 && probe < 0; x += 3) {
                if (screen.countInColumn(window, x, 60, height - 300, isGreenish) > 60)
                    probe = x;
            }
            return probe >= 0;
        },
        std::chrono::seconds(60)))
        << "the colourised picture did not show green";
    auto const yellows = [&] { return screen.countInColumn(window, probe, 60, height - 300, isYellowish); };
    auto const greens = [&] { return screen.countInColumn(window, probe, 60, height - 300, isGreenish); };
    int const green = greens();

    // A click on the picture's clip, the lower of the two in the timeline, selects it.
    int const clipX = 45;
    int clipY = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int y = height - 32; y > height - 243 && clipY < 0; --y) {
                if (screen.countInColumn(window, clipX, y, y + 1, ProgramScreen::isClipBoxBottom) > 0)
                    clipY = y - 8;
            }
            return clipY > 0;
        },
        std::chrono::seconds(30)))
        << "the picture's clip did not show in the timeline";
    input.moveTo(left + clipX, top + clipY);
    input.sync();
    input.click(1);
    input.sync();

    // The colourise panel's red swatch, the last of its grid: a square of pure red in the column.
    std::optional<std::pair<int, int>> swatch;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int y = 60; y < height - 20 && !swatch; y += 2) {
                auto const pixels = screen.row(window, y);
                for (int x = inspectorLeft; x + 16 < static_cast<int>(pixels.size()); ++x) {
                    int run = 0;
                    while (run < 16 &&
                           isPureRed(pixels[x + run].red, pixels[x + run].green, pixels[x + run].blue))
                        ++run;
                    if (run == 16 && screen.countInColumn(window, x + 8, y, y + 12, isPureRed) == 12) {
                        swatch = {x + 8, y + 6};
                        break;
                    }
                }
            }
            return swatch.has_value();
        },
        std::chrono::seconds(20)))
        << "the colourise panel's red swatch did not show";
    EXPECT_EQ(yellows(), 0);
    input.moveTo(left + swatch->first, top + swatch->second);
    input.sync();
    input.click(1);
    input.sync();
    EXPECT_TRUE(waitFor([&] { return yellows() > green / 2 && greens() == 0; }, std::chrono::seconds(10)))
        << "the red tint did not show: yellow " << yellows() << ", green " << greens() << " of " << green;

    ProgramScreen::press(input, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return greens() >= green - 2 && yellows() == 0; }, std::chrono::seconds(10)))
        << "Edit > Undo did not bring the green back: yellow " << yellows() << ", green " << greens();
}

} // namespace

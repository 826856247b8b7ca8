// The editor program as scripts/run starts it on a machine without a display of its own: on a private
// X server with a window manager, on the sample package, saving a picture of its project window.
#include "ProgramPicture.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XvfbServer.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

class VeltranoProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
            GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
    }

    // The program's own surroundings: the private display, a home of its own.
    std::vector<std::pair<std::string, std::string>> environment() const {
        fs::path const home = m_scratch.path() / "home";
        return {{"DISPLAY", KryCaptureTest::XvfbServer::shared().display()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"HOME", home.string()},
                {"XDG_CONFIG_HOME", (home / ".config").string()},
                {"XDG_DATA_HOME", (home / ".local" / "share").string()},
                {"TMPDIR", m_scratch.path().string()},
                {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"}};
    }

    // Runs the program with standard error joined to standard output.
    int runVeltrano(std::vector<std::string> const& arguments, std::string& output) const {
        std::string command = "exec '" VT_VELTRANO_PATH "'";
        for (std::string const& argument : arguments)
            command += " '" + argument + "'";
        return KryCaptureTest::runProgram({"sh", "-c", command + " 2>&1"}, environment(), &output);
    }

    fs::path makeSample() const {
        std::string output;
        int const status = KryCaptureTest::runProgram(
            {VT_SAMPLE_PROJECT_PATH, (m_scratch.path() / "sample").string()}, {}, &output);
        EXPECT_EQ(status, 0) << output;
        return m_scratch.path() / "sample" / "sample.vlproj";
    }

    VtMediaLibTest::ScratchFolder m_scratch;
};

TEST_F(VeltranoProgramTest, TheSamplePackageOpensAndAPictureOfItsWindowIsSaved) {
    fs::path const package = makeSample();
    ASSERT_TRUE(fs::exists(package / "project.xml"));
    std::string const picture = (m_scratch.path() / "window.png").string();
    std::string output;
    int const status = runVeltrano({"--screenshot", picture, package.string()}, output);
    ASSERT_EQ(status, 0) << output;
    // The picture's path is the last line the program prints.
    EXPECT_NE(output.find(picture + "\n"), std::string::npos) << output;
    QImage const image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull()) << output;
    // The window is zoomed to fill the screen (1920 x 1080 less the window manager's title bar), and
    // the timeline takes the 243 points above its bottom.
    ASSERT_EQ(image.width(), 1920) << picture;
    ASSERT_GT(image.height(), 1000) << picture;
    int const h = image.height();
    // The sample's movie lies on the timeline from its start: its clips' dark boxes (the gradient
    // ends in (0, 9, 17)) near the left end of the tracks, the sound's waveform lines in (132, 132,
    // 132) over them. The window opens with the project's whole length in view: the clips end a
    // margin of 100 points before the timeline's right edge (the window's), and nothing of either
    // lies beyond.
    auto const count = [&](int fromX, int toX, auto const& isKind) {
        int found = 0;
        for (int x = fromX; x < toX; ++x) {
            for (int y = h - 240; y < h - 30; ++y)
                found += isKind(image.pixelColor(x, y)) ? 1 : 0;
        }
        return found;
    };
    auto const boxBottom = [](QColor const& c) { return c == QColor(0, 9, 17); };
    auto const waveform = [](QColor const& c) { return c == QColor(132, 132, 132); };
    EXPECT_GT(count(45, 46, boxBottom), 1) << picture;
    // The lowest track shows whole above the timeline's scroll bar: under the picture clip's box,
    // its bottom border, which the bar would hide.
    int lowestBoxRow = -1;
    for (int y = h - 240; y < h - 30; ++y)
        lowestBoxRow = boxBottom(image.pixelColor(45, y)) ? y : lowestBoxRow;
    ASSERT_GT(lowestBoxRow, 0) << picture;
    EXPECT_EQ(image.pixelColor(45, lowestBoxRow + 1), QColor(128, 128, 128))
        << "the picture clip's box runs on under the scroll bar, " << h - lowestBoxRow
        << " rows above the window's bottom: " << picture;
    EXPECT_GT(count(40, 400, waveform), 20) << picture;
    int const w = image.width();
    EXPECT_GT(count(w - 110, w - 109, boxBottom), 1) << picture;
    EXPECT_GT(count(w - 110, w - 109, waveform), 0) << picture;
    EXPECT_EQ(count(w - 90, w - 89, boxBottom), 0) << picture;
    EXPECT_EQ(count(w - 90, w - 89, waveform), 0) << picture;
    // The canvas shows the frame at the playhead, however long it took to render: along a row through
    // the canvas's middle, right of the media bin, most pixels are the bars' pure colours (each channel
    // full or off, not all alike), none of which the empty canvas has.
    int barPixels = 0;
    for (int x = 500; x < w - 200; ++x) {
        QColor const c = image.pixelColor(x, h / 3);
        bool const pure = (c.red() > 230 || c.red() < 25) && (c.green() > 230 || c.green() < 25) &&
                          (c.blue() > 230 || c.blue() < 25);
        barPixels += pure && !(c.red() == c.green() && c.green() == c.blue()) ? 1 : 0;
    }
    EXPECT_GT(barPixels, (w - 700) / 3) << "the canvas shows no frame: " << picture;
    // The five transport buttons, dark and round, stand side by side in the toolbar above the
    // timeline, in its right half under the preview.
    int mostDark = 0;
    for (int y = h - 320; y < h - 240; ++y) {
        int dark = 0;
        for (int x = 700; x < 1400; ++x) {
            QColor const c = image.pixelColor(x, y);
            dark += c.red() < 110 && c.red() == c.green() && c.green() == c.blue() ? 1 : 0;
        }
        mostDark = std::max(mostDark, dark);
    }
    EXPECT_GT(mostDark, 50) << picture;
    ProgramPicture::expectBarsFittedInThePreview(image, picture);
}

TEST_F(VeltranoProgramTest, APackageThatDoesNotOpenEndsTheRunWithAClearMessage) {
    fs::path const package = m_scratch.path() / "Broken.vlproj";
    fs::create_directories(package);
    std::ofstream(package / "project.xml") << "<ZuProject><Project";
    std::string const picture = (m_scratch.path() / "window.png").string();
    std::string output;
    EXPECT_EQ(runVeltrano({"--screenshot", picture, package.string()}, output), 1) << output;
    EXPECT_NE(output.find("Veltrano: could not open the project " + package.string()), std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(picture));
}

TEST_F(VeltranoProgramTest, TheCommandLineIsChecked) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        char const* says;
    };
    for (Case const& c :
         {Case{{"--help"},
               0,
               "usage: Veltrano [--help] [--version] [--screenshot <file.png>] [project.vlproj ...]"},
          Case{{"--screenshot"}, 2, "--screenshot needs the path of a PNG file"},
          Case{{"--frobnicate"}, 2, "unknown option --frobnicate"}}) {
        std::string output;
        EXPECT_EQ(runVeltrano(c.arguments, output), c.status) << c.arguments.front();
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
}

} // namespace

// The editor program as scripts/run starts it on a machine without a display of its own: on a private
// X server with a window manager, on the sample package, saving a picture of its project window; and
// the same picture taken on a headless GNOME Wayland desktop, where the editor is a Wayland client.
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

bool near(QColor const& a, QColor const& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The sample's 1280 x 720 colour bars at the playhead's first frame, fitted into the preview by the
// canvas controller: the whole canvas shown, 16:9, centred, 5 pixels inside the preview's nearer
// sides, its eight bars in order. The preview's own background is what its right edge shows; the
// canvas's outline, grey like it, lies outside the canvas.
void expectBarsFittedInThePreview(QImage const& image, std::string const& picture) {
    QColor const background = image.pixelColor(image.width() - 2, 100);
    auto const isBackground = [&](int x, int y) { return near(image.pixelColor(x, y), background, 6); };
    // Every bar is white, black or a saturated colour: each channel near 0 or near 255.
    auto const isCanvas = [&](int x, int y) {
        QColor const c = image.pixelColor(x, y);
        auto const pure = [](int channel) { return channel < 40 || channel > 215; };
        return pure(c.red()) && pure(c.green()) && pure(c.blue());
    };
    // From a canvas pixel outward: the last canvas pixel before the preview's background starts (three
    // of its pixels in a row; the bars' blended borders are a pixel wide and never its grey).
    auto const canvasEnd = [&](int x, int y, int dx, int dy) {
        int last = dx != 0 ? x : y;
        int run = 0;
        while (x > 0 && y > 0 && x < image.width() - 1 && y < image.height() - 1 && run < 3) {
            x += dx;
            y += dy;
            if (isBackground(x, y)) {
                ++run;
            } else {
                run = 0;
                if (isCanvas(x, y))
                    last = dx != 0 ? x : y;
            }
        }
        return last;
    };
    // And from there on, the last pixel of the preview's background.
    auto const previewEnd = [&](int x, int y, int dx, int dy) {
        while (x + dx >= 0 && y + dy >= 0 && x + dx < image.width() && y + dy < image.height() &&
               (isBackground(x + dx, y + dy) || (!isCanvas(x + dx, y + dy) && !isBackground(x, y))))
            x += dx, y += dy;
        return dx != 0 ? x : y;
    };
    int const row = 100;
    int x = image.width() - 1;
    while (x > 0 && !isCanvas(x, row))
        --x;
    int const right = x;
    int const left = canvasEnd(right, row, -1, 0);
    int const previewLeft = previewEnd(left, row, -1, 0);
    // Inside the first bar: bar borders blend neighbouring colours.
    int const column = left + (right - left) / 16;
    int const top = canvasEnd(column, row, 0, -1);
    int const previewTop = previewEnd(column, top, 0, -1);
    int const bottom = canvasEnd(column, row, 0, 1);
    int const previewBottom = previewEnd(column, bottom, 0, 1);
    int const width = right - left + 1;
    int const height = bottom - top + 1;
    ASSERT_GT(width, 200) << picture;
    ASSERT_GT(height, 100) << picture;
    EXPECT_NEAR(double(width) / height, 16.0 / 9.0, 0.02) << width << " x " << height << " " << picture;
    int const marginLeft = left - previewLeft;
    int const marginRight = image.width() - 1 - right;
    ASSERT_TRUE(isBackground(image.width() - 1, row)) << "the preview reaches the window's right edge";
    int const marginTop = top - previewTop;
    int const marginBottom = previewBottom - bottom;
    EXPECT_NEAR(marginLeft, marginRight, 2) << picture;
    EXPECT_NEAR(marginTop, marginBottom, 2) << picture;
    // Fitted with 5 points to spare, or shown whole at 100 % where the preview is larger than that.
    if (width < 1279)
        EXPECT_NEAR(std::min(marginLeft, marginTop), 5, 1) << picture;
    else
        EXPECT_NEAR(width, 1280, 1) << picture;
    QColor const bars[] = {QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
                           QColor(255, 0, 255),   QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(0, 0, 0)};
    for (int bar = 0; bar < 8; ++bar) {
        int const barX = left + (2 * bar + 1) * width / 16;
        for (int barY : {top + height / 4, top + height / 2, bottom - height / 4}) {
            QColor const seen = image.pixelColor(barX, barY);
            EXPECT_TRUE(near(seen, bars[bar], 40)) << "bar " << bar << " at " << barX << ", " << barY << ": "
                                                   << seen.name().toStdString() << " " << picture;
        }
    }
}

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
    expectBarsFittedInThePreview(image, picture);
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

// On a Wayland desktop with no X server beside it the editor runs as a Wayland client, left to choose
// its platform itself: its canvas draws the sample's frame with GL there, and the picture of its window
// is taken although a Wayland client cannot read the screen. The window fills the desktop's one
// 1280 x 720 monitor, with the bars fitted into the preview as on X11.
TEST(VeltranoWaylandTest, TheSampleOpensAsAWaylandClientAndItsCanvasShowsTheFrame) {
    VtMediaLibTest::ScratchFolder const scratch;
    std::string made;
    ASSERT_EQ(
        KryCaptureTest::runProgram({VT_SAMPLE_PROJECT_PATH, (scratch.path() / "sample").string()}, {}, &made),
        0)
        << made;
    fs::path const package = scratch.path() / "sample" / "sample.vlproj";
    std::string const picture = (scratch.path() / "window.png").string();
    std::string const log = (scratch.path() / "veltrano.log").string();
    // The session's own processes must not hold the output this test reads to its end.
    std::string const script = R"(
        source ")" VT_WAYLAND_SESSION_SCRIPT R"("
        if ! start_wayland_session >/dev/null 2>&1; then
          echo "no Wayland session: $wayland_session_failure"
          stop_wayland_session >/dev/null 2>&1
          exit 77
        fi
        unset QT_QPA_PLATFORM
        "$@" >"$VT_LOG" 2>&1 </dev/null
        status=$?
        stop_wayland_session >/dev/null 2>&1
        cat "$VT_LOG"
        exit $status)";
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {"bash", "-c", script, "wayland-road", VT_VELTRANO_PATH, "--screenshot", picture, package.string()},
        {{"HOME", (scratch.path() / "home").string()},
         {"TMPDIR", scratch.path().string()},
         {"VT_LOG", log},
         {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"}},
        &output);
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find(picture + "\n"), std::string::npos) << output;
    QImage const image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull()) << output;
    EXPECT_LE(image.width(), 1280) << picture;
    EXPECT_GT(image.width(), 1200) << picture;
    EXPECT_LE(image.height(), 720) << picture;
    EXPECT_GT(image.height(), 600) << picture;
    expectBarsFittedInThePreview(image, picture);
}

} // namespace

// The real program's canvas at a zoom chosen from the scale pop-up below the preview, at 100 % and
// at 200 % (QT_SCALE_FACTOR 2), under a private X server with a window manager: the sample's 1280 x
// 720 colour bars at 50 % are 640 points across, at 25 % 320 x 180 points, in whole device pixels of
// the screen, with the canvas's dark outline on the pixels just outside them, and every pixel across
// them is its bar's colour but at the bars' meeting edges. (At 200 % the private screen's 960 x 540
// points leave the preview too little room for the canvas at 50 %.)
// On a 2560 x 1440 screen (its own CTest test, VT_TEST_SCREEN_SIZE) the canvas the window fits into
// its preview is 1280 x 720 device pixels at 100 % and at 200 %, where the zoom field names 50 %:
// whole, its outline outside it, and as near VtExporter's frame of the same project at one as at the
// other.
#include "FFmpegReadback.h"
#include "ProgramScreen.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ScaledHalfCanvasRoad {

using ProgramScreen::Rgb;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

struct Scale {
    char const* factor;
    int ratio;
    // Whether the preview holds the canvas at 50 % whole: at 200 % the private screen's 960 x 540
    // points leave the preview less room than 640 x 360.
    bool half;
};

// The sample's eight bars, left to right.
std::array<Rgb, 8> const kBars = {Rgb{255, 255, 255}, Rgb{255, 255, 0}, Rgb{0, 255, 255}, Rgb{0, 255, 0},
                                  Rgb{255, 0, 255},   Rgb{255, 0, 0},   Rgb{0, 0, 255},   Rgb{0, 0, 0}};

class VeltranoScaledHalfCanvasRoadTest : public ProgramScreen::RoadTest,
                                         public ::testing::WithParamInterface<Scale> {};

std::string describe(Rgb const& c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ")";
}

// The scale pop-up of the toolbar below the preview: the white field nearest the window's right edge
// in the toolbar's middle row. Its place on the screen, or nothing.
std::optional<std::pair<int, int>> scalePopUp(Screen& screen, Window window, int from, int ratio) {
    int const height = screen.height(window);
    auto const light = [](Rgb const& c) { return c.red > 180 && c.green > 180 && c.blue > 180; };
    for (int y = from; y < height; ++y) {
        std::vector<Rgb> const pixels = screen.row(window, y);
        if (pixels.size() < 10 || !light(pixels[std::size_t(3 * ratio)]))
            continue;
        std::vector<Rgb> const middle = screen.row(window, y + 18 * ratio);
        int run = 0;
        for (int x = int(middle.size()) - 1; x > 0; --x) {
            Rgb const& c = middle[std::size_t(x)];
            run = c.red >= 235 && c.green >= 235 && c.blue >= 235 ? run + 1 : 0;
            if (run >= 12 * ratio) {
                int sx = 0;
                int sy = 0;
                screen.toScreen(window, x + run / 2, y + 18 * ratio, &sx, &sy);
                return std::make_pair(sx, sy);
            }
        }
        std::string line;
        for (int x = int(middle.size()) - 300 * ratio; x < int(middle.size()); x += 4)
            line += describe(middle[std::size_t(x)]);
        ADD_FAILURE() << "toolbar at " << y << ": " << line;
        return std::nullopt;
    }
    return std::nullopt;
}

// The run of colour-bar pixels along the row or column through (x, y) of the window, and the two
// pixels beyond each of its ends.
struct Extent {
    int first = -1;
    int last = -1;
    // The row it runs along, for one across.
    int row = -1;
    std::vector<Rgb> before;
    std::vector<Rgb> after;
    int length() const { return last - first + 1; }
};

bool isBorder(Rgb const& c);

// The canvas along the line through `at` in it: what lies between the runs of its border's grey on
// either side.
Extent extentAlong(std::vector<Rgb> const& line, int at) {
    Extent extent;
    int const n = int(line.size());
    if (at < 0 || at >= n || isBorder(line[std::size_t(at)]))
        return extent;
    int first = at;
    while (first > 0 && !isBorder(line[std::size_t(first - 1)]))
        --first;
    int last = at;
    while (last + 1 < n && !isBorder(line[std::size_t(last + 1)]))
        ++last;
    if (first == 0 || last == n - 1)
        return extent;
    extent.first = first;
    extent.last = last;
    for (int i = 1; i <= 2; ++i) {
        if (first - i >= 0)
            extent.before.push_back(line[std::size_t(first - i)]);
        if (last + i < n)
            extent.after.push_back(line[std::size_t(last + i)]);
    }
    return extent;
}

bool isBorder(Rgb const& c) {
    return std::abs(c.red - 74) <= 2 && std::abs(c.green - 74) <= 2 && std::abs(c.blue - 74) <= 2;
}

std::string describe(Extent const& extent) {
    std::string text =
        std::to_string(extent.length()) + " pixels from " + std::to_string(extent.first) + ", before";
    for (Rgb const& c : extent.before)
        text += " " + describe(c);
    text += ", after";
    for (Rgb const& c : extent.after)
        text += " " + describe(c);
    return text;
}

// The canvas through column x of the window: across it along its middle row, and down it along the
// column. False while the column shows no colour bars a third of the way down.
bool measureCanvas(Screen& screen, Window window, int x, Extent& across, Extent& down) {
    // Above the timeline, whose bottom may lie below the screen's.
    std::optional<std::vector<Rgb>> const column = screen.column(window, x, 0, screen.height(window) * 3 / 4);
    if (!column)
        return false;
    // The canvas's middle row where it shows whole, else the middle of what shows of it.
    int top = screen.height(window) / 3;
    if (!ProgramScreen::isColourBar((*column)[std::size_t(top)]))
        return false;
    int bottom = top;
    while (top > 0 && ProgramScreen::isColourBar((*column)[std::size_t(top - 1)]))
        --top;
    while (bottom + 1 < int(column->size()) && ProgramScreen::isColourBar((*column)[std::size_t(bottom + 1)]))
        ++bottom;
    down = extentAlong(*column, top);
    across = extentAlong(screen.row(window, (top + bottom) / 2), x);
    across.row = (top + bottom) / 2;
    return true;
}

TEST_P(VeltranoScaledHalfCanvasRoadTest, AtHalfAndQuarterZoomTheCanvasIsInWholePixelsWithItsBorderOutside) {
    Scale const scale = GetParam();
    int const ratio = scale.ratio;
    Screen screen;
    KryCaptureTest::TestProcess veltrano;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window, scale.factor));
    int const row = 100 * ratio;
    int left = -1;
    int right = -1;
    ASSERT_TRUE(waitFor([&] { return ProgramScreen::findColourBars(screen, window, row, left, right); },
                        std::chrono::seconds(60)))
        << "the colour bars did not show";
    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);

    struct Zoom {
        int downs;
        int points;
    };
    std::vector<Zoom> zooms = {Zoom{6, 320}};
    if (scale.half)
        zooms.insert(zooms.begin(), Zoom{5, 640});
    for (Zoom const zoom : zooms) {
        SCOPED_TRACE(zoom.points);
        std::optional<std::pair<int, int>> const popUp = scalePopUp(screen, window, row, ratio);
        ASSERT_TRUE(popUp) << "no scale pop-up below the preview";
        mouse.moveTo(popUp->first, popUp->second);
        mouse.sync();
        ASSERT_TRUE(ProgramScreen::clickUntil(
            mouse, [&] { return screen.menusShown() > 0; }, std::chrono::seconds(10)))
            << "the scale pop-up did not open";
        for (int i = 0; i < zoom.downs; ++i)
            ProgramScreen::press(mouse, {"Down"});
        ProgramScreen::press(mouse, {"Return"});
        // Through the middle of the magenta bar, right of the canvas's centre, which stays where it
        // was: across the canvas and down it.
        int const x = (left + right) / 2 + (right - left) / 16;
        Extent across;
        Extent down;
        EXPECT_TRUE(waitFor(
            [&] {
                // The column and the row are two grabs of the screen: while the zoom repaints, the
                // column may still show the canvas before it. Both must show the new zoom.
                return measureCanvas(screen, window, x, across, down) &&
                       across.length() == zoom.points * ratio &&
                       (down.first < 0 || down.length() == zoom.points * 9 / 16 * ratio);
            },
            std::chrono::seconds(10)))
            << "across: " << describe(across) << "; the column through it: "
            << screen.describeColumn(window, x, 0, screen.height(window) * 3 / 4);
        // Where the preview shows the canvas whole: as high as its width says, its border under it.
        if (down.first >= 0) {
            EXPECT_EQ(down.length(), zoom.points * 9 / 16 * ratio) << "down: " << describe(down);
            for (Rgb const& c : down.before)
                EXPECT_TRUE(isBorder(c)) << "down: " << describe(down);
            for (Rgb const& c : down.after)
                EXPECT_TRUE(isBorder(c)) << "down: " << describe(down);
        }
        for (Rgb const& c : across.before)
            EXPECT_TRUE(isBorder(c)) << "across: " << describe(across);
        for (Rgb const& c : across.after)
            EXPECT_TRUE(isBorder(c)) << "across: " << describe(across);
        // Each pixel across is its bar's colour, drawn from the movie's pixels, not resampled from a
        // picture of another size: only the bars' meeting edges, a pixel or two each, blend.
        if (across.first >= 0) {
            std::vector<Rgb> const line = screen.row(window, across.row);
            int const width = across.length();
            int off = 0;
            for (int i = 0; i < width; ++i) {
                Rgb const& shown = line[std::size_t(across.first + i)];
                Rgb const& bar = kBars[std::size_t(i * 8 / width)];
                off += std::max({std::abs(shown.red - bar.red), std::abs(shown.green - bar.green),
                                 std::abs(shown.blue - bar.blue)}) > 40;
            }
            EXPECT_LE(off, 2 * 7) << "of " << width << " pixels across " << off
                                  << " are not their bar's colour";
        }
    }
    EXPECT_TRUE(ProgramScreen::quitWithKeys(mouse, window, veltrano)) << "the program did not quit";
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, VeltranoScaledHalfCanvasRoadTest,
                         ::testing::Values(Scale{"1", 1, true}, Scale{"2", 2, false}),
                         [](::testing::TestParamInfo<Scale> const& info) {
                             return std::string("Scale") + info.param.factor;
                         });

// The sample's first frame as VtExporter exports the package: width x height pixels of R, G, B.
std::vector<std::uint8_t> exportedFrame(std::filesystem::path const& package,
                                        std::filesystem::path const& scratch, int& width, int& height) {
    std::filesystem::path const movie = scratch / "exported.mp4";
    std::filesystem::path const log = scratch / "exporter.log";
    std::string const command = "env -u DISPLAY XDG_CONFIG_HOME='" + (scratch / "exporter-user").string() +
                                "' '" VT_EXPORTER_PATH "' -p '" + package.string() + "' -o '" +
                                movie.string() + "' > '" + log.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << VtEditorTest::readFile(log);
    VtMovieReadback::MovieFile file(movie.string());
    int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
    if (video < 0) {
        ADD_FAILURE() << "no pictures in " << movie;
        return {};
    }
    VtMovieReadback::FrameHolder const frame = file.firstFrame(video);
    if (!frame) {
        ADD_FAILURE() << "no first frame in " << movie;
        return {};
    }
    width = frame->width;
    height = frame->height;
    VtMovieReadback::PictureConverter converter;
    return converter.convert(*frame, AV_PIX_FMT_RGB24);
}

// Of the canvas's pixels on the screen, the share (in parts of 10,000) whose colour lies more than 40
// from the exported frame's pixel there in any channel, and in `where` the first of them; -1 when the
// window could not be read.
int differingShare(Screen& screen, Window window, Extent const& across, Extent const& down,
                   std::vector<std::uint8_t> const& frame, int width, int height, std::string& where) {
    int off = 0;
    for (int y = 0; y < height; ++y) {
        std::vector<Rgb> const line = screen.row(window, down.first + y);
        if (int(line.size()) < across.first + width)
            return -1;
        for (int x = 0; x < width; ++x) {
            Rgb const& shown = line[std::size_t(across.first + x)];
            std::uint8_t const* exported = &frame[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
            Rgb const expected{exported[0], exported[1], exported[2]};
            bool const differs =
                std::max({std::abs(shown.red - expected.red), std::abs(shown.green - expected.green),
                          std::abs(shown.blue - expected.blue)}) > 40;
            if (differs && off < 8)
                where += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + describe(shown) +
                         " for " + describe(expected);
            off += differs;
        }
    }
    return int(std::lround(10000.0 * off / (double(width) * height)));
}

// On a screen of 2560 x 1440 device pixels, where the window's fit shows the sample's canvas at 100 %
// and, at a scale factor of 2, at 50 %.
class VeltranoLargeScreenHalfCanvasRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        std::unique_ptr<Display, int (*)(Display*)> const display(
            XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
        ASSERT_TRUE(display);
        if (DisplayWidth(display.get(), 0) < 2560 || DisplayHeight(display.get(), 0) < 1440)
            GTEST_SKIP() << "needs a 2560 x 1440 screen (VT_TEST_SCREEN_SIZE=2560x1440), its own CTest test";
    }

    // Starts the editor on the package at the scale factor and checks the canvas it fits into the
    // preview: 1280 x 720 device pixels, whole, its outline on the two pixels outside each side. `share`
    // is how much of it differs from the exported frame (differingShare).
    void expectCanvas(std::filesystem::path const& package, Scale const& scale,
                      std::vector<std::uint8_t> const& frame, int& share) {
        SCOPED_TRACE(std::string("QT_SCALE_FACTOR ") + scale.factor);
        Screen screen;
        ASSERT_TRUE(screen.connected());
        KryCaptureTest::TestProcess veltrano;
        Window const window = startEditor(veltrano, screen, package, "sample", scale.factor);
        ASSERT_NE(window, 0u) << "the project window did not show";
        int left = -1;
        int right = -1;
        ASSERT_TRUE(waitFor(
            // In the preview, right of the clip bin, whose thumbnail of the bars shows first.
            [&] {
                return ProgramScreen::findColourBars(screen, window, screen.height(window) / 3, left,
                                                     right) &&
                       left > 1280 / 4 * scale.ratio;
            },
            std::chrono::seconds(60)))
            << "the colour bars did not show";
        int const x = (left + right) / 2 + (right - left) / 16;
        Extent across;
        Extent down;
        EXPECT_TRUE(waitFor(
            [&] {
                return measureCanvas(screen, window, x, across, down) && across.length() == 1280 &&
                       down.length() == 720;
            },
            std::chrono::seconds(10)))
            << "across: " << describe(across) << "; down: " << describe(down) << "; the bars from " << left
            << " to " << right << " of the window's row " << screen.height(window) / 3
            << "; the column through " << x << ": "
            << screen.describeColumn(window, x, 0, screen.height(window) * 3 / 4);
        ASSERT_GE(across.first, 0) << describe(across);
        ASSERT_GE(down.first, 0) << describe(down);
        for (Extent const* extent : {&across, &down}) {
            ASSERT_EQ(extent->before.size(), 2u) << describe(*extent);
            ASSERT_EQ(extent->after.size(), 2u) << describe(*extent);
            for (Rgb const& c : extent->before)
                EXPECT_TRUE(isBorder(c)) << describe(*extent);
            for (Rgb const& c : extent->after)
                EXPECT_TRUE(isBorder(c)) << describe(*extent);
        }
        std::string where;
        share = differingShare(screen, window, across, down, frame, 1280, 720, where);
        EXPECT_GE(share, 0) << "the canvas could not be read";
        std::cout << "[ canvas   ] at " << scale.factor << ": " << share
                  << " of 10,000 pixels differ from the export;" << where << std::endl;
        KryCaptureTest::XTestClient keys;
        ASSERT_TRUE(keys.connected());
        keys.activate(window);
        EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, window, veltrano)) << "the program did not quit";
    }
};

TEST_F(VeltranoLargeScreenHalfCanvasRoadTest,
       TheFittedCanvasIsInWholeDevicePixelsAndAsNearTheExportAt200AsAt100) {
    std::string output;
    std::filesystem::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> const frame = exportedFrame(package, m_scratch.path(), width, height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    ASSERT_EQ(frame.size(), std::size_t(1280 * 720 * 3));
    int atOne = -1;
    int atTwo = -1;
    ASSERT_NO_FATAL_FAILURE(expectCanvas(package, Scale{"1", 1, true}, frame, atOne));
    ASSERT_NO_FATAL_FAILURE(expectCanvas(package, Scale{"2", 2, true}, frame, atTwo));
    // Drawn from the movie's own pixels, one screen pixel each, at either scale: what differs from the
    // export is the encoder's loss, the same at both.
    EXPECT_LE(atTwo, atOne + 2) << "of 10,000 of the canvas's pixels " << atTwo
                                << " differ from the export by more than 40 at 200 %, " << atOne
                                << " at 100 %";
}

} // namespace ScaledHalfCanvasRoad

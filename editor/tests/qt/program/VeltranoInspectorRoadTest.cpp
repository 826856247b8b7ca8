// A user's road through the real program's inspector: the sample package open under a private X
// server with a window manager, View > Properties opens the properties column, a click on the canvas
// selects the picture, its opacity typed as 50 in the general panel halves the colour bars' white on
// the screen, and Edit > Undo and Edit > Redo take the change back and again.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// One column of the window's content as (red, green, blue) triples.
std::vector<std::array<int, 3>> column(Window window, int x) {
    std::vector<std::array<int, 3>> pixels;
    Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    if (!display)
        return pixels;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && x < attributes.width) {
        if (XImage* image =
                XGetImage(display, window, x, 0, 1, unsigned(attributes.height), AllPlanes, ZPixmap)) {
            for (int y = 0; y < attributes.height; ++y) {
                unsigned long const pixel = XGetPixel(image, 0, y);
                pixels.push_back({int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                                  int(pixel & image->blue_mask)});
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return pixels;
}

// The bars' white; the window's own light greys stay below it.
bool isWhite(int r, int g, int b) {
    return r > 250 && g > 250 && b > 250;
}
// Half of the bars' white over the black canvas.
bool isHalfWhite(int r, int g, int b) {
    return r > 100 && r < 160 && g > 100 && g < 160 && b > 100 && b < 160;
}
// The inspector's number fields are filled with grey 42.
bool isField(std::array<int, 3> const& c) {
    return c[0] == 42 && c[1] == 42 && c[2] == 42;
}

using VeltranoInspectorRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoInspectorRoadTest, OpacityTypedInTheInspectorShowsAndUndoes) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    input.activate(window);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    input.windowBounds(window, &left, &top, &width, &height);
    ASSERT_GT(width, 400);

    // View > Properties: the inspector's column slides in at the window's right edge.
    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(input, screen, window, width, height))
        << "the properties column did not open";

    // A column of the canvas inside the bars' first, white bar, clear of the handles the selected
    // picture's outline draws on its left edge once the whole canvas shows.
    int probe = -1;
    int whiteRow = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int x = 0; x < width - 320 && probe < 0; x += 3) {
                auto const pixels = column(window, x);
                int whites = 0;
                for (int y = 60; y < static_cast<int>(pixels.size()) - 330; ++y) {
                    if (isWhite(pixels[y][0], pixels[y][1], pixels[y][2])) {
                        ++whites;
                        if (whites == 20)
                            whiteRow = y;
                    }
                }
                if (whites > 60) {
                    probe = x + 20;
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(60)))
        << "the colour bars did not show";
    // Down the canvas, above the transport bar (323 rows above the window's bottom), whose light band
    // is near white too.
    auto const whitesAt = [&] { return screen.countInColumn(window, probe, 60, height - 330, isWhite); };
    auto const halfWhitesAt = [&] {
        return screen.countInColumn(window, probe, 60, height - 330, isHalfWhite);
    };
    int const whites = whitesAt();

    // A click on the picture's clip, the lower of the two in the timeline, selects it: the general
    // panel's number fields show.
    int const clipX = 45;
    int const clipY = ProgramScreen::waitForPictureClip(screen, window, clipX, std::chrono::seconds(30));
    ASSERT_GT(clipY, 0) << "the picture's clip did not show in the timeline";
    input.moveTo(left + clipX, top + clipY);
    input.sync();
    input.buttonDown(1);
    input.sync();
    input.buttonUp(1);
    input.sync();
    // The lowest of its fields, once the panel has settled (a busy program may still lay it out after
    // its first showing, and a click where a field first showed would then land on another).
    std::optional<int> fieldX;
    int fieldY = -1;
    auto const lowestField = [&] {
        fieldX.reset();
        fieldY = -1;
        for (int x = width - 300; x < width; x += 2) {
            auto const pixels = column(window, x);
            int runs = 0;
            int lowest = -1;
            // The column ends above the toolbar; the timeline below it has greys of its own.
            int const bottom = std::min(static_cast<int>(pixels.size()), height - 330);
            for (int y = 1; y < bottom; ++y) {
                if (isField(pixels[y]) && !isField(pixels[y - 1])) {
                    ++runs;
                    lowest = y;
                }
            }
            if (runs >= 8) {
                fieldX = x;
                fieldY = lowest + 4;
                return x * 10000 + fieldY;
            }
        }
        return -1;
    };
    ASSERT_TRUE(ProgramScreen::settledCount(
        lowestField, [](int found) { return found > 0; }, std::chrono::seconds(20)))
        << "the general panel did not show for the selected picture";

    // The last field of the general panel is the opacity: 50 and Return.
    input.moveTo(left + *fieldX + 4, top + fieldY);
    input.sync();
    input.buttonDown(1);
    input.sync();
    input.buttonUp(1);
    input.sync();
    // The focused field draws its frame in the theme's light selection grey, at its left edge.
    ASSERT_TRUE(waitFor(
        [&] {
            for (int x = *fieldX - 3; x <= *fieldX + 1; ++x) {
                auto const pixels = column(window, x);
                for (int y = std::max(0, fieldY - 6); y < std::min<int>(fieldY + 6, pixels.size()); ++y) {
                    if (pixels[y][0] > 150 && pixels[y][0] == pixels[y][1] && pixels[y][1] == pixels[y][2])
                        return true;
                }
            }
            return false;
        },
        std::chrono::seconds(10)))
        << "the opacity field did not take the focus";
    ProgramScreen::press(input, {"Control_L", "a"});
    ProgramScreen::press(input, {"5"});
    ProgramScreen::press(input, {"0"});
    ProgramScreen::press(input, {"Return"});
    EXPECT_TRUE(
        waitFor([&] { return whitesAt() == 0 && halfWhitesAt() > whites / 2; }, std::chrono::seconds(10)))
        << "the picture did not turn half transparent"
        << ": white " << whitesAt() << ", half white " << halfWhitesAt() << " of " << whites;

    // Escape leaves the field, so that the window's Undo and Redo apply.
    ProgramScreen::press(input, {"Escape"});
    ProgramScreen::press(input, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return whitesAt() >= whites - 2; }, std::chrono::seconds(10)))
        << "Edit > Undo did not bring the opacity back: white " << whitesAt() << " of " << whites;
    ProgramScreen::press(input, {"Control_L", "Shift_L", "z"}); // Edit > Redo
    EXPECT_TRUE(waitFor([&] { return whitesAt() == 0; }, std::chrono::seconds(10)))
        << "Edit > Redo did not make the picture half transparent again";
}

} // namespace

/*
 * Tests the area in three steps, each needing the one before: some screen answers, the area meets
 * one, and the completed area fits inside that one. The first step that fails gives its sentence,
 * with the real screen bounds or the permitted limits in it where they are known. An empty string
 * means there is nothing to object to.
 */
#include "process/ScreenArea.h"

#include "recorder/builder/RecorderBuilder.h"
#include "recorder/platform/DisplayGrabber.h"
#include "settings/RecorderSettings.h"
#include "vtbase/platform/GraphicalDisplay.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace VtRecorder {

namespace {

using KryCapture::CGRect;

std::string describe(CGRect const& bounds) {
    return std::to_string(int(bounds.width)) + " x " + std::to_string(int(bounds.height)) + " at " +
           std::to_string(int(bounds.x)) + ", " + std::to_string(int(bounds.y));
}

// Why no screen can be asked: no X display answered.
std::string noDisplay() {
    // An unset and an empty DISPLAY are reported alike; any other value is quoted, so that a
    // mistyped one shows in the message.
    char const* const name = std::getenv("DISPLAY");
    std::string const why =
        name == nullptr || *name == '\0'
            ? std::string("DISPLAY is not set")
            : "no X display with a screen answers at DISPLAY \"" + std::string(name) + "\"";
    return "the screen cannot be recorded: " + why +
           ". Start VtRecorder in the desktop session whose screen it records, or set DISPLAY to its "
           "display (such as :0)";
}

} // namespace

std::string ScreenArea::refusal(RecorderLib::RecorderSettings const& settings) {
    RecorderLib::ScreenSettings const* const screen = settings.screenSettings();
    if (screen == nullptr || VtBase::platform::waylandSession())
        return {};
    namespace display = KryCapture::platform;
    // The rectangle runs from -1e9 to 1e9 on both axes, so monitors left of or above the origin
    // are met too.
    std::vector<uint32_t> const all = display::displaysWithRect({-1e9f, -1e9f, 2e9f, 2e9f}, 64);
    if (all.empty())
        return noDisplay();

    // The corner first: an area whose size is to come from the screen under it needs one there.
    CGRect const corner{float(screen->x()), float(screen->y()), float(std::max(1, screen->width())),
                        float(std::max(1, screen->height()))};
    // A width or height of 0 was raised to 1, so an area without a size still covers the pixel at
    // its corner.
    std::vector<uint32_t> const met = display::displaysWithRect(corner, 1);
    if (met.empty()) {
        std::string screens;
        for (uint32_t const each : all)
            screens += (screens.empty() ? "" : ", ") + describe(display::displayBounds(each));
        return "the area at " + std::to_string(screen->x()) + ", " + std::to_string(screen->y()) +
               " lies off the screen (" + screens + "): give -x and -y inside it";
    }

    // The whole area, as the recording completes it, on the screen the recording takes its pictures of.
    RecorderBuilder::CaptureOptions area;
    area.x = screen->x();
    area.y = screen->y();
    area.width = screen->width();
    area.height = screen->height();
    // Fills in the area in place, so the checks and the message below use the completed size, not
    // the one in the settings.
    RecorderBuilder::completeScreenArea(area);
    CGRect const bounds = display::displayBounds(met.front());
    double const left = bounds.x, top = bounds.y;
    double const right = double(bounds.x) + bounds.width, bottom = double(bounds.y) + bounds.height;
    // Touching the edge is allowed: on a screen 1920 wide at 0, x 1820 with width 100 ends at 1920
    // and passes, while x 1821 ends at 1921 and is refused.
    if (area.x >= left && area.y >= top && area.x + area.width <= right && area.y + area.height <= bottom)
        return {};
    return "the area of " + std::to_string(area.width) + " x " + std::to_string(area.height) + " at " +
           std::to_string(int(area.x)) + ", " + std::to_string(int(area.y)) +
           " does not lie inside the screen it records (" + describe(bounds) +
           "): give -x and -y of at least " + std::to_string(int(left)) + " and " + std::to_string(int(top)) +
           ", -x plus -w of at most " + std::to_string(int(right)) + " and -y plus -h of at most " +
           std::to_string(int(bottom));
}

} // namespace VtRecorder

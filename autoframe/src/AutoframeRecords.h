// The engine's records: time-stamped rectangles, mouse actions and cursor positions, in pixels of
// the recorded screen (origin at the top-left corner, y growing downwards) and in whole ticks of the
// recording's time. Their layouts are fixed: callers pass them by the list and keep them in files.
// Plain values; any thread may use its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace AutoframeNS {

// left <= right and top <= bottom; right and bottom lie just past the last pixel.
struct Rectangle {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool operator==(Rectangle const&) const = default;
};

struct AF_TIME_RECT {
    std::int64_t time = 0;
    Rectangle rect;

    bool operator==(AF_TIME_RECT const&) const = default;
};

// What a recorded cursor-action bit stands for: bit i of the recorded value is event i.
enum AF_MOUSE_EVENT : std::int32_t {
    AF_LEFT_DOWN = 0,
    AF_LEFT_UP = 1,
    AF_RIGHT_DOWN = 2,
    AF_RIGHT_UP = 3,
    AF_SHIFT_HELD = 4,
    AF_CONTROL_HELD = 5,
    AF_OPTION_HELD = 6,
    AF_COMMAND_HELD = 7,
};

struct AF_MOUSE_ACTION {
    std::int64_t time = 0;
    std::int32_t event = 0;

    bool operator==(AF_MOUSE_ACTION const&) const = default;
};

struct AF_MOUSE_LOCATION {
    std::int64_t time = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(AF_MOUSE_LOCATION const&) const = default;
};

static_assert(sizeof(Rectangle) == 16);
static_assert(sizeof(AF_TIME_RECT) == 24 && offsetof(AF_TIME_RECT, rect) == 8);
static_assert(offsetof(AF_MOUSE_ACTION, event) == 8 && offsetof(AF_MOUSE_LOCATION, y) == 12);

// The engine's answers: a list the caller owns and may hand on.
using AF_TIME_RECT_LIST = std::unique_ptr<std::vector<AF_TIME_RECT>>;

} // namespace AutoframeNS

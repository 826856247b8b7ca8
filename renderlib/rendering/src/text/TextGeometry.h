// Rectangles, sizes, character ranges and colours of laid-out text. Rectangles are in points of
// the text box with y growing downward from the top of the layout. Plain values; any thread.
#pragma once

#include <cstddef>

namespace VtRenderLib {

struct TextRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(TextRect const& other) const = default;
};

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(TextSize const& other) const = default;
};

// Characters counted in UTF-16 units.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(TextRange const& other) const = default;
};

// Components from 0 to 1, not premultiplied.
struct TextColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    bool operator==(TextColor const& other) const = default;
};

} // namespace VtRenderLib

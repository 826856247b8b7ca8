// The ranges of the values a project document reads back, in one table: whatever enters a project (a
// field, an import, a drop, a paste, a script) is held to them where it comes in, so that what the
// editor holds it can save, and the document reader refuses what lies outside them. Constants only.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>

namespace VtMediaLib::DocumentRanges {

// The last tick a clip, a caption or a marker reaches on the timeline, 2^24 (over 155 hours at 30
// ticks a second): wherever a time goes (a script, the window's timeline, a 32-bit float) each whole
// tick up to it is held exactly.
inline constexpr long long lastTick = 1LL << 24;

// Whether a clip from the start for the duration lies within ticks 0 to lastTick.
inline constexpr bool liesOnTimeline(long long start, long long duration) {
    return start >= 0 && duration >= 0 && start <= lastTick && duration <= lastTick - start;
}

// The largest magnitude of a number a parameter holds (a position, a rotation, a scale, an
// opacity): the document writes each as a 32-bit float, and a larger one would be written as an
// infinity that no document reads.
inline constexpr double largestValue = static_cast<double>(std::numeric_limits<float>::max());

// The widest and tallest canvas, in pixels: the largest side a movie's picture description holds
// (16 bits), so that every canvas can be exported, and every pixel count of it, at any preview scale,
// is an int.
inline constexpr double largestCanvasSide = 65535;

// Whether a canvas side is one a project holds (0 for a canvas not yet sized).
inline bool isCanvasSide(double side) {
    return side >= 0 && side <= largestCanvasSide;
}

// The side held to what a project holds, for ways in that take any number (a preference, a drag):
// beyond the largest it is the largest, below 0 or no number at all it is 0.
inline double heldCanvasSide(double side) {
    if (!(side > 0))
        return 0;
    return side < largestCanvasSide ? side : largestCanvasSide;
}

// The longest stretch of a document between the ends of two tags: one tag with all its attributes,
// or a text (or a comment) with the tag after it, 64 MiB.
inline constexpr std::size_t longestRunBytes = 64 * 1024 * 1024;

// Whether a parameter's number is written so that it reads back.
inline bool isReadableValue(double value) {
    return std::isfinite(value) && std::fabs(value) <= largestValue;
}

} // namespace VtMediaLib::DocumentRanges

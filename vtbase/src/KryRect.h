// Integer rectangles of the movie writer and their conversions to the movie layer's 16-bit
// rectangles and to floating-point ones. Plain values; any thread.
#pragma once

#include <cstdint>

namespace VtBase {

struct tagKryRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The movie layer's rectangle: 16-bit edges, top and left inclusive.
struct QTRect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};

struct KryFloatRect {
    double x = 0, y = 0, width = 0, height = 0;
};

tagKryRect KryRectCreate(int32_t x, int32_t y, int32_t width, int32_t height);
// Both flip y inside a container of that height; the flip is its own inverse.
void KryRectConvertToBottomLeftOrigin(tagKryRect& rect, int32_t containerHeight);
void KryRectConvertToTopLeftOrigin(tagKryRect& rect, int32_t containerHeight);
void KryRectConvertToQTRect(tagKryRect const& rect, QTRect& out);
KryFloatRect KryRectConvertToCGRect(tagKryRect const& rect);
tagKryRect KryRectCreateFromQTRect(QTRect const& rect);

} // namespace VtBase

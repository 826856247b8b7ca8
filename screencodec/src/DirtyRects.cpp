/*
 * Turns pixel rectangles into flags for one row of 16x8 blocks; overlapping rectangles just set
 * the same flag again.
 */
#include "screencodec/DirtyRects.h"

#include <algorithm>
#include <cstring>

namespace VtScreenCodec {

void DirtyRects::initBlockType16x8(int32_t blockRow, uint8_t* types, int32_t count) const {
    if (count <= 0)
        return;
    if (!useRects) {
        std::memset(types, 1, static_cast<size_t>(count));
        return;
    }
    std::memset(types, 0, static_cast<size_t>(count));
    const int64_t top = 8 * int64_t(blockRow), bottom = top + 8;
    for (DirtyRect const& r : rects) {
        // Half-open test: y 8 with height 8 touches block row 1 alone.
        if (!(r.y < bottom && int64_t(r.y) + r.height > top))
            continue;
        // Truncating division, as the rectangles are given; then clamped to the row.
        const int64_t first = std::clamp<int64_t>(int64_t(r.x) / 16, 0, count - 1);
        // x 20 with width 30 gives columns 20 / 16 = 1 to 49 / 16 = 3.
        const int64_t last = std::clamp<int64_t>((int64_t(r.x) + r.width - 1) / 16, 0, count - 1);
        for (int64_t c = first; c <= last; ++c)
            types[c] = 1;
    }
}

} // namespace VtScreenCodec

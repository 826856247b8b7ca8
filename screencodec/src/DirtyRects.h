// The changed rectangles of a frame, handed to the encoder so it only tests
// blocks that may have changed. A value type; copied per coding thread.
#pragma once

#include <cstdint>
#include <vector>

namespace VtScreenCodec {

// In pixels; rows counted from the picture's first row as the codec addresses it.
struct DirtyRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct DirtyRects {
    bool useRects = false; // false: every block may have changed
    std::vector<DirtyRect> rects;

    // Seeds one block row of the block-type map: 1 for blocks that may have
    // changed, 0 for the others.
    void initBlockType16x8(int32_t blockRow, uint8_t* types, int32_t count) const;
};

} // namespace VtScreenCodec

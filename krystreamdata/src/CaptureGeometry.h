// The 32-bit geometry of captured side data: points and rectangles in global display coordinates
// (top-left origin of the main display), float32 members in the order the stream data files store
// them. Plain values.
#pragma once

namespace KryStreamData {

struct CGPoint {
    float x = 0;
    float y = 0;
};

struct CGRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

} // namespace KryStreamData

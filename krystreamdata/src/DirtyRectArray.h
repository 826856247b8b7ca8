// A list of rectangles of one changed-rectangle sample. Owned by the ring slot that carries it.
#pragma once

#include "krystreamdata/CaptureGeometry.h"

#include <cstdint>
#include <memory>

namespace KryStreamData {

class DirtyRectArray {
public:
    DirtyRectArray() = default;
    DirtyRectArray(DirtyRectArray const& other);
    DirtyRectArray& operator=(DirtyRectArray const& other);

    // Frees the array and makes one of n rectangles; their contents are undefined until written.
    void resize(int32_t n);

    int32_t count = 0;
    std::unique_ptr<CGRect[]> rects;
};

} // namespace KryStreamData

/*
 * Copies the rectangles themselves, so two arrays never share storage.
 */
#include "krystreamdata/DirtyRectArray.h"

#include <algorithm>

namespace KryStreamData {

DirtyRectArray::DirtyRectArray(DirtyRectArray const& other) {
    *this = other;
}

DirtyRectArray& DirtyRectArray::operator=(DirtyRectArray const& other) {
    // Without this check, copying an array onto itself would free its rectangles in resize before
    // they were read.
    if (this != &other) {
        resize(other.count);
        std::copy_n(other.rects.get(), count, rects.get());
    }
    return *this;
}

void DirtyRectArray::resize(int32_t n) {
    rects.reset();
    count = n;
    if (n > 0)
        rects = std::make_unique<CGRect[]>(static_cast<size_t>(n));
}

} // namespace KryStreamData

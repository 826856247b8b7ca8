/*
 * Sizes the buffers of one interlaced row group and moves coded rows in and out of its byte
 * buffer, using the offset and size recorded for each local row.
 */
#include "screencodec/frame/InterlacedRowInfo.h"

#include <cstring>

namespace VtScreenCodec {

// Counts the rows g, g + groupCount and so on below blockRows: 135 rows in four groups give group
// 2 34 rows and group 3 33. The changed flags start at 1, so the first look-ahead picture is coded
// whole.
InterlacedRowInfo::InterlacedRowInfo(int32_t blockRows, int32_t blocksPerRow_, int32_t groupIndex_,
                                     int32_t groupCount_)
    : rowsInGroup(blockRows > groupIndex_ ? (blockRows + groupCount_ - groupIndex_ - 1) / groupCount_ : 0),
      capacityPerRow(kBytesPerBlock * blocksPerRow_), blocksPerRow(blocksPerRow_), groupIndex(groupIndex_),
      groupCount(groupCount_), buffer(static_cast<size_t>(rowsInGroup) * capacityPerRow + kSlackBytes, 0),
      sizes(static_cast<size_t>(rowsInGroup), 0), offsets(static_cast<size_t>(rowsInGroup), 0),
      types(static_cast<size_t>(rowsInGroup) * blocksPerRow_, 0),
      changed(static_cast<size_t>(rowsInGroup) * blocksPerRow_, 1) {}

void InterlacedRowInfo::Copy(uint8_t const* source, int32_t offset, int32_t size, int32_t rowIndex) {
    offsets[rowIndex] = offset;
    sizes[rowIndex] = size;
    if (size > 0)
        std::memcpy(buffer.data() + offset, source, static_cast<size_t>(size));
}

// A size of zero or less copies nothing and is returned as it stands.
int32_t InterlacedRowInfo::CopyRowTo(uint8_t* destination, int32_t rowIndex) const {
    const int32_t size = sizes[rowIndex];
    if (size > 0)
        std::memcpy(destination, buffer.data() + offsets[rowIndex], static_cast<size_t>(size));
    return size;
}

} // namespace VtScreenCodec

// One of the four interlaced row groups of a frame (block rows g, g + 4, ...):
// the coded rows of the group and its share of the block-type map. Owned by
// KeloH263; during a frame only the group's own coding thread touches it.
#pragma once

#include <cstdint>
#include <vector>

namespace VtScreenCodec {

struct InterlacedRowInfo {
    // Bytes kept after the rows: the writer may write one word past its last
    // bit and the encoder writes a plane's transform form in full before
    // choosing its form; the reader may read the same distance ahead.
    static constexpr int32_t kSlackBytes = 512;
    static constexpr int32_t kBytesPerBlock = 387;

    int32_t rowsInGroup = 0;
    int32_t capacityPerRow = 0;
    int32_t blocksPerRow = 0;
    int32_t groupIndex = 0;
    int32_t groupCount = 4;
    std::vector<uint8_t> buffer;  // rowsInGroup x capacityPerRow (+ slack)
    std::vector<int32_t> sizes;   // per local row
    std::vector<int32_t> offsets; // per local row
    std::vector<uint8_t> types;   // rowsInGroup x blocksPerRow
    std::vector<uint8_t> changed; // rowsInGroup x blocksPerRow, look-ahead flags

    InterlacedRowInfo() = default;
    InterlacedRowInfo(int32_t blockRows, int32_t blocksPerRow, int32_t groupIndex, int32_t groupCount = 4);

    int32_t capacity() const { return rowsInGroup * capacityPerRow; }

    // Records the row's place and copies its bytes in; the caller checks the capacity.
    void Copy(uint8_t const* source, int32_t offset, int32_t size, int32_t rowIndex);
    // Copies the row's bytes out and returns their number.
    int32_t CopyRowTo(uint8_t* destination, int32_t rowIndex) const;
};

} // namespace VtScreenCodec

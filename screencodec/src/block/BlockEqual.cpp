/*
 * Tests whether two blocks of up to 16 pixels a row hold identical bytes, for 2, 3 and 4 bytes per
 * pixel. A template builds one fixed-size row comparison for each width, and the exported
 * functions pick the pixel size.
 */
#include "screencodec/block/BlockEqual.h"

#include <cstring>
#include <utility>

namespace VtScreenCodec {

namespace {

// Compares kBytes bytes with fixed-size word loads the compiler unrolls.
template <int kBytes> inline bool rowEqual(uint8_t const* a, uint8_t const* b) {
    return std::memcmp(a, b, kBytes) == 0;
}

template <int kBytesPerPixel, size_t... kWidths>
inline int32_t blockEqual(uint8_t const* a, int32_t rowBytesA, uint8_t const* b, int32_t rowBytesB,
                          uint32_t width, int32_t height, std::index_sequence<kWidths...>) {
    using RowTest = bool (*)(uint8_t const*, uint8_t const*);
    // Entry i compares i + 1 pixels; the index sequence of 16 supplies widths 1 to 16.
    static constexpr RowTest tests[] = {rowEqual<int((kWidths + 1) * kBytesPerPixel)>...};
    // Sizes outside the table count as equal without reading a byte, so a caller must not pass a
    // wider block and rely on the answer.
    if (width == 0 || width > 16 || height <= 0)
        return 1;
    // A width of 5 at 4 bytes per pixel picks tests[4], which compares 20 bytes.
    const RowTest test = tests[width - 1];
    for (int32_t y = 0; y < height; ++y) {
        // Offsets are signed, so either picture may have negative row bytes, and the first
        // differing row ends the search.
        if (!test(a + std::ptrdiff_t(y) * rowBytesA, b + std::ptrdiff_t(y) * rowBytesB))
            return 0;
    }
    return 1;
}

} // namespace

int32_t kry_block_equal_16x8_32bpp_partial(uint8_t const* a, int32_t rowBytesA, uint8_t const* b,
                                           int32_t rowBytesB, uint32_t width, int32_t height) {
    return blockEqual<4>(a, rowBytesA, b, rowBytesB, width, height, std::make_index_sequence<16>());
}

int32_t kry_block_equal_16x8_24bpp_partial(uint8_t const* a, int32_t rowBytesA, uint8_t const* b,
                                           int32_t rowBytesB, uint32_t width, int32_t height) {
    return blockEqual<3>(a, rowBytesA, b, rowBytesB, width, height, std::make_index_sequence<16>());
}

int32_t kry_block_equal_16x8_16bpp_partial(uint8_t const* a, int32_t rowBytesA, uint8_t const* b,
                                           int32_t rowBytesB, uint32_t width, int32_t height) {
    return blockEqual<2>(a, rowBytesA, b, rowBytesB, width, height, std::make_index_sequence<16>());
}

// These single-row tests share rowEqual with the block comparison.
bool compare_3_bytes(uint8_t const* a, uint8_t const* b) {
    return rowEqual<3>(a, b);
}
bool compare_9_bytes(uint8_t const* a, uint8_t const* b) {
    return rowEqual<9>(a, b);
}
bool compare_12_bytes(uint8_t const* a, uint8_t const* b) {
    return rowEqual<12>(a, b);
}
bool compare_16_bytes(uint8_t const* a, uint8_t const* b) {
    return rowEqual<16>(a, b);
}
bool compare_21_bytes(uint8_t const* a, uint8_t const* b) {
    return rowEqual<21>(a, b);
}
bool compare_45_bytes(uint8_t const* a, uint8_t const* b) {
    return rowEqual<45>(a, b);
}

} // namespace VtScreenCodec

// Byte-exact comparison of a 16x8 (or smaller edge) block in two pictures,
// in the caller's pixel layout. Stateless; any thread.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

using BlockEqualFunction = int32_t (*)(uint8_t const* a, int32_t rowBytesA, uint8_t const* b,
                                       int32_t rowBytesB, uint32_t width, int32_t height);

// 1 when the first height rows of width pixels are equal, else 0. A width of
// 0 or above 16, or a height of 0 or less, compares nothing and gives 1.
int32_t kry_block_equal_16x8_32bpp_partial(uint8_t const* a, int32_t rowBytesA, uint8_t const* b,
                                           int32_t rowBytesB, uint32_t width, int32_t height);
int32_t kry_block_equal_16x8_24bpp_partial(uint8_t const* a, int32_t rowBytesA, uint8_t const* b,
                                           int32_t rowBytesB, uint32_t width, int32_t height);
int32_t kry_block_equal_16x8_16bpp_partial(uint8_t const* a, int32_t rowBytesA, uint8_t const* b,
                                           int32_t rowBytesB, uint32_t width, int32_t height);

bool compare_3_bytes(uint8_t const* a, uint8_t const* b);
bool compare_9_bytes(uint8_t const* a, uint8_t const* b);
bool compare_12_bytes(uint8_t const* a, uint8_t const* b);
bool compare_16_bytes(uint8_t const* a, uint8_t const* b);
bool compare_21_bytes(uint8_t const* a, uint8_t const* b);
bool compare_45_bytes(uint8_t const* a, uint8_t const* b);

} // namespace VtScreenCodec

// Codes one 16x8 plane (128 samples) of a YUV block to and from the bit
// stream: transform form, flat form (the mean) or raw form. Stateless free
// functions over read-only tables; any thread.
#pragma once

#include "screencodec/block/BitStreamReader.h"
#include "screencodec/block/BitStreamWriter.h"
#include "screencodec/block/KryDCT4x4.h"

#include <cstdint>

namespace VtScreenCodec {

// The most a coded plane occupies once the encoder has chosen its form.
constexpr int kMaxPlaneBits = 1026;
// The most the encoder writes before choosing (transform form in full).
constexpr int kMaxTransientPlaneBits = 1 + 8 * (13 + 9 + 15 * 20);
// The most the decoder reads for one plane before it fails or finishes.
constexpr int kMaxDecodedPlaneBits = kMaxTransientPlaneBits;

// The settings' level must be 2..14.
using PlaneCompressFunction = void (*)(uint8_t const* plane, KryDCT4x4Settings const* settings,
                                       BitStreamWriter& writer);
// 1 on success, 0 when the data is corrupt (or the level has no tables).
using PlaneDecompressFunction = int (*)(BitStreamReader& reader, KryDCT4x4Settings const* settings,
                                        uint8_t* plane);

void h261_compress_16x8_block_C(uint8_t const* plane, KryDCT4x4Settings const* settings,
                                BitStreamWriter& writer);
void h261_compress_16x8_block_SSE2(uint8_t const* plane, KryDCT4x4Settings const* settings,
                                   BitStreamWriter& writer);
void h261_compress_16x8_block_SSSE3(uint8_t const* plane, KryDCT4x4Settings const* settings,
                                    BitStreamWriter& writer);

int h261_decompress_16x8_block_C(BitStreamReader& reader, KryDCT4x4Settings const* settings, uint8_t* plane);
int h261_decompress_16x8_block_SSE2(BitStreamReader& reader, KryDCT4x4Settings const* settings,
                                    uint8_t* plane);
int h261_decompress_16x8_block_SSSE3(BitStreamReader& reader, KryDCT4x4Settings const* settings,
                                     uint8_t* plane);

} // namespace VtScreenCodec

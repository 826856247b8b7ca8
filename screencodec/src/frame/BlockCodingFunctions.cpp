/*
 * Fills the table of functions a session codes with: the processor level picks the transforms and
 * plane coders, and the pixel format's row supplies the comparison and colour converters.
 */
#include "screencodec/frame/BlockCodingFunctions.h"

#include "screencodec/PixelFormat.h"
#include "screencodec/block/BlockFunctionTable.h"

namespace VtScreenCodec {

BlockCodingFunctions BlockCodingFunctions::select(int32_t width, int32_t height, int32_t pixelFormat,
                                                  ProcessorLevel level) {
    BlockCodingFunctions f;
    f.width = width;
    f.height = height;
    f.bytesPerPixel = pixelFormatBytesPerPixel(pixelFormat);
    f.pixelFormat = pixelFormat;
    f.level = level;
    // A level matching none of the cases would leave these four pointers null, so a new level
    // needs its own case here.
    switch (level) {
    case ProcessorLevel::SSSE3:
        f.forwardTransform = dct_4x_8s_16s_spotlevel_SSSE3;
        f.inverseTransform = idct_4x_16s_8s_zig_SSSE3;
        f.planeCoder = h261_compress_16x8_block_SSSE3;
        f.planeDecoder = h261_decompress_16x8_block_SSSE3;
        break;
    case ProcessorLevel::SSE2:
        f.forwardTransform = dct_4x_8s_16s_spotlevel_SSE2;
        f.inverseTransform = idct_4x_16s_8s_zig_SSE2;
        f.planeCoder = h261_compress_16x8_block_SSE2;
        f.planeDecoder = h261_decompress_16x8_block_SSE2;
        break;
    case ProcessorLevel::Plain:
        f.forwardTransform = dct_4x_8s_16s_spotlevel_C;
        f.inverseTransform = idct_4x_16s_8s_zig_C;
        f.planeCoder = h261_compress_16x8_block_C;
        f.planeDecoder = h261_decompress_16x8_block_C;
        break;
    }
    // For a format with no row, blockEqual, encoder and decoder keep their null defaults while the
    // transforms and plane coders are still set. A caller must therefore check them before coding
    // a picture in such a format.
    if (BlockFunctionTableRow const* row = findBlockFunctionRow(pixelFormat)) {
        f.blockEqual = row->blockEqual;
        f.encoder = row->encoder(level);
        f.decoder = row->decoder(level);
    }
    return f;
}

} // namespace VtScreenCodec

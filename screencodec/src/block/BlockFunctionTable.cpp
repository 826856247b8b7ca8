#include "screencodec/block/BlockFunctionTable.h"

#include "screencodec/block/ColorConversion.h"
#include "screencodec/converters/PixelConverters.h"

namespace VtScreenCodec {

const BlockFunctionTableRow blockFunctionTable[7] = {
    {1, kry_block_equal_16x8_32bpp_partial, RGBAtoYUV16x8_SSE2, RGBAtoYUV16x8_SSE2, RGBAtoYUV16x8,
     YUVtoRGBA16x8_SSE2, YUVtoRGBA16x8_SSE2, YUVtoRGBA16x8},
    {3, kry_block_equal_16x8_32bpp_partial, BGRAtoYUV16x8_SSE2, BGRAtoYUV16x8_SSE2, BGRAtoYUV16x8,
     YUVtoBGRA16x8_SSE2, YUVtoBGRA16x8_SSE2, YUVtoBGRA16x8},
    {2, kry_block_equal_16x8_32bpp_partial, nullptr, nullptr, nullptr, YUVtoARGB16x8_SSE2, YUVtoARGB16x8_SSE2,
     YUVtoARGB16x8},
    {4, kry_block_equal_16x8_24bpp_partial, RGBtoYUV16x8_SSSE3, RGBtoYUV16x8_SSE2, RGBtoYUV16x8,
     YUVtoRGB16x8_SSSE3, YUVtoRGB16x8_SSE2, YUVtoRGB16x8},
    {5, kry_block_equal_16x8_24bpp_partial, BGRtoYUV16x8_SSSE3, BGRtoYUV16x8_SSE2, BGRtoYUV16x8,
     YUVtoBGR16x8_SSSE3, YUVtoBGR16x8_SSE2, YUVtoBGR16x8},
    {6, kry_block_equal_16x8_16bpp_partial, RGB565toYUV16x8_SSE2, RGB565toYUV16x8_SSE2, RGB565toYUV16x8,
     nullptr, nullptr, nullptr},
    {7, kry_block_equal_16x8_16bpp_partial, BGR555toYUV16x8_SSE2, BGR555toYUV16x8_SSE2, BGR555toYUV16x8,
     nullptr, nullptr, nullptr},
};

BlockFunctionTableRow const* findBlockFunctionRow(int32_t format) {
    for (BlockFunctionTableRow const& row : blockFunctionTable)
        if (row.format == format)
            return &row;
    return nullptr;
}

bool canEncodeFormat(int32_t format) {
    BlockFunctionTableRow const* row = findBlockFunctionRow(format);
    return row && row->blockEqual && row->encoder(selectedProcessorLevel());
}

bool canDecodeFormat(int32_t format) {
    BlockFunctionTableRow const* row = findBlockFunctionRow(format);
    return row && row->decoder(selectedProcessorLevel());
}

} // namespace VtScreenCodec

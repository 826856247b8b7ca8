/*
 * Rebuilds a row group's blocks in the picture from the group's type map and stored bits. Skipped
 * blocks leave the picture's pixels alone, so the picture must already hold the previous frame. On
 * failure the blocks decoded so far stay in the picture and the frame is not counted.
 */
#include "screencodec/frame/KeloDecompressorSession.h"

#include "screencodec/block/BitStreamReader.h"
#include "screencodec/block/ColorConversion.h"

namespace VtScreenCodec {

KeloDecompressorSession::KeloDecompressorSession(int32_t width, int32_t height, int32_t rowBytes,
                                                 _PixelFormat pixelFormat, InterlacedRowInfo* group,
                                                 ThreadTimingBreakdown* timing)
    : KeloSessionBase(width, height, rowBytes, pixelFormat, group, timing) {}

bool KeloDecompressorSession::decodeFrame(uint8_t* picture) {
    selectFunctions();
    BlockCodingFunctions const& f = m_functions;
    InterlacedRowInfo& g = *m_group;
    // Summed in 64 bits over the whole group; the check below is against this total, not the
    // current row's size.
    int64_t storedBits = 0;
    for (int32_t local = 0; local < g.rowsInGroup; ++local)
        storedBits += int64_t(g.sizes[local]) * 8;

    int64_t readPosition = 0; // bytes
    YUVBlock16x8 block;
    for (int32_t local = 0; local < g.rowsInGroup; ++local) {
        const int32_t r = g.groupIndex + local * g.groupCount;
        uint8_t const* types = g.types.data() + std::ptrdiff_t(local) * g.blocksPerRow;
        uint8_t* row = picture + std::ptrdiff_t(8) * r * m_rowBytes;
        const int32_t height = blockHeight(r);
        // A fresh reader per row starts on a byte boundary, as the encoder's fresh writer does.
        BitStreamReader reader(g.buffer.data() + readPosition);
        for (int32_t c = 0; c < m_blocksPerRow; ++c) {
            if (types[c] == 0)
                continue;
            // Any non-zero type other than 1 selects setting B, the counterpart of the encoder's
            // type 2.
            KryDCT4x4Settings const* settings = types[c] == 1 ? m_settingsA.get() : m_settingsB.get();
            for (int plane = 0; plane < 3; ++plane) {
                // A plane reads at most a few hundred bytes past the stored
                // data (into the group's slack) before this check refuses it.
                if (!f.planeDecoder(reader, settings, block.plane(plane)))
                    return false;
                if (readPosition * 8 + reader.bitCount() > storedBits)
                    return false;
            }
            Partial_Decode_YUV(f.decoder, row + std::ptrdiff_t(f.bytesPerPixel) * 16 * c, m_rowBytes, &block,
                               blockWidth(c), height, f.bytesPerPixel);
        }
        // Rounds the bits used up to whole bytes: 13 bits advance by 2. The next row starts where
        // this one's reading ended, not at offsets[].
        readPosition += (reader.bitCount() + 7) / 8;
    }
    ++m_frameCount;
    return true;
}

} // namespace VtScreenCodec

/*
 * Codes a row group's blocks into the group's buffer, recording each row's offset and size and
 * each block's type. For every block it decides whether to code or skip it, converts coded ones to
 * planes and writes the three planes in turn. In look-ahead mode the changed flags carry a
 * decision from one frame to the next, so frames must be passed in picture order.
 */
#include "screencodec/frame/KeloCompressorSession.h"

#include "screencodec/block/BitStreamWriter.h"
#include "screencodec/block/ColorConversion.h"

namespace VtScreenCodec {

KeloCompressorSession::KeloCompressorSession(int32_t width, int32_t height, int32_t rowBytes,
                                             _PixelFormat pixelFormat, InterlacedRowInfo* group,
                                             ThreadTimingBreakdown* timing, bool lookAhead)
    : KeloSessionBase(width, height, rowBytes, pixelFormat, group, timing), m_lookAhead(lookAhead) {}

void KeloCompressorSession::encodeFrame(uint8_t const* current, uint8_t const* previous) {
    encodeFrame(current, previous, DirtyRects{});
}

void KeloCompressorSession::encodeFrame(uint8_t const* current, uint8_t const* previous,
                                        DirtyRects const& rects) {
    selectFunctions();
    InterlacedRowInfo& g = *m_group;
    int32_t position = 0;
    for (int32_t local = 0; local < g.rowsInGroup; ++local) {
        const int32_t r = g.groupIndex + local * g.groupCount;
        const std::ptrdiff_t rowOffset = std::ptrdiff_t(8) * r * m_rowBytes;
        // A null picture stays null here, because encodeBlockRow tests for it.
        uint8_t const* cur = current ? current + rowOffset : nullptr;
        uint8_t const* prev = previous ? previous + rowOffset : nullptr;
        uint8_t* types = g.types.data() + std::ptrdiff_t(local) * g.blocksPerRow;
        uint8_t* changed = g.changed.data() + std::ptrdiff_t(local) * g.blocksPerRow;
        // Rows are packed end to end rather than at capacityPerRow steps; the decoder reads them
        // back the same way.
        g.offsets[local] = position;
        const int32_t size = encodeBlockRow(cur, prev, types, changed, g.buffer.data() + position, rects, r);
        g.sizes[local] = size;
        position += size;
    }
    ++m_frameCount;
}

int32_t KeloCompressorSession::encodeBlockRow(uint8_t const* current, uint8_t const* previous, uint8_t* types,
                                              uint8_t* changed, uint8_t* out, DirtyRects const& rects,
                                              int32_t blockRow) {
    BlockCodingFunctions const& f = m_functions;
    BitStreamWriter writer(out);
    // Must run before the loop, which compares just the blocks whose type is 1 and then overwrites
    // the type with the coded result.
    if (current)
        rects.initBlockType16x8(blockRow, types, m_blocksPerRow);
    const int32_t height = blockHeight(blockRow);
    uint8_t const* source = m_lookAhead ? previous : current;
    YUVBlock16x8 block;
    for (int32_t c = 0; c < m_blocksPerRow; ++c) {
        const int32_t width = blockWidth(c);
        const std::ptrdiff_t x = std::ptrdiff_t(f.bytesPerPixel) * 16 * c;
        bool coded, again;
        if (!m_lookAhead) {
            coded = !previous || (types[c] == 1 && !f.blockEqual(previous + x, m_rowBytes, current + x,
                                                                 m_rowBytes, width, height));
            again = false;
            changed[c] = 0;
        } else {
            // Read the old flag before replacing it: it says whether this picture's block differed
            // from the one before. A block that changes now and again in the following picture is
            // coded as type 2; once it stops changing it is coded once more as type 1, then
            // skipped as type 0.
            coded = previous && changed[c];
            again = current && previous && types[c] == 1 &&
                    !f.blockEqual(previous + x, m_rowBytes, current + x, m_rowBytes, width, height);
            changed[c] = again;
        }
        if (!coded) {
            types[c] = 0;
            continue;
        }
        types[c] = again ? 2 : 1;
        Partial_Encode_YUV(f.encoder, source + x, m_rowBytes, &block, width, height, f.bytesPerPixel);
        // The type chosen above tells the decoder which setting to use, so the two choices must
        // stay in step.
        KryDCT4x4Settings const* settings = again ? m_settingsB.get() : m_settingsA.get();
        for (int plane = 0; plane < 3; ++plane)
            f.planeCoder(block.plane(plane), settings, writer);
    }
    return writer.byteSize();
}

} // namespace VtScreenCodec

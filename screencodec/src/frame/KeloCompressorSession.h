// Codes the block rows of one row group into the group's buffer. Owned by
// KeloH263; run on the group's thread during a frame.
#pragma once

#include "screencodec/DirtyRects.h"
#include "screencodec/frame/KeloSessionBase.h"

namespace VtScreenCodec {

class KeloCompressorSession : public KeloSessionBase {
public:
    KeloCompressorSession(int32_t width, int32_t height, int32_t rowBytes, _PixelFormat pixelFormat,
                          InterlacedRowInfo* group, ThreadTimingBreakdown* timing, bool lookAhead);

    // In normal mode current is the picture to code and previous the one the
    // decoder holds (null: code every block). In look-ahead mode previous is
    // the picture to code and current the one that follows (null: none).
    void encodeFrame(uint8_t const* current, uint8_t const* previous, DirtyRects const& rects);
    // As above with no changed regions.
    void encodeFrame(uint8_t const* current, uint8_t const* previous);

    // Codes one block row at out; returns its size in bytes.
    int32_t encodeBlockRow(uint8_t const* current, uint8_t const* previous, uint8_t* types, uint8_t* changed,
                           uint8_t* out, DirtyRects const& rects, int32_t blockRow);

private:
    bool m_lookAhead;
};

} // namespace VtScreenCodec

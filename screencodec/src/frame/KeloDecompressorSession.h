// Decodes the block rows of one row group from the group's buffer into the
// picture. Owned by KeloH263; run on the group's thread during a frame.
#pragma once

#include "screencodec/frame/KeloSessionBase.h"

namespace VtScreenCodec {

class KeloDecompressorSession : public KeloSessionBase {
public:
    KeloDecompressorSession(int32_t width, int32_t height, int32_t rowBytes, _PixelFormat pixelFormat,
                            InterlacedRowInfo* group, ThreadTimingBreakdown* timing);

    // Decodes the rows whose payloads the frame reader stored in the group
    // (sizes[] bytes one after another). False as soon as a plane is refused
    // or the blocks need more bits than were stored.
    bool decodeFrame(uint8_t* picture);
};

} // namespace VtScreenCodec

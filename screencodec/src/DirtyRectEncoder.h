// An encoder that is told where the picture may have changed. Implemented by
// KeloH263 beside Codec; same threading as the codec.
#pragma once

#include "screencodec/DirtyRects.h"

#include <cstdint>

namespace VtScreenCodec {

class DirtyRectEncoder {
public:
    virtual ~DirtyRectEncoder() = default;
    // Returns the length of the frame written to out.
    virtual int32_t compressFrame(DirtyRects const& rects, uint8_t const* current, unsigned long currentLen,
                                  uint8_t const* previous, uint8_t* out, unsigned long outLen) = 0;
};

} // namespace VtScreenCodec

// One frame's encoded screen data together with the capture buffer it was made from, so that the
// buffer can go back to the capture actor once the data is written. Owned by one party at a time:
// its maker, then the message that carries it, then the actor or handler that receives it.
#pragma once

#include "recorder/CaptureBuffer.h"

#include <cstdint>
#include <memory>

namespace KryCapture {

struct CaptureBufferDeleter {
    void operator()(CaptureBuffer* buffer) const { delete buffer; }
};
using OwnedCaptureBuffer = std::unique_ptr<CaptureBuffer, CaptureBufferDeleter>;

class CompressedCaptureBuffer {
public:
    // Takes over the source and the data, leaving both slots of the caller empty.
    CompressedCaptureBuffer(OwnedCaptureBuffer& source, uint32_t capacity, uint32_t length,
                            std::unique_ptr<uint8_t[]>& data, bool keyFrame);
    CompressedCaptureBuffer(CompressedCaptureBuffer const&) = delete;
    CompressedCaptureBuffer& operator=(CompressedCaptureBuffer const&) = delete;

    // A new record with a copy of all `capacity` bytes and a clone of the source.
    std::unique_ptr<CompressedCaptureBuffer> deepCopy() const;

    // Whoever replaces the data sets both counts for the new array.
    void replaceData(std::unique_ptr<uint8_t[]> data, uint32_t capacity, uint32_t length);

    OwnedCaptureBuffer source;
    uint32_t capacity = 0;
    uint32_t length = 0;
    std::unique_ptr<uint8_t[]> data;
    bool keyFrame = false;
};

} // namespace KryCapture

// Turns one compressed frame into the bytes of one movie sample. The video handler that owns it (through
// a shared pointer) calls create and then reads data and size before it takes the next frame, all on
// the handler actor's thread.
#pragma once

#include <cstdint>

namespace KryCapture {

class CompressedCaptureBuffer;

class SampleCreator {
public:
    virtual ~SampleCreator() = default;
    // `duration` is the frame's length in frame periods.
    virtual void create(CompressedCaptureBuffer* frame, int32_t duration) = 0;
    // Valid until the next create.
    virtual uint8_t const* data() const = 0;
    virtual uint32_t size() const = 0;
};

} // namespace KryCapture

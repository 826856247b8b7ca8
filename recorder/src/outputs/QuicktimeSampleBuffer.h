// One compressed sample on its way to the track writer actor: the bytes (a malloc block that the
// receiver frees), their size, the duration in 1/30000 s and whether it is a key frame. Owned by the
// message that carries it, then by the actor that takes it.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace KryCapture {

struct QuicktimeSampleBuffer {
    QuicktimeSampleBuffer() = default;
    QuicktimeSampleBuffer(QuicktimeSampleBuffer const&) = delete;
    QuicktimeSampleBuffer& operator=(QuicktimeSampleBuffer const&) = delete;
    // A buffer dropped unread (a queue destroyed before its actor ran) still frees its bytes.
    ~QuicktimeSampleBuffer() { std::free(bytes); }

    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    int64_t duration = 0;
    bool keyFrame = false;
};

} // namespace KryCapture

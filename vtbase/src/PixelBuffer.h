// Our pixel buffer: one picture's 32-bit pixels handed to a compression session, lent by their owner
// (a KryImage) without copying, with the attachments a session reads. Shared by the image that made it
// and the callers it lends it to; not synchronised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace VtBase {

// Pixel format codes: bytes in memory order.
constexpr uint32_t k32ARGBPixelFormat = 32;         // A, R, G, B
constexpr uint32_t k32BGRAPixelFormat = 0x42475241; // 'BGRA': B, G, R, A
constexpr uint32_t k32RGBAPixelFormat = 0x52474241; // 'RGBA': R, G, B, A

struct PixelBuffer {
    uint8_t* baseAddress = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pixelFormat = 0;
    size_t bytesPerRow = 0;
    // The gamma level attached by the caller, when any.
    std::optional<float> gamma;
};

using PixelBufferRef = std::shared_ptr<PixelBuffer>;

} // namespace VtBase

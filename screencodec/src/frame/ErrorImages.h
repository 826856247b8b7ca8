// The two one-bit pictures (120 x 12) the decoder draws into a picture whose
// frame it could not decode. Constant; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace VtScreenCodec {

constexpr int kErrorImageWidth = 120;
constexpr int kErrorImageHeight = 12;
using ErrorImage = std::array<uint8_t, kErrorImageWidth * kErrorImageHeight / 8>;

// Pixel i = 120 * row + column is bit i % 8 of byte i / 8; set = white.
extern const ErrorImage corruptDataMsg;
extern const ErrorImage badVersionMsg;

inline bool errorImagePixel(ErrorImage const& image, int x, int y) {
    int const i = kErrorImageWidth * y + x;
    return (image[static_cast<std::size_t>(i / 8)] >> (i % 8)) & 1;
}

} // namespace VtScreenCodec

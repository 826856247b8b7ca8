// Fits a rendered frame into an output bitmap of another size over Cairo: the bitmap is filled with
// opaque black and the frame drawn centred at the given size (bilinear), cutting what overflows.
// Pixels are B, G, R, A with premultiplied alpha, rows packed. One thread per bitmap.
#pragma once

#include <cstdint>

namespace VtRenderLib::platform {

void drawScaledCentered(std::uint8_t const* source, int sourceWidth, int sourceHeight,
                        std::uint8_t* destination, int destinationWidth, int destinationHeight,
                        double drawnWidth, double drawnHeight);

} // namespace VtRenderLib::platform

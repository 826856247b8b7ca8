// Scales R, G, B, A pixel rows to another size with FFmpeg's scaler (bilinear). Any thread.
#pragma once

#include <vector>

namespace VtRenderLib::PixelScaler {

// Rows packed, the same row order in and out; empty when either size is not positive.
std::vector<unsigned char> scaleRgba(unsigned char const* pixels, int width, int height, int toWidth,
                                     int toHeight);

} // namespace VtRenderLib::PixelScaler

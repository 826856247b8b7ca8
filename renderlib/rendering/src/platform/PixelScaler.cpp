/*
 * Resizes one packed four-byte-per-pixel image per call, creating and releasing the swscale
 * context each time so that calls share no state.
 */
#include "rendering/platform/PixelScaler.h"

#include "moviewriter/platform/FFmpegHandles.h"

#include <memory>

namespace VtRenderLib {

std::vector<unsigned char> PixelScaler::scaleRgba(unsigned char const* pixels, int width, int height,
                                                  int toWidth, int toHeight) {
    if (pixels == nullptr || width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0)
        return {};
    std::unique_ptr<SwsContext, FFmpeg::SwsFree> const scaler(
        sws_getContext(width, height, AV_PIX_FMT_RGBA, toWidth, toHeight, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                       nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    // The sides are widened before multiplying so that a large target does not overflow int; 640 x
    // 360 gives 921600 bytes.
    std::vector<unsigned char> result(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight) *
                                      4);
    // swscale takes four planes; packed RGBA uses only the first, so the other pointers and
    // strides stay empty.
    uint8_t const* source[4] = {pixels, nullptr, nullptr, nullptr};
    int const sourceStrides[4] = {width * 4, 0, 0, 0};
    uint8_t* target[4] = {result.data(), nullptr, nullptr, nullptr};
    int const targetStrides[4] = {toWidth * 4, 0, 0, 0};
    sws_scale(scaler.get(), source, sourceStrides, 0, height, target, targetStrides);
    return result;
}

} // namespace VtRenderLib

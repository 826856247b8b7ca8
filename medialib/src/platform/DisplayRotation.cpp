#include "medialib/platform/DisplayRotation.h"

#include <cmath>
#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace VtMediaLib::platform {

int clockwiseRotation(AVStream const& stream) {
    std::size_t size = 0;
    auto const* matrix = reinterpret_cast<std::int32_t const*>(
        av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size));
    if (matrix == nullptr || size < 9 * sizeof(std::int32_t))
        return 0;
    // FFmpeg gives the angle counterclockwise; a matrix that is no rotation at all gives NaN.
    double const counterclockwise = av_display_rotation_get(matrix);
    if (!std::isfinite(counterclockwise))
        return 0;
    long const quarters = std::lround(-counterclockwise / 90.0);
    return static_cast<int>(((quarters % 4) + 4) % 4) * 90;
}

} // namespace VtMediaLib::platform

// A picture as a movie's decoder made it: in the file's own pixel format (YUV for nearly every
// movie), at its coded size, tagged with its matrix and range, with the turn the track's display
// matrix asks for. Handed from the decoder to an encoder that takes it as it is, with no conversion
// to RGB and back. Outside the platform layers only a pointer to it travels. Platform layers only.
#pragma once

#include "moviewriter/platform/FFmpegHandles.h"

#include <memory>

namespace VtRenderLib {

struct SourcePicture {
    std::unique_ptr<AVFrame, FFmpeg::FrameFree> frame;
    // Degrees clockwise the picture is turned to be shown upright: 0, 90, 180 or 270.
    int rotation = 0;
};

} // namespace VtRenderLib

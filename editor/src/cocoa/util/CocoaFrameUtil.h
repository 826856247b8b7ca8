// Frames rendered by a frame generator as Qt images. Any thread the generator serves.
#pragma once

#include "editor/core/datatypes/Size.h"

#include <QImage>
#include <cstdint>
#include <string>

namespace VtEditor {

class FrameGenerator;

class CocoaFrameUtil {
public:
    // The frame at the time, as large as fits into the largest size with the canvas's proportions,
    // upright (the flip flag turns it upside down); a null image when no frame came.
    static QImage createImageWithSize(std::int64_t time, Size largestSize, Size canvasSize,
                                      FrameGenerator const& generator, bool renderData, bool flip);
    // The frame at the time, at the size rounded to whole pixels, upright, written as a PNG file at
    // the path (replaced only by a complete file). False when no frame came or it was not written.
    static bool saveFrameAsPNG(std::int64_t time, Size size, FrameGenerator const& generator, bool renderData,
                               std::string const& path);
};

} // namespace VtEditor

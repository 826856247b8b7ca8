// A writer of one cursor data file, made by CrossPlatformWriter::create and owned by its caller;
// used by one thread (the recorder's handler actor), from startWriting to finishWriting.
#pragma once

#include "krycursordata/TimeStamp.h"

#include <cstdint>

namespace KryCursorData {

class Writer {
public:
    // Pixel formats writeCursor takes: 32-bit pixels with bytes A, R, G, B (the screen's own 32-bit
    // format), B, G, R, A, or R, G, B, A.
    static constexpr std::uint32_t kPixelFormatARGB = 32;
    static constexpr std::uint32_t kPixelFormatBGRA = 0x42475241; // 'BGRA'
    static constexpr std::uint32_t kPixelFormatRGBA = 0x52474241; // 'RGBA'

    virtual ~Writer() = default;

    // Writes the file's header; records may follow.
    virtual void startWriting() = 0;
    // One record: the cursor image with imageId is current from timeStamp on, with the opacity byte.
    // The image (rows top first, rowBytes apart; hot spot from the lower left) is stored the first
    // time its id is written and only referred to afterwards; an image without pixels, of size 0, with
    // a side above 1024 or of a pixel format the writer does not know is not stored. The pixels are only
    // read.
    virtual void writeCursor(TimeStamp const& timeStamp, std::uint64_t imageId, std::uint8_t opacity,
                             unsigned width, unsigned height, unsigned rowBytes, std::uint32_t pixelFormat,
                             void const* pixels, float hotSpotX, float hotSpotY) = 0;
    // The records so far reach the file.
    virtual void flush() = 0;
    // Flushes and closes the file; later calls do nothing.
    virtual void finishWriting() = 0;
};

} // namespace KryCursorData

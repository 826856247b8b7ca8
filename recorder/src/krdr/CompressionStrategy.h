// The coders that turn the changed rectangles of a screen frame into the payloads of the KRDR screen
// data: one rectangle at a time (compressRect) or a whole list into consecutive DRDT chunks
// (compressRects). A strategy owns its working buffer; one thread uses it at a time.
#pragma once

#include "recorder/CaptureGeometry.h"
#include "vtbase/KryImage.h"

#include <cstdint>

namespace KryCapture {

class CompressionStrategy {
public:
    virtual ~CompressionStrategy() = default;

    // Keeps the picture format and makes the working buffer for it.
    virtual void init(VtBase::tagKryImageFormat const* format) = 0;
    virtual VtBase::tagKryImageFormat const* format() const = 0;
    // Tells the codings apart: 2 delta run-length, 3 delta run-length with zlib.
    virtual int kind() const = 0;
    // Writes `count` DRDT chunks at `writePosition` and moves it past them.
    virtual void compressRects(VtBase::KryImage const* current, VtBase::KryImage const* previous, int count,
                               CGRect const* rects, bool keyFrame, uint8_t*& writePosition) = 0;
    // Codes one rectangle into the strategy's buffer: `data` points there until the next call. With
    // keyFrame set the previous picture is not read.
    virtual void compressRect(VtBase::KryImage const* current, VtBase::KryImage const* previous,
                              CGRect const& rect, bool keyFrame, uint32_t& length, uint8_t const*& data) = 0;
};

} // namespace KryCapture

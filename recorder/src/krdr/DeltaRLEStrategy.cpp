/*
 * Turns a changed rectangle into a delta run-length stream inside one reused buffer. init sizes
 * that buffer from the format and has to run before compressRect, which cuts the rectangle to the
 * picture, picks the mask and encodes. The stream handed out lies in the buffer, so the next call
 * overwrites it.
 */
#include "recorder/krdr/DeltaRLEStrategy.h"

#include "recorder/krdr/DeltaRLE.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>

namespace KryCapture {

CodedRect codedRectInPicture(CGRect const& rect, uint32_t pictureWidth, uint32_t pictureHeight) {
    // Truncation comes before the origin test: x = -0.5 becomes 0 and passes, x = -1 gives an
    // empty rectangle.
    CodedRect r{int(rect.x), int(rect.y), int(rect.width), int(rect.height)};
    if (r.x < 0 || r.y < 0 || int64_t(r.x) >= int64_t(pictureWidth) || int64_t(r.y) >= int64_t(pictureHeight))
        return CodedRect{};
    // In a picture 100 pixels wide, x = 90 with width 20 keeps 10 columns; a negative width
    // becomes 0.
    r.width = std::clamp<int64_t>(r.width, 0, int64_t(pictureWidth) - r.x);
    r.height = std::clamp<int64_t>(r.height, 0, int64_t(pictureHeight) - r.y);
    return r;
}

void DeltaRLEStrategy::init(VtBase::tagKryImageFormat const* format) {
    m_format = *format;
    // A stream can exceed the picture's own bytes by a few bytes per row.
    m_buffer.assign(deltaRLEBound(int(format->width), int(format->height), 4), 0);
}

uint32_t DeltaRLEStrategy::maskFor(uint32_t pixelFormat) {
    if (pixelFormat == VtBase::k32ARGBPixelFormat)
        return kDeltaRLEMaskHigh24;
    if (pixelFormat == VtBase::k32BGRAPixelFormat)
        return kDeltaRLEMaskLow24;
    return kDeltaRLEMaskFull;
}

void DeltaRLEStrategy::compressRect(VtBase::KryImage const* current, VtBase::KryImage const* previous,
                                    CGRect const& rect, bool keyFrame, uint32_t& length,
                                    uint8_t const*& data) {
    auto const* previousPixels =
        keyFrame || !previous ? nullptr : reinterpret_cast<uint32_t const*>(previous->data());
    CodedRect const r = codedRectInPicture(rect, current->width(), current->height());
    // The width doubles as the row stride, so rows must follow each other without padding.
    length = uint32_t(deltaRLEEncodeRect(previousPixels, reinterpret_cast<uint32_t const*>(current->data()),
                                         int(current->width()), int(current->height()), r.x, r.y, r.width,
                                         r.height, m_buffer.data(), maskFor(m_format.pixelFormat)));
    data = m_buffer.data();
}

} // namespace KryCapture

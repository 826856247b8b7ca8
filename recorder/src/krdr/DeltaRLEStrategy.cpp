#include "recorder/krdr/DeltaRLEStrategy.h"

#include "recorder/krdr/DeltaRLE.h"
#include "renderlib/moviewriter/PixelBuffer.h"

namespace KryCapture {

void DeltaRLEStrategy::init(VtRenderLib::tagKryImageFormat const* format) {
    m_format = *format;
    // A stream can exceed the picture's own bytes by a few bytes per row.
    m_buffer.assign(deltaRLEBound(int(format->width), int(format->height), 4), 0);
}

uint32_t DeltaRLEStrategy::maskFor(uint32_t pixelFormat) {
    if (pixelFormat == VtRenderLib::k32ARGBPixelFormat)
        return kDeltaRLEMaskHigh24;
    if (pixelFormat == VtRenderLib::k32BGRAPixelFormat)
        return kDeltaRLEMaskLow24;
    return kDeltaRLEMaskFull;
}

void DeltaRLEStrategy::compressRect(VtRenderLib::KryImage const* current,
                                    VtRenderLib::KryImage const* previous, CGRect const& rect, bool keyFrame,
                                    uint32_t& length, uint8_t const*& data) {
    auto const* previousPixels =
        keyFrame || !previous ? nullptr : reinterpret_cast<uint32_t const*>(previous->data());
    length = uint32_t(deltaRLEEncodeRect(previousPixels, reinterpret_cast<uint32_t const*>(current->data()),
                                         int(current->width()), int(current->height()), int(rect.x),
                                         int(rect.y), int(rect.width), int(rect.height), m_buffer.data(),
                                         maskFor(m_format.pixelFormat)));
    data = m_buffer.data();
}

} // namespace KryCapture

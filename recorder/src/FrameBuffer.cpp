#include "recorder/FrameBuffer.h"

namespace KryCapture {

FrameBuffer::FrameBuffer(VtBase::tagKryImageFormat const* format) : KryImage(*format) {
    init();
}

FrameBuffer::FrameBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel)
    : KryImage(width, height, pixelFormat, bytesPerPixel, nullptr) {
    init();
}

FrameBuffer::FrameBuffer(FrameBuffer const& other)
    : Object(), KryImage(other), m_dirtyRects(other.m_dirtyRects) {}

} // namespace KryCapture

#include "recorder/VideoInput.h"

#include "vtbase/KryException.h"

namespace KryCapture {

VideoInput::VideoInput(VtBase::tagKryRect const& rect, float frameRate, uint32_t pixelFormat,
                       uint32_t bytesPerPixel)
    : m_rect(rect), m_frameRate(frameRate), m_pixelFormat(pixelFormat), m_bytesPerPixel(bytesPerPixel) {}

VideoInput::~VideoInput() {
    if (m_handler != nullptr)
        m_handler->release();
}

void VideoInput::setCaptureHandler(VideoCaptureHandler* handler) {
    if (handler == nullptr)
        throw VtBase::KryException("Setting MediaInput's capture handler to NULL.");
    if (handler == m_handler)
        return;
    handler->retain();
    if (m_handler != nullptr)
        m_handler->release();
    m_handler = handler;
}

void VideoInput::getCaptureHandlers(std::set<CaptureHandler*>* handlers) {
    if (m_handler != nullptr)
        handlers->insert(m_handler);
}

} // namespace KryCapture

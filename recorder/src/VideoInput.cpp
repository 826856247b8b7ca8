/*
 * Holds the format of a video source and a retained reference to its one handler, which can be
 * replaced but never set to null.
 */
#include "recorder/VideoInput.h"

#include "vtbase/KryException.h"

namespace KryCapture {

VideoInput::VideoInput(VtBase::tagKryRect const& rect, float frameRate, uint32_t pixelFormat,
                       uint32_t bytesPerPixel)
    : m_rect(rect), m_frameRate(frameRate), m_pixelFormat(pixelFormat), m_bytesPerPixel(bytesPerPixel) {}

VideoInput::~VideoInput() = default;

void VideoInput::setCaptureHandler(VideoCaptureHandler* handler) {
    if (handler == nullptr)
        throw VtBase::KryException("Setting MediaInput's capture handler to NULL.");
    m_handler = VtBase::ObjectRef<VideoCaptureHandler>::retain(handler);
}

void VideoInput::getCaptureHandlers(std::set<CaptureHandler*>* handlers) {
    // Before a handler is set the caller's set stays as it was, so it never receives a null
    // pointer.
    if (m_handler)
        handlers->insert(m_handler.get());
}

} // namespace KryCapture

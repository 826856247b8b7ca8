// One camera frame on its way from the camera's thread to the camera actor: the frame's pixels (kept
// alive for the buffer's life), its host time, presentation time and duration, and the input and
// capture handler it belongs to. Owned by the message that carries it; one thread at a time.
#pragma once

#include "vtbase/PixelBuffer.h"

#include <cstdint>

namespace KryCapture {

class VideoInput;
class VideoCaptureHandler;

// A time as a value on a time scale.
struct CaptureTime {
    int64_t value = 0;
    int32_t timeScale = 0;
    double seconds() const { return timeScale > 0 ? double(value) / double(timeScale) : 0.0; }
    bool isZero() const { return value == 0; }
};

class QTCameraBuffer {
public:
    QTCameraBuffer(VtBase::PixelBufferRef frame, CaptureTime hostTime, CaptureTime presentationTime,
                   CaptureTime duration, VideoInput* input, VideoCaptureHandler* handler)
        : m_frame(std::move(frame)), m_hostTime(hostTime), m_presentationTime(presentationTime),
          m_duration(duration), m_input(input), m_handler(handler) {}

    VtBase::PixelBufferRef const& videoFrame() const { return m_frame; }
    CaptureTime hostTime() const { return m_hostTime; }
    CaptureTime presentationTime() const { return m_presentationTime; }
    CaptureTime duration() const { return m_duration; }
    VideoInput* input() const { return m_input; }
    VideoCaptureHandler* handler() const { return m_handler; }

private:
    VtBase::PixelBufferRef m_frame;
    CaptureTime m_hostTime;
    CaptureTime m_presentationTime;
    CaptureTime m_duration;
    VideoInput* m_input;
    VideoCaptureHandler* m_handler;
};

} // namespace KryCapture

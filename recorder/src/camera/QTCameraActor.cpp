#include "recorder/camera/QTCameraActor.h"

#include "recorder/VideoCaptureHandler.h"
#include "recorder/VideoInput.h"
#include "recorder/camera/CameraActorCodes.h"

#include <cmath>

namespace KryCapture {

QTCameraActor::QTCameraActor(float frameRate, CaptureClock& clock) : m_clock(clock), m_frameRate(frameRate) {
    setName("qtcameraactor");
}

void QTCameraActor::handleMessage(Cueline::Message* message) {
    switch (message->code) {
    case CameraCode::Frame:
        m_currentFrame = Cueline::takePayload<QTCameraBuffer>(message);
        ++m_framesReceived;
        break;
    case CameraCode::Tick:
        if (!m_paused && m_framesReceived > 0) {
            write();
            m_framesReceivedAtLastTick = m_framesReceived;
        }
        break;
    case CameraCode::CameraStart:
        m_paused = false;
        break;
    case CameraCode::Pause:
        m_paused = true;
        m_pauseStart = m_clock.now();
        emit(CameraCode::CameraPauseTaken);
        break;
    case CameraCode::Resume:
        m_paused = false;
        m_totalPaused += m_clock.now() - m_pauseStart;
        break;
    default:
        break;
    }
}

void QTCameraActor::quit() {
    if (m_framesReceivedAtLastTick > 0)
        write();
}

void QTCameraActor::write() {
    if (!m_currentFrame)
        return;
    double const now = m_clock.now();
    int64_t frames = 1;
    if (m_firstWriteTime == 0.0) {
        m_firstWriteTime = now;
    } else {
        // Ticks come once a period, a little early or late. Cutting the count would make a tick just
        // early of its period write nothing and the next one a frame held for two; the nearest whole
        // period keeps one event per tick while the stream still follows the wall clock.
        frames =
            std::llround((now - m_firstWriteTime - m_totalPaused) * m_frameRate - double(m_framesWritten));
        if (frames < 1)
            return;
    }
    VideoCaptureHandler* handler = m_currentFrame->handler();
    if (handler)
        handler->videoEvent(m_currentFrame->input(), m_currentFrame->videoFrame(),
                            int64_t(double(m_framesWritten) * 30000.0 / m_frameRate),
                            int64_t(double(frames) * 30000.0 / m_frameRate), 30000, 3, nullptr);
    m_framesWritten += frames;
}

} // namespace KryCapture

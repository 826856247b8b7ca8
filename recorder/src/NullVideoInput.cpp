#include "recorder/NullVideoInput.h"

#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <cmath>
#include <cstdio>
#include <pthread.h>

namespace KryCapture {

NullVideoThread::NullVideoThread(float rate, NullVideoInput* input, CaptureClock& clock)
    : Timer(rate, 15, SCHED_RR, clock), m_input(input) {}

double NullVideoThread::tick() {
    try {
        m_input->deliverFrames();
    } catch (VtBase::KryException const& failure) {
        // Thrown on this thread it would end the process: the recording stops through its error path.
        stop();
        m_input->deliveryFailed(failure.what());
    }
    return clock().now();
}

NullVideoInput::NullVideoInput(VtBase::tagKryRect const& rect, float frameRate, uint32_t pixelFormat,
                               uint32_t bytesPerPixel, CaptureClock& clock)
    : VideoInput(rect, frameRate, pixelFormat, bytesPerPixel), m_clock(clock) {}

NullVideoInput::~NullVideoInput() {
    if (m_thread && m_threadRunning) {
        m_thread->stop();
        m_thread->join();
    }
    m_thread.reset();
    m_blackFrame.reset();
}

void NullVideoInput::prepareCapture() {
    m_thread =
        VtBase::ObjectRef<NullVideoThread>::retain(new NullVideoThread(float(getFrameRate()), this, m_clock));
    m_state = 0;
}

void NullVideoInput::startCapture() {
    m_startTime = m_clock.now();
    // Before the thread: a failed first frame leaves its 4 standing.
    m_state = 1;
    m_thread->start();
    m_threadRunning = true;
}

void NullVideoInput::pauseCapture() {
    m_thread->stop();
    m_thread->join();
    m_threadRunning = false;
    m_pauseStart = m_clock.now();
    m_state = 2;
}

void NullVideoInput::unpauseCapture() {
    m_pausedTotal += m_clock.now() - m_pauseStart;
    m_state = 1;
    m_thread->start();
    m_threadRunning = true;
}

void NullVideoInput::stopCapture() {
    if (m_thread) {
        if (m_threadRunning) {
            m_thread->stop();
            m_thread->join();
            m_threadRunning = false;
        }
        m_thread.reset();
    }
    m_state = 3;
}

void NullVideoInput::deliverFrames() {
    int const rate = getFrameRate();
    double const elapsed = m_clock.now() - m_startTime - m_pausedTotal;
    auto const target = int64_t(std::trunc(double(rate) * elapsed));
    auto const n = int32_t(target - m_framesDelivered);
    if (n <= 0 || rate <= 0)
        return;
    int64_t const duration = int64_t(n) * 30000 / rate;
    int64_t const time = m_framesDelivered * 30000 / rate;
    if (!m_blackFrame)
        createBlackFrame();
    // Display time and duration both valid.
    constexpr uint32_t flags = 3;
    captureHandler()->videoEvent(this, m_blackFrame->getCVPixelBuffer(), time, duration, 30000, flags,
                                 nullptr);
    m_framesDelivered += n;
}

void NullVideoInput::deliveryFailed(char const* message) {
    VtLog::error("NullVideoInput: ", message);
    m_state = 4;
    notify();
}

void NullVideoInput::createBlackFrame() {
    VtBase::tagKryRect const rect = getRect();
    if (rect.width <= 0 || rect.height <= 0 || getBytesPerPixel() <= 0)
        throw VtBase::KryException("Error creating black frame");
    // A null pixel pointer makes the image allocate zeroed pixels of its own.
    m_blackFrame = VtBase::ObjectRef<VtBase::KryImage>::retain(
        new VtBase::KryImage(uint32_t(rect.width), uint32_t(rect.height), uint32_t(getPixelFormat()),
                             uint32_t(getBytesPerPixel()), nullptr));
    try {
        m_blackFrame->createCVPixelBufferWithPixelFormat(uint32_t(getPixelFormat()));
    } catch (VtBase::SetupException const&) {
        throw VtBase::KryException("Error creating black frame");
    }
}

} // namespace KryCapture

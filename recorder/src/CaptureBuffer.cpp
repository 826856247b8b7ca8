#include "recorder/CaptureBuffer.h"

#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"

namespace KryCapture {

CaptureBuffer::CaptureBuffer(VtBase::tagKryImageFormat const* format, int flags) {
    if ((flags & WithFrame) != 0 && format != nullptr)
        frame = VtBase::ObjectRef<FrameBuffer>::retain(new FrameBuffer(format));
    if ((flags & WithCursor) != 0)
        cursor = VtBase::ObjectRef<CursorBuffer>::retain(new CursorBuffer());
    initSync();
}

CaptureBuffer::CaptureBuffer(CaptureBuffer const& other)
    : Object(), duration(other.duration), timeScale(other.timeScale), full(other.full),
      captureTime(other.captureTime) {
    if (other.frame)
        frame = VtBase::ObjectRef<FrameBuffer>::retain(new FrameBuffer(*other.frame));
    if (other.cursor)
        cursor = VtBase::ObjectRef<CursorBuffer>::retain(new CursorBuffer(*other.cursor));
    initSync();
}

CaptureBuffer::~CaptureBuffer() {
    pthread_cond_destroy(&m_emptied);
    pthread_cond_destroy(&m_filled);
    pthread_mutex_destroy(&m_mutex);
}

void CaptureBuffer::initSync() {
    pthread_mutex_init(&m_mutex, nullptr);
    pthread_cond_init(&m_filled, nullptr);
    pthread_cond_init(&m_emptied, nullptr);
}

void CaptureBuffer::waitUntilEmpty() {
    pthread_mutex_lock(&m_mutex);
    while (full != 0)
        pthread_cond_wait(&m_emptied, &m_mutex);
    pthread_mutex_unlock(&m_mutex);
}

void CaptureBuffer::markFull() {
    pthread_mutex_lock(&m_mutex);
    full = 1;
    pthread_cond_signal(&m_filled);
    pthread_mutex_unlock(&m_mutex);
}

void CaptureBuffer::waitUntilFull() {
    pthread_mutex_lock(&m_mutex);
    while (full != 1)
        pthread_cond_wait(&m_filled, &m_mutex);
    pthread_mutex_unlock(&m_mutex);
}

void CaptureBuffer::markEmpty() {
    pthread_mutex_lock(&m_mutex);
    full = 0;
    pthread_cond_signal(&m_emptied);
    pthread_mutex_unlock(&m_mutex);
}

} // namespace KryCapture

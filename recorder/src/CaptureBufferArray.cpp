#include "recorder/CaptureBufferArray.h"

#include "recorder/CursorBuffer.h"

namespace KryCapture {

CaptureBufferArray::CaptureBufferArray(VtBase::tagKryImageFormat const* format, int32_t count, int flags)
    : m_buffers(std::size_t(count)), m_count(count) {
    for (int32_t i = 0; i < count; ++i)
        m_buffers[i] = VtBase::ObjectRef<CaptureBuffer>::retain(new CaptureBuffer(format, flags));
    pthread_mutex_init(&m_mutex, nullptr);
}

CaptureBufferArray::~CaptureBufferArray() {
    pthread_mutex_destroy(&m_mutex);
}

CaptureBuffer* CaptureBufferArray::nextWrite() {
    pthread_mutex_lock(&m_mutex);
    CaptureBuffer* buffer = m_buffers[m_writePosition].get();
    m_writePosition = (m_writePosition + 1) % m_count;
    pthread_mutex_unlock(&m_mutex);
    return buffer;
}

bool CaptureBufferArray::stepRead() {
    m_currentPosition = m_readPosition;
    m_readPosition = (m_readPosition + 1) % m_count;
    return m_readPosition == 0;
}

CaptureBuffer* CaptureBufferArray::current() const {
    return m_currentPosition < 0 ? nullptr : m_buffers[m_currentPosition].get();
}

void CaptureBufferArray::reset() {
    m_readPosition = 0;
    m_writePosition = 0;
    m_currentPosition = -1;
    for (int32_t i = 0; i < m_count; ++i) {
        m_buffers[i]->duration = 0;
        m_buffers[i]->full = 0;
        if (m_buffers[i]->cursor)
            m_buffers[i]->cursor->reset();
    }
}

} // namespace KryCapture

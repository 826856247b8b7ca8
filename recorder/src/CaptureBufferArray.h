// A fixed set of capture buffers that circulate through one screen pipeline, with sequential
// hand-out. The hand-out positions are for one producer and one consumer; at() may be used by either.
#pragma once

#include "recorder/CaptureBuffer.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <pthread.h>
#include <vector>

namespace KryCapture {

class CaptureBufferArray : public virtual VtBase::Object {
public:
    CaptureBufferArray(VtBase::tagKryImageFormat const* format, int32_t count, int flags);
    ~CaptureBufferArray() override;

    int32_t count() const { return m_count; }
    // No bounds check: 0 to count() - 1.
    CaptureBuffer* at(int32_t i) const { return m_buffers[i].get(); }

    // The buffer at the write position; the position moves on.
    CaptureBuffer* nextWrite();
    // Makes the read position current and moves it on; true when it wrapped to 0.
    bool stepRead();
    // The buffer made current by stepRead(), or none before the first.
    CaptureBuffer* current() const;
    // Empties every buffer and its cursor for a new recording.
    void reset();

private:
    std::vector<VtBase::ObjectRef<CaptureBuffer>> m_buffers;
    int32_t m_count;
    int32_t m_readPosition = 0;
    int32_t m_writePosition = 0;
    int32_t m_currentPosition = -1;
    pthread_mutex_t m_mutex;
};

} // namespace KryCapture

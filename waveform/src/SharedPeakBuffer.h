// The working buffer that a load job fills in place. It carries a recursive mutex and hands out lock
// objects, but nothing synchronises through them: the loader that runs the job serialises the writes
// and the copies handed out.
#pragma once

#include "waveform/PeakBuffer.h"

#include <memory>
#include <mutex>

namespace VtWaveformLib {

class SharedPeakBuffer;

// Names the buffer it was made for; making, copying and destroying it take and release nothing.
class SharedPeakBufferLock {
public:
    explicit SharedPeakBufferLock(SharedPeakBuffer* buffer) : m_buffer(buffer) {}
    virtual ~SharedPeakBufferLock() = default;
    SharedPeakBuffer* buffer() const { return m_buffer; }

private:
    SharedPeakBuffer* m_buffer;
};

class SharedPeakBuffer : public PeakBuffer {
public:
    SharedPeakBuffer(std::int32_t numChannels, std::int32_t size);
    ~SharedPeakBuffer() override;

    SharedPeakBufferLock lock() { return SharedPeakBufferLock(this); }

private:
    std::unique_ptr<std::recursive_mutex> m_mutex;
};

} // namespace VtWaveformLib

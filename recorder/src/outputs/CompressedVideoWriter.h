// Appends already compressed samples to one video track of a movie. Owners hold a writer through a
// shared pointer made from its concrete class. The life-cycle calls come from the Recorder's thread,
// write from the handler actor's thread, never at the same time.
#pragma once

#include <cstdint>

namespace KryCapture {

class CompressedVideoWriter {
public:
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // `duration` in 1/30000 s. Throws VtBase::KryException when the sample cannot be written.
    virtual void write(uint8_t const* data, uint32_t size, int64_t duration, bool keyFrame) = 0;

protected:
    ~CompressedVideoWriter() = default;
};

} // namespace KryCapture

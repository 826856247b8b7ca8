// Writes the cursor of every recorded frame into a cursor data file. Called on the handler actor's
// thread between start and finish, which come from the Recorder's thread.
#pragma once

#include <cstdint>

namespace KryCapture {

class CursorBuffer;

class CursorDataHandler {
public:
    virtual ~CursorDataHandler() = default;
    virtual void start() = 0;
    virtual void finish() = 0;
    // `flipped`: the cursor image has its rows bottom-up; `duration` in frame periods of `timeScale`
    // periods per second.
    virtual void write(CursorBuffer* cursor, bool flipped, int32_t duration, uint32_t timeScale) = 0;
};

} // namespace KryCapture

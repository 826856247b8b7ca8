// Counts of mouse button events since the object was made: left down, left up, right down, right up,
// from the display server's raw input events (those of every client and device, also synthesised
// ones). The counts move only when read; one thread at a time. Without a display, or without the
// input extension, they stay 0.
#pragma once

#include <cstdint>
#include <memory>

namespace KryCapture::platform {

class ButtonCounters {
public:
    ButtonCounters();
    ~ButtonCounters();

    // Takes in the events that arrived since the last read and answers the four counts.
    void read(uint32_t counts[4]);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform

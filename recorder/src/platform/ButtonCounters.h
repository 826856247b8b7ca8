// Counts of mouse button events since the object was made: left down, left up, right down, right up,
// from the display server's raw input events (those of every client and device, also synthesised
// ones). The counts move only when read; one thread at a time. Without a display, or without the
// input extension, they stay 0. Each read also keeps the display server's time of the first event it
// took in, so that a reader that comes late can tell when the button went.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace KryCapture::platform {

class ButtonCounters {
public:
    ButtonCounters();
    ~ButtonCounters();

    // Takes in the events that arrived since the last read and answers the four counts.
    void read(uint32_t counts[4]);
    // The display server's time stamp (milliseconds of its clock) of the first event the last read
    // took in; none when it took in none.
    std::optional<uint32_t> firstEventTime() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform

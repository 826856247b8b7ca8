// An actor that emits a 'timr' tick every period until it is told to stop; it clocks the capture
// actors at the frame period. The creator owns it, wires its 'timr' and 'quit' codes, starts it and
// drives it with 'strt', 'paws', 'resm' and 'quit' through receive (any thread), then joins it.
#pragma once

#include "cueline/Actor.h"

#include <cstdint>
#include <memory>

namespace Cueline {

class Timer : public Actor {
public:
    static std::unique_ptr<Timer> createWithMicroseconds(int periodMicroseconds);
    // Throws std::out_of_range when the period does not fit in microseconds.
    static std::unique_ptr<Timer> createWithMilliseconds(int periodMilliseconds);

    explicit Timer(int periodMicroseconds);

    int period() const { return m_periodMicroseconds; }

protected:
    // Waits for 'strt', then ticks: emit 'timr', look at one waiting control message, and sleep until
    // the next tick is due (one period after the last was due) when there was none. Emits 'quit' once
    // as its last message.
    void run() override;

private:
    // Takes messages until `awaited` arrives or 'quit' does (which ends the run); every other
    // message is dropped.
    void waitForMessage(std::int32_t awaited);

    const std::int32_t m_periodMicroseconds;
    bool m_running = true; // only the timer's thread touches it
};

} // namespace Cueline

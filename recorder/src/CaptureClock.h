// The engine's sense of time: the absolute clock that stamps samples, the sleep of the timers and the
// slices of event-loop time the Recorder spends waiting for its inputs. The system clock serves the
// recorder; tests pass their own so that no test waits on wall time. Implementations must be safe to
// call from any thread.
#pragma once

class CaptureClock {
public:
    virtual ~CaptureClock() = default;

    // Seconds of the absolute clock (wall time since the epoch on this platform).
    virtual double now() = 0;
    // Blocks the calling thread for that many microseconds.
    virtual void sleepMicroseconds(unsigned long microseconds) = 0;
    // Gives the calling thread's event loop that many seconds; the recorder's loop is a plain wait.
    virtual void runEventLoop(double seconds) = 0;

    // The process's real clock.
    static CaptureClock& system();
};

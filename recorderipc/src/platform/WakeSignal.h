// The wake-up signal (SIGURG) that the editor side sends after each command and
// that ends the recorder loop's wait. Process-wide; the handler may run on any
// thread, the waits run on the loop's thread.
#pragma once

#include <functional>

namespace VtRecorderIPC::platform {

class WakeSignal {
public:
    // Installs the handler and makes the wake-up descriptor. The handler only
    // writes a byte into a pipe: whichever thread the signal lands on, the
    // descriptor turns readable, so a loop that watches it wakes.
    static void installHandler();

    // The read end of that pipe, -1 before installHandler(). Readable from the
    // first signal until drain(); non-blocking.
    static int descriptor();
    // Reads every byte the signal left.
    static void drain();

    // Sends the signal to `pid` and ignores the result. Ids of 0 or less are not
    // signalled: kill() would read them as a whole process group.
    static void send(int pid);

    // Sleeps up to `seconds` or until the signal arrives, unless `ready` already
    // answers true. The signal stays blocked from the check until the sleep has
    // begun, so a wake-up sent right after the check is not lost.
    static void sleepUnless(std::function<bool()> const& ready, long seconds);
};

} // namespace VtRecorderIPC::platform

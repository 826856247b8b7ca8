// The wake-up signal (SIGURG) that the editor side sends after each command and
// that interrupts the recorder loop's long sleep. Process-wide; the handler may
// run on any thread, the sleep runs on the loop's thread.
#pragma once

#include <functional>

namespace VtRecorderIPC::platform {

class WakeSignal {
public:
    // Installs a handler that does nothing: its presence alone makes the signal
    // interrupt a sleep instead of being discarded.
    static void installHandler();

    // Sends the signal to `pid` and ignores the result. Ids of 0 or less are not
    // signalled: kill() would read them as a whole process group.
    static void send(int pid);

    // Sleeps up to `seconds` or until the signal arrives, unless `ready` already
    // answers true. The signal stays blocked from the check until the sleep has
    // begun, so a wake-up sent right after the check is not lost.
    static void sleepUnless(std::function<bool()> const& ready, long seconds);
};

} // namespace VtRecorderIPC::platform

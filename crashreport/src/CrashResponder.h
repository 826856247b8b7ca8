// What the crash listener asks of the process's responder when a crash signal arrives. Both operations
// run inside the signal handler on the crashing thread, so they may only use async-signal-safe calls
// on what was prepared before the crash.
#pragma once

namespace VtCrashReport {

class CrashResponder {
public:
    virtual ~CrashResponder() = default;

    // Leaves the crash log of the signal in the crash-log folder.
    virtual void writeCrashLog(int signal) = 0;
    // Writes the hand-off and starts the crash reporter on it.
    virtual void launchCrashReporter() = 0;
};

} // namespace VtCrashReport

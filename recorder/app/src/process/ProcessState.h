// The two process-wide values the recorder's pieces share: the exit code the process ends with and the
// flag the disk watch raises. Only the main thread reads and writes them.
#pragma once

namespace VtRecorder {

// 0: the recording ended normally (or never started); 30: the run ended after an abort; 31: an error
// ended it.
enum ExitCodes : int { kExitFinished = 0, kExitAborted = 30, kExitError = 31 };

// Starts at 0; 30 is only set while it is 0, 31 whatever it holds.
extern int exitCode;
// Raised when the output folder's volume has less than 300 MiB free; never lowered.
extern bool diskFullFlag;

} // namespace VtRecorder

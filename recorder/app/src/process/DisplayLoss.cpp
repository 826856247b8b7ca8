#include "process/DisplayLoss.h"

#include "process/ProcessState.h"
#include "process/RecorderErrorFile.h"

#include <X11/Xlib.h>
#include <atomic>
#include <unistd.h>

namespace VtRecorder {

namespace {

// Called by Xlib on whichever thread met the loss; Xlib ends the process itself if it returns. No
// Xlib call is made here, and the output is written straight to its descriptor, as the run ends
// without unwinding. Another thread meeting the loss meanwhile waits for that end.
int displayLost(Display*) {
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (ending.test_and_set()) {
        for (;;)
            ::pause();
    }
    static char const kSaid[] = "VtRecorder: the connection to the X display was lost; the recording "
                                "stopped.\n";
    [[maybe_unused]] ssize_t const written = ::write(STDOUT_FILENO, kSaid, sizeof kSaid - 1);
    RecorderErrorFile::writeDisplayLost();
    ::_exit(kExitError);
}

} // namespace

void installDisplayLossHandler() {
    XSetIOErrorHandler(displayLost);
}

} // namespace VtRecorder

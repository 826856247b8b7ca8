// What the recorder does when its connection to the X server is lost: Xlib's own answer ends the
// process with 1 and no word, which the editor takes for a crash.
#pragma once

namespace VtRecorder {

// Installs, once and before any display is opened, the handler that says in the output and in the
// error file that the X display was lost, and ends the run with the failure exit code.
void installDisplayLossHandler();

} // namespace VtRecorder

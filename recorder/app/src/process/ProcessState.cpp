/*
 * Gives the shared values their state at process start.
 */
#include "process/ProcessState.h"

namespace VtRecorder {

int exitCode = kExitFinished;
bool diskFullFlag = false;

} // namespace VtRecorder

// Thread priorities as the system grants them, for the actors and the capture engine's own threads.
// A numbered priority only exists under the real-time policies; a thread under the normal policy that
// asks for one is raised as far as the system allows instead (see platform::raiseThreadPriority), and
// what it got is said once per process in the log. Any thread, on threads the caller keeps alive.
#pragma once

#include "cueline/platform/PosixThread.h"

namespace Cueline {

// Gives the thread `priority` under `policy`; where the system refuses and that is a raise, raises it
// as far as the system allows. True when the thread has the priority or was raised. `kernelId` is the
// thread's platform::currentKernelThreadId().
bool requestThreadPriority(platform::ThreadHandle thread, int kernelId, int policy, int priority);

} // namespace Cueline

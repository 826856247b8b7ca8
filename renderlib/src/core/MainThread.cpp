#include "renderlib/core/MainThread.h"

#include <unistd.h>

namespace VtRenderLib {

// The main thread is the process's first thread, whose thread id is the process id.
bool isMainThread() {
    return gettid() == getpid();
}

} // namespace VtRenderLib

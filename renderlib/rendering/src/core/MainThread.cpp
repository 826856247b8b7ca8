/*
 * Passes the question to ExecuteOnMainThreadObject and keeps no state itself.
 */
#include "rendering/core/MainThread.h"

#include "rendering/platform/ExecuteOnMainThreadObject.h"

namespace VtRenderLib {

bool isMainThread() {
    return ExecuteOnMainThreadObject::isMainThread();
}

} // namespace VtRenderLib

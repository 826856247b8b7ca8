#include "renderlib/core/MainThread.h"

#include "renderlib/platform/ExecuteOnMainThreadObject.h"

namespace VtRenderLib {

bool isMainThread() {
    return ExecuteOnMainThreadObject::isMainThread();
}

} // namespace VtRenderLib

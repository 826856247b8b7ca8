// Hands a call to the process's main thread without waiting for it: the main thread is the one that
// runs the Qt event loop (the editor's, or a test's QCoreApplication). The posted call keeps the
// given instance alive until it has run. Any thread may post.
#pragma once

#include <functional>
#include <memory>

namespace VtRenderLib {

class ExecuteOnMainThreadObject {
public:
    // Queues `function` for the main thread's event loop and returns at once; `instance` is held
    // until the call has run (or has been dropped with the event loop). Without an application
    // object there is no other thread to wait for, and the call runs at once on the caller's thread.
    static void executeOnMainThread(std::function<void()> function, std::shared_ptr<void const> instance);

    // True on the thread of the application object; with none, on the process's first thread.
    static bool isMainThread();
};

} // namespace VtRenderLib

// How work reaches the process's main thread: the process installs one executor (the recorder its
// run loop's task queue, the editor its event loop) and the recording conversion posts its work
// there. Installed once at start-up and kept (not owned) until the process ends or installs none;
// post and isMainThread may be called from any thread.
#pragma once

#include <functional>

namespace LumRec {

class MainThreadExecutor {
public:
    virtual ~MainThreadExecutor() = default;

    virtual bool isMainThread() const = 0;
    // Queues the task to run on the main thread and returns at once. A task the executor drops
    // unrun is destroyed, which its poster can notice.
    virtual void post(std::function<void()> task) = 0;

    // Null removes the installed one.
    static void install(MainThreadExecutor* executor);
    static MainThreadExecutor* installed();
};

} // namespace LumRec

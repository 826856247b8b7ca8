// The platform's executor over Qt's event loop: work for the main thread goes there as a queued call
// to the application object, so calls posted one after another, from one thread or several, each run
// once, in posting order, between events. It also serves as the recording conversion's main-thread
// executor. One per process, made on the main thread after the QApplication; any thread may call it.
#pragma once

#include "editor/core/application/Executor.h"
#include "lumrec/MainThreadExecutor.h"

#include <functional>
#include <memory>
#include <thread>

namespace VtEditor {

class CocoaExecutor : public Executor, public LumRec::MainThreadExecutor {
public:
    // The calling thread becomes the main thread: it must be the application's thread.
    CocoaExecutor();
    ~CocoaExecutor() override;
    CocoaExecutor(CocoaExecutor const&) = delete;
    CocoaExecutor& operator=(CocoaExecutor const&) = delete;

    // The guard is read on the main thread when the call's turn comes; a cleared guard drops it.
    // With wait the caller blocks until the call has run or been dropped; on the main thread the
    // call runs at once. Without an application object nothing can run: the call is dropped and
    // logged.
    void executeOnMainThread(std::function<void()> function, std::shared_ptr<ExecutionGuard> guard,
                             bool wait) override;
    // One new detached thread per call.
    void executeOnNewThread(std::function<void()> function) override;
    bool isOnMainThread() const override;

    bool isMainThread() const override;
    void post(std::function<void()> task) override;

    // Runs the function unless the guard is set and no longer safe.
    static void execute(std::function<void()> const& function, std::shared_ptr<ExecutionGuard> const& guard);

private:
    std::thread::id const m_mainThread;
};

} // namespace VtEditor

// Runs functions on the main thread or on a new thread. Implemented by the platform's event loop; one
// per process, from the editor-object factory. Any thread may call it.
#pragma once

#include "editor/core/application/ExecutionGuard.h"

#include <functional>
#include <memory>

namespace VtEditor {

class Executor {
public:
    // Posts the function to the main thread; posted calls run one at a time in the order posted.
    // It runs when the guard is empty or safe then, and is dropped otherwise. With wait the caller
    // blocks until the call has run or been dropped; on the main thread itself it runs at once.
    virtual void executeOnMainThread(std::function<void()> function, std::shared_ptr<ExecutionGuard> guard,
                                     bool wait) = 0;
    // A new detached thread runs the function once; it must not touch widgets.
    virtual void executeOnNewThread(std::function<void()> function) = 0;
    virtual bool isOnMainThread() const = 0;
    virtual ~Executor() = default;
};

} // namespace VtEditor

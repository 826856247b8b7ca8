// Runs functions one after another, in the order given, on one background thread of its own. The
// owner keeps it for as long as functions may be queued; destroying it waits for those already
// queued. Any thread may call execute.
#pragma once

#include <functional>
#include <memory>

namespace Cueline {

class Executor {
public:
    Executor();
    // Runs every function queued before it, then stops and joins the thread.
    ~Executor();

    Executor(Executor const&) = delete;
    Executor& operator=(Executor const&) = delete;

    // Queues a copy of the function. Throws std::bad_function_call for an empty function here, on the
    // caller's thread, rather than later on the executor's thread, where nobody could catch it.
    void execute(std::function<void()> const& function);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Cueline

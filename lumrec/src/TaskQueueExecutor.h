// A main-thread executor for a process with a plain loop (the recorder): posted tasks wait in a queue
// until the thread that made the executor serves them inside its waits. Any thread may post; only
// the owning thread runs tasks. Tasks still queued when it goes are dropped unrun.
#pragma once

#include "lumrec/MainThreadExecutor.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace LumRec {

class TaskQueueExecutor : public MainThreadExecutor {
public:
    // The calling thread becomes the main thread.
    TaskQueueExecutor();
    ~TaskQueueExecutor() override;

    bool isMainThread() const override;
    void post(std::function<void()> task) override;

    // Waits up to `wait` for a task, then runs every queued task; returns how many ran. Called on
    // the owning thread; a task's exception reaches the caller, the tasks after it stay queued.
    int runPending(std::chrono::milliseconds wait);

private:
    std::thread::id const m_owner;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<std::function<void()>> m_tasks;
};

} // namespace LumRec

/*
 * One mutex guards the queue that post fills and runPending empties in posting order; the
 * condition variable ends runPending's wait early when a task arrives.
 */
#include "lumrec/TaskQueueExecutor.h"

#include <stdexcept>
#include <utility>

namespace LumRec {

TaskQueueExecutor::TaskQueueExecutor() : m_owner(std::this_thread::get_id()) {}

TaskQueueExecutor::~TaskQueueExecutor() = default;

bool TaskQueueExecutor::isMainThread() const {
    return std::this_thread::get_id() == m_owner;
}

void TaskQueueExecutor::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_queued.notify_all();
}

int TaskQueueExecutor::runPending(std::chrono::milliseconds wait) {
    if (!isMainThread())
        throw std::logic_error("TaskQueueExecutor::runPending called off its own thread");
    int ran = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate catches tasks posted before the wait began, whose notification has already
    // passed.
    m_queued.wait_for(lock, wait, [this] { return !m_tasks.empty(); });
    while (!m_tasks.empty()) {
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        // Unlocked so the task itself can call post without deadlocking; what it posts runs in
        // this same call.
        lock.unlock();
        ++ran;
        task();
        lock.lock();
    }
    return ran;
}

} // namespace LumRec

/*
 * Callers append tasks under the mutex and wake the worker, which takes them from the front and
 * runs each with the mutex released, so a task may itself queue another.
 */
#include "editor/qt/waveforms/WaveformDrawQueue.h"

#include "vtlog/Log.h"

#include <exception>
#include <future>

namespace VtEditor {

WaveformDrawQueue& WaveformDrawQueue::instance() {
    static WaveformDrawQueue queue;
    return queue;
}

// The thread is the last member declared, so the mutex, the deque and the flag exist before run()
// uses them.
WaveformDrawQueue::WaveformDrawQueue() : m_thread([this] { run(); }) {}

WaveformDrawQueue::~WaveformDrawQueue() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_tasks.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void WaveformDrawQueue::async(Task task) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void WaveformDrawQueue::drain() {
    // The worker would wait for a task that only it can run, so it returns at once.
    if (isWorkerThread())
        return;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    async([done] { done->set_value(); });
    finished.wait();
}

void WaveformDrawQueue::run() {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_stopping)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // An exception leaving the thread function would end the process; after logging, the next
        // task runs.
        try {
            task();
        } catch (std::exception const& e) {
            VtLog::error("WaveformDrawQueue: a task failed: ", e.what());
        }
    }
}

} // namespace VtEditor

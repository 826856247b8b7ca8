// The one worker thread of the process that builds waveform bitmaps and deletes waveform loaders,
// one task at a time in the order queued. Results go back to the main thread by queued calls, never
// blocking ones, so a window closed or the application quit while a bitmap is built cannot deadlock.
// Any thread may queue; the thread stops (after its current task, dropping the rest) when the
// process ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace VtEditor {

class WaveformDrawQueue {
public:
    using Task = std::function<void()>;

    static WaveformDrawQueue& instance();

    void async(Task task);
    // Waits until every task queued before this call has run; for tests and benchmarks.
    void drain();
    bool isWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

    ~WaveformDrawQueue();

private:
    WaveformDrawQueue();
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace VtEditor

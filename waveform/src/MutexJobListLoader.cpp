/*
 * Runs slices on its own thread under the job lock and sleeps on wakeUp while no job is
 * unfinished. Starting a job and shutting down both change the shared state under that lock and
 * then wake the thread.
 */
#include "waveform/MutexJobListLoader.h"

#include <mutex>

namespace VtWaveformLib {

struct MutexJobListLoaderImpl : JobListThread {
    void loop() {
        for (;;) {
            letWaitersIn();
            std::unique_lock<std::mutex> lock(jobLock);
            if (!running)
                return;
            // Waiting releases the lock, so callers can add jobs meanwhile. The condition is
            // tested again after each wake-up, which covers spurious ones.
            wakeUp.wait(lock, [this] { return !running || jobs->numRunningJobs() > 0; });
            // A slice that throws ends its job, as in the other loaders; the thread goes on.
            if (LoadJob* failed = jobs->processNextTurn(turn))
                jobs->cancelJob(failed->observer());
        }
    }
};

MutexJobListLoader::MutexJobListLoader() : m_impl(std::make_unique<MutexJobListLoaderImpl>()) {
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->loop(); });
}

MutexJobListLoader::~MutexJobListLoader() {
    {
        auto lock = m_impl->lockJobs();
        m_impl->running = false;
    }
    m_impl->wakeUp.notify_all();
    // Joined without the lock, which the thread needs to see that running is false, and while the
    // impl it points to still exists.
    m_impl->thread.join();
}

JobListThread& MutexJobListLoader::jobThread() const {
    return *m_impl;
}

void MutexJobListLoader::startLoading(Observer* observer, FileReader* reader, double start, double stop,
                                      double resolution) {
    {
        auto lock = m_impl->lockJobs();
        m_impl->jobs->startJob(observer, reader, start, stop, resolution);
    }
    m_impl->wakeUp.notify_all();
}

void MutexJobListLoader::cancelLoading(Observer* observer) {
    auto lock = m_impl->lockJobs();
    m_impl->jobs->cancelJob(observer);
}

} // namespace VtWaveformLib

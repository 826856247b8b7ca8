/*
 * Runs load jobs on one thread, which alternates between turning queued requests into jobs and
 * processing slices under the job lock. startLoading touches only the queue, under the pending
 * lock, while cancelLoading takes both locks. With no job and no request left, the thread sleeps
 * on the pending lock until woken is set.
 */
#include "waveform/CachingJobListLoader.h"

#include "vtlog/Log.h"

#include <exception>
#include <mutex>

namespace VtWaveformLib {

struct CachingJobListLoaderImpl : JobListThread {
    std::mutex pendingLock;
    // Set under the pending lock by whoever wakes the thread, so that a request queued while the thread
    // decides to sleep is never missed.
    bool woken = false;

    // Called with the job lock held.
    void processCache() {
        // The queue is emptied here, so startLoading must be kept out meanwhile.
        std::lock_guard<std::mutex> pending(pendingLock);
        try {
            jobs->processCache();
        } catch (std::exception const& e) {
            // Logged rather than passed on, since an exception leaving the thread function would
            // end the process.
            VtLog::error("VtWaveformLib: cannot start load job: ", e.what());
        }
    }

    bool hasPending() {
        std::lock_guard<std::mutex> pending(pendingLock);
        return jobs->numPending() > 0;
    }

    void wake() {
        {
            std::lock_guard<std::mutex> pending(pendingLock);
            woken = true;
        }
        wakeUp.notify_all();
    }

    void loop() {
        std::unique_lock<std::mutex> lock(jobLock);
        for (;;) {
            if (!running)
                return;
            processCache();
            while (running && jobs->numRunningJobs() == 0 && !hasPending()) {
                // Sleep without the job lock, so that requests and grabs go through meanwhile.
                lock.unlock();
                {
                    std::unique_lock<std::mutex> pending(pendingLock);
                    // The flag covers a wake-up sent before the wait began as well as spurious
                    // ones. A flag left over from a busy phase costs just one extra round of the
                    // loop.
                    wakeUp.wait(pending, [this] { return woken; });
                    woken = false;
                }
                lock.lock();
                processCache();
            }
            if (!running)
                return;
            if (LoadJob* failed = jobs->processNextTurn(turn)) {
                std::lock_guard<std::mutex> pending(pendingLock);
                // Cancelling also concerns queued requests, hence the pending lock, taken after
                // the job lock as everywhere.
                jobs->cancelJob(failed->observer());
            }
            processCache();
            // Let waiting callers in between slices.
            lock.unlock();
            letWaitersIn();
            lock.lock();
        }
    }
};

CachingJobListLoader::CachingJobListLoader() : m_impl(std::make_unique<CachingJobListLoaderImpl>()) {
    // The thread holds a raw pointer to the implementation, so the destructor has to join it
    // before m_impl goes away.
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->loop(); });
}

CachingJobListLoader::~CachingJobListLoader() {
    {
        auto lock = m_impl->lockJobs();
        // Cleared before the wake-up, or the thread could find running still set and go back to
        // sleep. The job lock is released before the join because the thread needs it to get out
        // of its loop.
        m_impl->running = false;
    }
    m_impl->wake();
    m_impl->thread.join();
}

JobListThread& CachingJobListLoader::jobThread() const {
    return *m_impl;
}

void CachingJobListLoader::startLoading(Observer* observer, FileReader* reader, double start, double stop,
                                        double resolution) {
    {
        std::lock_guard<std::mutex> pending(m_impl->pendingLock);
        m_impl->jobs->cacheStartJob(observer, reader, start, stop, resolution);
        m_impl->woken = true;
    }
    m_impl->wakeUp.notify_all();
}

void CachingJobListLoader::cancelLoading(Observer* observer) {
    auto lock = m_impl->lockJobs();
    std::lock_guard<std::mutex> pending(m_impl->pendingLock);
    m_impl->jobs->cancelJob(observer);
}

} // namespace VtWaveformLib

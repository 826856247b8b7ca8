#include "waveform/CachingJobListLoader.h"

#include "vtlog/Log.h"
#include "waveform/JobList.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace VtWaveformLib {

struct CachingJobListLoaderImpl {
    std::unique_ptr<JobList> jobs = JobList::create();
    std::thread thread;
    mutable std::mutex jobLock;
    std::mutex pendingLock;
    bool running = true;
    std::condition_variable wakeUp;
    std::uint32_t turn = 0;
    // Callers waiting for the job lock; the thread lets them in between slices, since the lock itself
    // would hand it straight back to the thread.
    mutable std::atomic<int> waiting{0};

    std::unique_lock<std::mutex> lockJobs() const {
        ++waiting;
        std::unique_lock<std::mutex> lock(jobLock);
        --waiting;
        return lock;
    }
    void letWaitersIn() const {
        while (waiting.load() > 0)
            std::this_thread::yield();
    }
    // Set under the pending lock by whoever wakes the thread, so that a request queued while the thread
    // decides to sleep is never missed.
    bool woken = false;

    // Called with the job lock held.
    void processCache() {
        std::lock_guard<std::mutex> pending(pendingLock);
        try {
            jobs->processCache();
        } catch (std::exception const& e) {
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
                    wakeUp.wait(pending, [this] { return woken; });
                    woken = false;
                }
                lock.lock();
                processCache();
            }
            if (!running)
                return;
            if (jobs->numJobs() > 0) {
                LoadJob* job = jobs->jobAtIndex(turn++ % jobs->numJobs());
                if (!job->isFinished()) {
                    try {
                        job->processNextSlice();
                    } catch (std::exception const& e) {
                        VtLog::error("VtWaveformLib: canceling load job from qt error");
                        VtLog::error("VtWaveformLib: ", e.what());
                        std::lock_guard<std::mutex> pending(pendingLock);
                        jobs->cancelJob(job->observer());
                    }
                }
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
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->loop(); });
}

CachingJobListLoader::~CachingJobListLoader() {
    {
        auto lock = m_impl->lockJobs();
        m_impl->running = false;
    }
    m_impl->wake();
    m_impl->thread.join();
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

std::shared_ptr<PeakBuffer> CachingJobListLoader::grabWaveform(Observer* observer) {
    auto lock = m_impl->lockJobs();
    return m_impl->jobs->grabWaveform(observer);
}

bool CachingJobListLoader::hasRunningJobs() const {
    auto lock = m_impl->lockJobs();
    return m_impl->jobs->hasRunningJobs();
}

bool CachingJobListLoader::hasRunningJob(Observer* observer) {
    auto lock = m_impl->lockJobs();
    return m_impl->jobs->hasRunningJob(observer);
}

} // namespace VtWaveformLib

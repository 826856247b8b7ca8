#include "waveform/MutexJobListLoader.h"

#include "vtlog/Log.h"
#include "waveform/JobList.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace VtWaveformLib {

struct MutexJobListLoaderImpl {
    std::unique_ptr<JobList> jobs = JobList::create();
    std::thread thread;
    mutable std::mutex jobLock;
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

    void loop() {
        for (;;) {
            letWaitersIn();
            std::unique_lock<std::mutex> lock(jobLock);
            if (!running)
                return;
            wakeUp.wait(lock, [this] { return !running || jobs->numRunningJobs() > 0; });
            if (jobs->numJobs() == 0)
                continue;
            LoadJob* job = jobs->jobAtIndex(turn++ % jobs->numJobs());
            if (job->isFinished())
                continue;
            // A slice that throws ends its job, as in the other loaders; the thread goes on.
            try {
                job->processNextSlice();
            } catch (std::exception const& e) {
                VtLog::error("VtWaveformLib: canceling load job from qt error");
                VtLog::error("VtWaveformLib: ", e.what());
                jobs->cancelJob(job->observer());
            }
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
    m_impl->thread.join();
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

std::shared_ptr<PeakBuffer> MutexJobListLoader::grabWaveform(Observer* observer) {
    auto lock = m_impl->lockJobs();
    return m_impl->jobs->grabWaveform(observer);
}

bool MutexJobListLoader::hasRunningJobs() const {
    auto lock = m_impl->lockJobs();
    return m_impl->jobs->hasRunningJobs();
}

bool MutexJobListLoader::hasRunningJob(Observer* observer) {
    auto lock = m_impl->lockJobs();
    return m_impl->jobs->hasRunningJob(observer);
}

} // namespace VtWaveformLib

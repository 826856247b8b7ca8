/*
 * Answers queries under the job lock and counts the callers waiting for it.
 */
#include "waveform/LockedJobListLoader.h"

namespace VtWaveformLib {

std::unique_lock<std::mutex> JobListThread::lockJobs() const {
    // Counted before blocking and uncounted only once the lock is held, so letWaitersIn sees the
    // caller for the whole wait.
    ++waiting;
    std::unique_lock<std::mutex> lock(jobLock);
    --waiting;
    return lock;
}

void JobListThread::letWaitersIn() const {
    // The calling thread must not hold jobLock, or the count could never fall.
    while (waiting.load() > 0)
        std::this_thread::yield();
}

std::shared_ptr<PeakBuffer> LockedJobListLoader::grabWaveform(Observer* observer) {
    auto lock = jobThread().lockJobs();
    return jobThread().jobs->grabWaveform(observer);
}

bool LockedJobListLoader::hasRunningJobs() const {
    auto lock = jobThread().lockJobs();
    return jobThread().jobs->hasRunningJobs();
}

bool LockedJobListLoader::hasRunningJob(Observer* observer) {
    auto lock = jobThread().lockJobs();
    return jobThread().jobs->hasRunningJob(observer);
}

} // namespace VtWaveformLib

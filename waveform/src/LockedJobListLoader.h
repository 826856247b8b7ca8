// What the two loaders over a plain thread and locks share: the job list with its thread, the job lock
// that lets waiting callers in between slices, and the answers read under that lock. Each loader adds its
// own start, cancel and thread loop. Any thread may call it.
#pragma once

#include "waveform/JobList.h"
#include "waveform/Loader.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace VtWaveformLib {

// The state a lock-based loader's thread shares with its callers; the loaders' impls build on it.
struct JobListThread {
    std::unique_ptr<JobList> jobs = JobList::create();
    std::thread thread;
    mutable std::mutex jobLock;
    bool running = true;
    std::condition_variable wakeUp;
    std::uint32_t turn = 0;
    // Callers waiting for the job lock; the thread lets them in between slices, since the lock itself
    // would hand it straight back to the thread.
    mutable std::atomic<int> waiting{0};

    std::unique_lock<std::mutex> lockJobs() const;
    void letWaitersIn() const;
};

class LockedJobListLoader : public Loader {
public:
    std::shared_ptr<PeakBuffer> grabWaveform(Observer* observer) override;
    bool hasRunningJobs() const override;
    bool hasRunningJob(Observer* observer) override;

protected:
    virtual JobListThread& jobThread() const = 0;
};

} // namespace VtWaveformLib

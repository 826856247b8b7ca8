// A loader over a plain thread and one lock: the job lock covers the job list and its jobs and is held
// for a whole slice, so a request waits for the slice in progress. Offered by the library; the editor
// uses Loader::create. Any thread may call it.
#pragma once

#include "waveform/LockedJobListLoader.h"

#include <memory>

namespace VtWaveformLib {

struct MutexJobListLoaderImpl;

class MutexJobListLoader : public LockedJobListLoader {
public:
    // Starts the loader's thread.
    MutexJobListLoader();
    // Stops and joins the thread, then deletes the jobs left.
    ~MutexJobListLoader() override;

    void startLoading(Observer* observer, FileReader* reader, double start, double stop,
                      double resolution) override;
    // Throws Exception "trying to cancel non present job" for an observer without job.
    void cancelLoading(Observer* observer) override;

private:
    JobListThread& jobThread() const override;

    std::unique_ptr<MutexJobListLoaderImpl> m_impl;
};

} // namespace VtWaveformLib

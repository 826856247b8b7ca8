// A loader over a plain thread whose startLoading never waits for a slice: start requests are queued under
// a pending lock of their own and turned into jobs by the thread between slices. The job lock covers the
// job list and its jobs; lock order is the job lock before the pending lock. Offered by the library; the
// editor uses Loader::create. Any thread may call it.
#pragma once

#include "waveform/LockedJobListLoader.h"

#include <memory>

namespace VtWaveformLib {

struct CachingJobListLoaderImpl;

class CachingJobListLoader : public LockedJobListLoader {
public:
    CachingJobListLoader();
    ~CachingJobListLoader() override;

    void startLoading(Observer* observer, FileReader* reader, double start, double stop,
                      double resolution) override;
    // Throws Exception "trying to cancel non present job" for an observer without job or queued request.
    void cancelLoading(Observer* observer) override;

private:
    JobListThread& jobThread() const override;

    std::unique_ptr<CachingJobListLoaderImpl> m_impl;
};

} // namespace VtWaveformLib

// Runs the load jobs of many observers on one background thread, a one-second slice of one job at a time
// and the jobs in turn, so that every waveform grows at the same pace and requests get in between slices.
// The caller keeps its observers and readers alive until their jobs are cancelled or replaced.
#pragma once

#include "waveform/FileReader.h"
#include "waveform/Observer.h"
#include "waveform/PeakBuffer.h"

#include <memory>

namespace VtWaveformLib {

class Loader {
public:
    Loader() = default;
    virtual ~Loader() = default;
    Loader(Loader const&) = delete;
    Loader& operator=(Loader const&) = delete;

    virtual void startLoading(Observer* observer, FileReader* reader, double start, double stop,
                              double resolution) = 0;
    virtual void cancelLoading(Observer* observer) = 0;
    // Empty when the observer has no job.
    virtual std::shared_ptr<PeakBuffer> grabWaveform(Observer* observer) = 0;
    virtual bool hasRunningJobs() const = 0;
    // The observer has a job, finished or not.
    virtual bool hasRunningJob(Observer* observer) = 0;

    // The loader in use: an ActorLoader.
    static std::unique_ptr<Loader> create();
};

} // namespace VtWaveformLib

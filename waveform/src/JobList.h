// The load jobs of all observers, at most one each, in ascending order of the observer's address, and the
// start requests that wait to be turned into jobs. Owned by a loader, which calls it from one thread at a
// time; no locks of its own.
#pragma once

#include "waveform/LoadJob.h"

#include <list>
#include <map>
#include <memory>

namespace VtWaveformLib {

class JobList {
public:
    using JobMap = std::map<Observer*, std::unique_ptr<LoadJob>>;

    JobList();
    virtual ~JobList();
    JobList(JobList const&) = delete;
    JobList& operator=(JobList const&) = delete;

    static std::unique_ptr<JobList> create();

    // Shifts the observer's job when it should shift, else replaces it by a new job.
    void startJob(Observer* observer, FileReader* reader, double start, double stop, double resolution);
    // Removes the observer's job and pending requests; throws Exception when there is neither.
    bool cancelJob(Observer* observer);
    void cacheStartJob(Observer* observer, FileReader* reader, double start, double stop, double resolution);
    // Runs the pending requests in arrival order. A request that throws is dropped; the ones after it stay
    // pending for the next call.
    void processCache();

    std::shared_ptr<PeakBuffer> grabWaveform(Observer* observer);
    bool hasRunningJobs() const;
    bool hasRunningJob(Observer* observer) const;
    std::size_t numRunningJobs() const;
    std::size_t numJobs() const { return m_jobs.size(); }
    LoadJob* jobAtIndex(std::size_t index);
    JobMap const& jobMap() const { return m_jobs; }
    std::size_t numPending() const { return m_pending.size(); }

private:
    struct StartRequest {
        Observer* observer;
        FileReader* reader;
        double start;
        double stop;
        double resolution;
    };

    JobMap m_jobs;
    std::list<StartRequest> m_pending;
};

} // namespace VtWaveformLib

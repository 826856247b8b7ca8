// The load jobs of all observers, at most one each, in ascending order of the observer's address, and the
// start requests that wait to be turned into jobs. Owned by a loader, which calls it from one thread at a
// time; no locks of its own.
#pragma once

#include "waveform/LoadJob.h"

#include <cstdint>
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
    // One turn of the round over the jobs: the job at index turn modulo numJobs runs its next slice when
    // it is unfinished, and the turn moves on; nothing without jobs. A slice that throws is reported and
    // its job returned, for the loader to cancel it under the locks cancelling needs; else null.
    LoadJob* processNextTurn(std::uint32_t& turn);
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

// A loader around another loader that loads the same peaks once: a request for a span of a file track that
// lies inside a running job's span on the same track at the same resolution starts no job of its own; its
// waveform is cut out of the larger job's. Only the largest job of such a group loads; when it goes, the
// requests it served are planned again. Writes its decisions as lines on standard output. No locks: one
// thread at a time may call it, and it calls the inner loader on that thread.
#pragma once

#include "waveform/Loader.h"

#include <list>
#include <memory>

namespace VtWaveformLib {

class SharingLoader : public Loader {
public:
    struct JobInfo {
        Observer* observer;
        FileReader* reader;
        double start;
        double stop;
        double resolution;
        // The inner loader has a job for this observer.
        bool running;
    };

    explicit SharingLoader(std::unique_ptr<Loader> inner);
    ~SharingLoader() override;

    void startLoading(Observer* observer, FileReader* reader, double start, double stop,
                      double resolution) override;
    // Throws Exception "cancelLoading: unknown job" for an observer without entry.
    void cancelLoading(Observer* observer) override;
    // Throws Exception "grabWaveform: unknown job" for an observer without entry.
    std::shared_ptr<PeakBuffer> grabWaveform(Observer* observer) override;
    bool hasRunningJobs() const override;
    bool hasRunningJob(Observer* observer) override;

    std::size_t numJobs() const { return m_jobs.size(); }
    // One debug line per entry on the diagnostics channel.
    void trace() const;

private:
    std::list<JobInfo>::iterator find(Observer* observer);
    // The first running entry of the same source and resolution that contains `entry`, or null.
    JobInfo const* superJob(JobInfo const& entry) const;
    static bool sameSource(JobInfo const& a, JobInfo const& b);
    static bool sameResolution(JobInfo const& a, JobInfo const& b);
    static bool contains(JobInfo const& outer, JobInfo const& inner);
    static void log(char const* label, Observer* observer);

    std::unique_ptr<Loader> m_inner;
    std::list<JobInfo> m_jobs;
};

} // namespace VtWaveformLib

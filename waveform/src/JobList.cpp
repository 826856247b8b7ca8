/*
 * Maps each observer to its load job and keeps a queue of start requests beside the map. A start
 * either shifts the observer's present job or swaps in a new one, and queued requests take the
 * same path once processCache runs. processNextTurn picks jobs by their position in the map. A
 * finished job keeps its place there, so its waveform can still be grabbed until the job is
 * cancelled or replaced.
 */
#include "waveform/JobList.h"

#include "vtlog/Log.h"
#include "waveform/Exception.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>

namespace VtWaveformLib {

JobList::JobList() = default;
JobList::~JobList() = default;

std::unique_ptr<JobList> JobList::create() {
    return std::make_unique<JobList>();
}

void JobList::startJob(Observer* observer, FileReader* reader, double start, double stop, double resolution) {
    auto found = m_jobs.find(observer);
    if (found != m_jobs.end() && found->second->shouldShift(start, stop, resolution)) {
        found->second->shift(start, stop);
        return;
    }
    // The new job is made before the old one goes: a start that fails leaves the old job loading.
    std::unique_ptr<LoadJob> job = LoadJob::create(reader, observer, start, stop, resolution);
    // Assigning over an entry destroys the job it held, so a LoadJob pointer got earlier from
    // jobAtIndex must not be used after a start.
    m_jobs[observer] = std::move(job);
}

bool JobList::cancelJob(Observer* observer) {
    bool const hadJob = m_jobs.erase(observer) > 0;
    std::size_t const pendingBefore = m_pending.size();
    m_pending.remove_if([observer](StartRequest const& r) { return r.observer == observer; });
    // Both places have been cleared by now, so an observer with only a pending request is
    // cancelled without an exception.
    if (!hadJob && m_pending.size() == pendingBefore)
        throw Exception("trying to cancel non present job");
    return true;
}

void JobList::cacheStartJob(Observer* observer, FileReader* reader, double start, double stop,
                            double resolution) {
    m_pending.push_back({observer, reader, start, stop, resolution});
}

void JobList::processCache() {
    while (!m_pending.empty()) {
        // Copied, because pop_front destroys the queued element before startJob uses its values.
        StartRequest const request = m_pending.front();
        m_pending.pop_front();
        startJob(request.observer, request.reader, request.start, request.stop, request.resolution);
    }
}

std::shared_ptr<PeakBuffer> JobList::grabWaveform(Observer* observer) {
    auto found = m_jobs.find(observer);
    return found == m_jobs.end() ? nullptr : found->second->grabSharedBuffer();
}

bool JobList::hasRunningJobs() const {
    return numRunningJobs() > 0;
}

bool JobList::hasRunningJob(Observer* observer) const {
    return m_jobs.count(observer) > 0;
}

std::size_t JobList::numRunningJobs() const {
    return static_cast<std::size_t>(std::count_if(
        m_jobs.begin(), m_jobs.end(), [](auto const& entry) { return !entry.second->isFinished(); }));
}

LoadJob* JobList::jobAtIndex(std::size_t index) {
    if (index >= m_jobs.size())
        throw std::out_of_range("JobList::jobAtIndex");
    return std::next(m_jobs.begin(), static_cast<std::ptrdiff_t>(index))->second.get();
}

LoadJob* JobList::processNextTurn(std::uint32_t& turn) {
    if (m_jobs.empty())
        return nullptr;
    // With three jobs and turn 7, the job at index 1 is picked and turn becomes 8. The turn moves
    // on before the finished check, since otherwise the round would stay at the first finished
    // job.
    LoadJob* job = jobAtIndex(turn++ % m_jobs.size());
    if (job->isFinished())
        return nullptr;
    try {
        job->processNextSlice();
    } catch (std::exception const& e) {
        VtLog::error("VtWaveformLib: canceling load job from qt error");
        VtLog::error("VtWaveformLib: ", e.what());
        return job;
    }
    return nullptr;
}

} // namespace VtWaveformLib

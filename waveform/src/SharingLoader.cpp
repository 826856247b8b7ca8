/*
 * Keeps each request as an entry in one list and passes only some of them to the inner loader.
 * superJob links the two kinds: startLoading asks it whether a new span needs a job, and queries
 * about a waiting entry follow it to the job whose peaks they share. Cancelling removes an entry
 * and sends the waiting entries within its span through startLoading again, so the two methods
 * call each other.
 */
#include "waveform/SharingLoader.h"

#include "vtlog/Log.h"
#include "waveform/Exception.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VtWaveformLib {

SharingLoader::SharingLoader(std::unique_ptr<Loader> inner) : m_inner(std::move(inner)) {}

SharingLoader::~SharingLoader() = default;

bool SharingLoader::sameSource(JobInfo const& a, JobInfo const& b) {
    // Compares file and track, not the reader pointers, so separate readers of one recording can
    // share a job.
    return a.reader->filename() == b.reader->filename() && a.reader->track() == b.reader->track();
}

bool SharingLoader::sameResolution(JobInfo const& a, JobInfo const& b) {
    // Resolutions are computed doubles, so tiny differences count as equal: 256 and 256.0005
    // match.
    return std::fabs(a.resolution - b.resolution) <= 0.001;
}

bool SharingLoader::contains(JobInfo const& outer, JobInfo const& inner) {
    return outer.start <= inner.start && outer.stop >= inner.stop;
}

void SharingLoader::log(char const* label, Observer* observer) {
    VtLog::debug(label, static_cast<void const*>(observer));
}

std::list<SharingLoader::JobInfo>::iterator SharingLoader::find(Observer* observer) {
    return std::find_if(m_jobs.begin(), m_jobs.end(),
                        [observer](JobInfo const& j) { return j.observer == observer; });
}

SharingLoader::JobInfo const* SharingLoader::superJob(JobInfo const& entry) const {
    for (JobInfo const& j : m_jobs)
        if (sameSource(j, entry) && j.running && sameResolution(j, entry) && contains(j, entry))
            return &j;
    return nullptr;
}

void SharingLoader::startLoading(Observer* observer, FileReader* reader, double start, double stop,
                                 double resolution) {
    // An observer has one entry at a time: a second request cancels the first, and the repeated
    // call then finds none and goes on to plan it.
    if (find(observer) != m_jobs.end()) {
        cancelLoading(observer);
        startLoading(observer, reader, start, stop, resolution);
        log("sharing reset:", observer);
        return;
    }
    JobInfo entry{observer, reader, start, stop, resolution, false};
    if (!superJob(entry)) {
        m_inner->startLoading(observer, reader, start, stop, resolution);
        entry.running = true;
    }
    for (JobInfo& sub : m_jobs)
        if (sameSource(sub, entry) && sub.running && sub.observer != observer && sameResolution(sub, entry) &&
            contains(entry, sub)) {
            m_inner->cancelLoading(sub.observer);
            sub.running = false;
            log("sharing downgrade:", sub.observer);
        }
    m_jobs.push_back(entry);
    log("sharing add:", observer);
}

void SharingLoader::cancelLoading(Observer* observer) {
    log("sharing cancel:", observer);
    auto found = find(observer);
    if (found == m_jobs.end())
        throw Exception("cancelLoading: unknown job");
    JobInfo const entry = *found;
    // Copies, because restarting an entry below erases it from the list and adds it anew.
    std::vector<JobInfo> served;
    for (JobInfo const& sub : m_jobs)
        if (sameSource(sub, entry) && !sub.running && sub.observer != observer &&
            sameResolution(sub, entry) && contains(entry, sub))
            served.push_back(sub);
    if (entry.running)
        m_inner->cancelLoading(observer);
    // Erased before the restarts, so that superJob cannot choose the job that is going away.
    m_jobs.erase(found);
    // Suppose 0-10 s is cancelled while 2-4 s and 1-5 s wait, in that order. 2-4 s gets a job
    // first; then 1-5 s, which it does not contain, gets its own, and the job for 2-4 s is
    // cancelled so that it waits again.
    for (JobInfo const& sub : served)
        startLoading(sub.observer, sub.reader, sub.start, sub.stop, sub.resolution);
}

std::shared_ptr<PeakBuffer> SharingLoader::grabWaveform(Observer* observer) {
    auto found = find(observer);
    if (found == m_jobs.end())
        throw Exception("grabWaveform: unknown job");
    if (found->running)
        return m_inner->grabWaveform(observer);
    JobInfo const* super = superJob(*found);
    if (!super)
        throw Exception("grabWaveform: no super job");
    std::shared_ptr<PeakBuffer> whole = m_inner->grabWaveform(super->observer);
    if (!whole)
        return nullptr;
    // The number of peaks between the two starts: 2 s later at 48000 Hz and 480 samples per peak
    // skips 200 peaks.
    std::int64_t const offset = static_cast<std::int64_t>((found->start - super->start) *
                                                          found->reader->sampleRate() / found->resolution);
    auto part = std::make_shared<PeakBuffer>(whole->numChannels());
    for (std::int32_t c = 0; c < whole->numChannels(); ++c) {
        PeakBuffer::Channel const& peaks = whole->channel(c);
        // Limited to the peaks present, so an offset beyond them gives an empty channel. The part
        // runs on to the end of the larger waveform and may reach past this request's stop.
        std::int64_t const from = std::min<std::int64_t>(std::max<std::int64_t>(offset, 0),
                                                         static_cast<std::int64_t>(peaks.size()));
        part->setChannel(c, PeakBuffer::Channel(peaks.begin() + from, peaks.end()));
    }
    return part;
}

bool SharingLoader::hasRunningJobs() const {
    return m_inner->hasRunningJobs();
}

bool SharingLoader::hasRunningJob(Observer* observer) {
    auto found = find(observer);
    // An unknown observer is answered with false here, whereas grabWaveform throws.
    if (found == m_jobs.end())
        return false;
    if (found->running)
        return m_inner->hasRunningJob(observer);
    JobInfo const* super = superJob(*found);
    // A waiting entry counts as running for as long as the job that serves it does.
    return super && m_inner->hasRunningJob(super->observer);
}

void SharingLoader::trace() const {
    for (JobInfo const& j : m_jobs)
        VtLog::debug(static_cast<void const*>(j.observer), ' ', static_cast<void const*>(j.reader), ' ',
                     j.start, ' ', j.stop, ' ', j.resolution, ' ', j.running ? 1 : 0);
}

} // namespace VtWaveformLib

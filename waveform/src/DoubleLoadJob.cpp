/*
 * Loads the peaks of a time span slice by slice into a working buffer and hands out a separate
 * shared buffer for drawing. Each slice continues at the reader's position with per-channel
 * leftovers, so reader position, leftovers and counters have to change together. A shift builds a
 * new working buffer, salvages the overlapping peaks and sets the counters so that the slices load
 * just what is missing.
 */
#include "waveform/DoubleLoadJob.h"

#include <algorithm>
#include <cmath>

namespace VtWaveformLib {

std::unique_ptr<LoadJob> LoadJob::create(FileReader* reader, Observer* observer, double start, double stop,
                                         double resolution) {
    return std::make_unique<DoubleLoadJob>(reader, observer, start, stop, resolution);
}

DoubleLoadJob::DoubleLoadJob(FileReader* reader, Observer* observer, double start, double stop,
                             double resolution)
    : m_reader(reader), m_observer(observer), m_start(start),
      m_stop(std::min(reader->secondsDuration(), stop)), m_resolution(resolution) {
    reader->setReadTime(start);
    reader->setResolution(resolution);
    // Sized for the requested stop, while the slices below count only up to m_stop, which ends
    // with the track. A start at or past the end gives no slices, so the job is finished at once.
    m_working = std::make_unique<SharedPeakBuffer>(reader->numChannels(), peakCount(start, stop));
    replaceShared(start, stop);
    freshLeftovers();
    m_numSlices = static_cast<std::int32_t>(std::ceil((m_stop - m_start) / sliceSize()));
}

DoubleLoadJob::~DoubleLoadJob() = default;

std::int32_t DoubleLoadJob::peakCount(double start, double stop) const {
    // Rounded up so that a partial last peak has room: 10 seconds at 44100 Hz and 512 samples per
    // peak are 861.3, so 862.
    return static_cast<std::int32_t>(
        static_cast<std::int64_t>(std::ceil(m_reader->sampleRate() / m_resolution * (stop - start))));
}

// Needed whenever the reader jumps, because the open windows belong to the old read position.
void DoubleLoadJob::freshLeftovers() {
    std::int32_t const channels = m_reader->numChannels();
    m_downsampleLeftovers = std::make_unique<DownsampleLeftovers[]>(channels);
    m_peakFinderLeftovers = std::make_unique<PeakFinderLeftovers[]>(channels);
}

void DoubleLoadJob::replaceShared(double start, double stop) {
    // A new object instead of an update, so a buffer grabbed before a shift keeps its old span and
    // times.
    m_shared = std::make_shared<PeakBuffer>(*m_working);
    m_shared->setStartTime(start);
    m_shared->setStopTime(stop);
    m_shared->setResolution(m_resolution);
}

void DoubleLoadJob::processNextSlice() {
    if (isFinished())
        return;
    std::unique_ptr<PeakBuffer> peaks =
        m_reader->readPeaks(sliceSize(), m_downsampleLeftovers.get(), m_peakFinderLeftovers.get());
    std::int32_t const channels = std::min(peaks->numChannels(), m_working->numChannels());
    std::int32_t const available = peaks->numChannels() > 0 ? peaks->size() : 0;
    std::int32_t const room = m_working->numChannels() > 0 ? m_working->size() : 0;
    // Peaks beyond the buffer's room are dropped.
    for (std::int32_t i = 0; i < available && m_peaksRead < room; ++i, ++m_peaksRead)
        for (std::int32_t c = 0; c < channels; ++c)
            m_working->at(c, m_peaksRead) = peaks->at(c, i);
    // Counted even when the reader returned no peaks, so a job whose reader has nothing more still
    // comes to its end.
    ++m_slicesDone;
    if (isFinished()) {
        // After a left shift the salvaged peaks lie behind the newly loaded ones. They count only
        // now that the gap before them is closed.
        m_peaksRead += m_carriedPeaks;
        m_reader->rest();
    }
    if (m_observer)
        m_observer->waveformUpdate(static_cast<double>(m_slicesDone) / m_numSlices);
}

std::shared_ptr<PeakBuffer> DoubleLoadJob::grabSharedBuffer() {
    // Grabbing again before the next shift refreshes and returns the same object.
    for (std::int32_t c = 0; c < m_working->numChannels(); ++c)
        m_shared->setChannel(c, m_working->channel(c));
    return m_shared;
}

bool DoubleLoadJob::shouldShift(double start, double, double resolution) {
    if (resolution != m_resolution)
        return false;
    // An unfinished job only moves right: a left shift needs the whole old span loaded.
    return isFinished() || m_start <= start;
}

void DoubleLoadJob::salvage(SharedPeakBuffer const& old, std::int32_t oldSize, double oldStart, double oldEnd,
                            SharedPeakBuffer& fresh, double newStart, double newStop) const {
    if (std::min(newStop, oldEnd) - std::max(newStart, oldStart) <= 0)
        return;
    double const perSecond = m_reader->sampleRate() / m_resolution;
    // Where the old start lies within the grid of peak windows counted from time 0.
    double const phase = std::fmod(oldStart * 1000, m_resolution / m_reader->sampleRate() * 1000) / 1000;
    std::int64_t const freshSize = fresh.numChannels() > 0 ? fresh.size() : 0;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t count = 0;
    if (newStart >= oldStart) {
        from = static_cast<std::int64_t>((phase + newStart - oldStart) * perSecond);
        // Becomes negative when the new start lies behind the loaded peaks; the check below then
        // copies nothing.
        count = std::min<std::int64_t>(oldSize - from, freshSize);
    } else {
        to = static_cast<std::int64_t>((phase + oldStart - newStart) * perSecond);
        count = static_cast<std::int64_t>((newStop - oldStart) * perSecond);
        // Limited by the part of the new span behind the old start, by the old peaks and by the
        // room left in the new buffer.
        count = std::min({count, static_cast<std::int64_t>(oldSize), freshSize - to});
    }
    if (count <= 0 || from < 0 || to < 0)
        return;
    std::int32_t const channels = std::min(old.numChannels(), fresh.numChannels());
    for (std::int32_t c = 0; c < channels; ++c)
        std::copy_n(old.begin(c) + from, count, fresh.begin(c) + to);
}

void DoubleLoadJob::shift(double start, double stop) {
    if (start == m_start && stop == m_stop)
        return;
    double const sampleRate = m_reader->sampleRate();
    double const oldStart = m_start;
    // The old buffer lives until this call returns, so references obtained from peakBuffer()
    // earlier do not outlast a shift.
    std::unique_ptr<SharedPeakBuffer> old = std::move(m_working);
    std::int32_t const oldSize = old->numChannels() > 0 ? old->size() : 0;
    m_working = std::make_unique<SharedPeakBuffer>(m_reader->numChannels(), peakCount(start, stop));
    if (start >= oldStart) {
        // The old span may be only partly loaded, so its end is worked out from the peaks read.
        double const loadedEnd = oldStart + m_peaksRead * m_resolution / sampleRate;
        m_start = start;
        m_stop = stop;
        m_numSlices = static_cast<std::int32_t>(std::ceil((stop - start) / sliceSize()));
        salvage(*old, std::min(m_peaksRead, oldSize), oldStart, loadedEnd, *m_working, start, stop);
        double const overlap = std::min(stop, loadedEnd) - std::max(start, oldStart);
        // A slice counts as one second here and only whole ones are kept: an overlap of 3.7
        // seconds gives 3 slices, and reading resumes 3 seconds after the new start.
        m_slicesDone = overlap > 0 ? static_cast<std::int32_t>(overlap) : 0;
        m_reader->setReadTime(start + m_slicesDone);
        m_carriedPeaks = 0;
        // Set back to the same whole second, so that the next slice overwrites the salvaged rest
        // instead of landing behind it.
        m_peaksRead = std::min(m_working->numChannels() > 0 ? m_working->size() : 0,
                               static_cast<std::int32_t>(m_slicesDone * sampleRate / m_resolution));
        freshLeftovers();
        replaceShared(start, stop);
        // Salvaged peaks can be shown at once, without waiting for the next slice.
        if (m_observer && m_peaksRead != 0)
            m_observer->waveformUpdate(static_cast<double>(m_slicesDone) / m_numSlices);
        return;
    }
    double const oldStop = m_stop;
    std::int32_t const oldPeaksRead = m_peaksRead;
    m_start = start;
    // Only the stretch before the old start is loaded; going from 10-20 to 5-15 seconds reads 5 to
    // 10.
    m_stop = std::min(oldStart, stop);
    m_numSlices = static_cast<std::int32_t>(std::ceil((m_stop - start) / sliceSize()));
    salvage(*old, oldSize, oldStart, oldStop, *m_working, start, stop);
    m_slicesDone = 0;
    m_reader->setReadTime(start);
    // In that example the 5 seconds from 10 to 15 are carried, which is 320 peaks at 64 per
    // second, but no more than had been read.
    m_carriedPeaks = static_cast<std::int32_t>(
        std::min(sampleRate * (stop - oldStart) / m_resolution, static_cast<double>(oldPeaksRead)));
    m_peaksRead = 0;
    freshLeftovers();
    replaceShared(start, stop);
}

} // namespace VtWaveformLib

/*
 * Finds the reader for a clip's file track, works out spans in seconds and samples per peak for
 * the shared loader, and passes its progress on. The three start methods each convert their own
 * input and end in startLoading, which hands over the loader object itself as the key of the job;
 * the grab and the destructor name the job by that same key. Progress travels from the loading
 * thread to an attached library observer directly and to the widget's observer through the
 * main-thread executor. Without a reader the start methods do nothing, and the sample rate and
 * channel count are 0.
 */
#include "editor/core/waveforms/WaveformLoaderImpl.h"

#include "editor/core/application/ExecutionGuard.h"
#include "editor/core/application/Executor.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/waveforms/WaveformReaderCollection.h"
#include "editor/core/waveforms/WaveformUpdateObserver.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMedia.h"
#include "waveform/FileReader.h"
#include "waveform/Loader.h"
#include "waveform/PeakBuffer.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

namespace VtEditor {

namespace {

// The library's waiting requests share one reply queue and must not be made from two threads at once;
// loaders grab on the main thread and are destroyed on the drawing queue.
std::mutex& waitingRequests() {
    static std::mutex mutex;
    return mutex;
}

// Ticks per second of the project the clip's source belongs to; the source holds its project as its lock.
double ticksPerSecondOf(VtMediaLib::Source const& source) {
    // Locking holds the owner alive while its rate is read. An owner that has gone and one that
    // carries no edit rate both end in the null check below, because a dynamic_cast of null gives
    // null.
    auto const owner = source.projectMutex().lock();
    auto const* project = dynamic_cast<VtMediaLib::ProjectEditRate const*>(owner.get());
    if (!project)
        return 30.0;
    VtMediaLib::ProjectEditRate::EditRate const rate = project->editRate();
    // Dividing as doubles keeps a fractional rate: 30000/1001 gives about 29.97.
    return static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator());
}

// The strip of the observer's waveform between two progress values, on the main thread.
void updateWidget(WaveformUpdateObserver* observer, double from, double to) {
    // With a rectangle at x 10 and 200 wide, progress going from 0.25 to 0.5 gives a strip at x 60
    // that is 50 wide.
    Rect const r = observer->waveformRect();
    observer->waveformDataUpdated(Rect(r.x() + from * r.width(), 0, (to - from) * r.width(), r.height()));
}

} // namespace

std::unique_ptr<WaveformLoader> WaveformLoader::create(std::shared_ptr<VtMediaLib::AudioMedia const> media,
                                                       WaveformUpdateObserver* observer) {
    return std::make_unique<WaveformLoaderImpl>(std::move(media), observer);
}

VtWaveformLib::Loader* WaveformLoaderImpl::sharedLoader() {
    // Releasing the pointer means no destructor runs for the loader at process exit, when other
    // statics may already be gone.
    static VtWaveformLib::Loader* const s_waveloader = VtWaveformLib::Loader::create().release();
    return s_waveloader;
}

WaveformLoaderImpl::WaveformLoaderImpl(std::shared_ptr<VtMediaLib::AudioMedia const> media,
                                       WaveformUpdateObserver* observer)
    : m_observer(observer), m_media(std::move(media)), m_guard(std::make_shared<ExecutionGuard>()) {
    // Read from the member, since the parameter has been moved from by now. Each early return
    // below leaves m_reader null, which the other methods test for.
    auto const file = std::dynamic_pointer_cast<VtMediaLib::AMFile const>(m_media);
    if (!file)
        return;
    std::string const fileName = file->fileName();
    auto const source = file->source();
    if (!source || !source->mediaFileStats())
        return;
    m_ticksPerSecond = ticksPerSecondOf(*source);
    // The clip's track number counts differently from the file's own tracks, so it is translated
    // first; a negative result means there is no such track.
    int const fileTrack = source->mediaFileStats()->fileTrackNumberForTrackNumber(file->trackNumber());
    if (fileTrack >= 0)
        m_reader = WaveformReaderCollection::instance().createFileReader(source, fileName, fileTrack);
}

WaveformLoaderImpl::~WaveformLoaderImpl() {
    VtWaveformLib::Loader* const shared = loader();
    {
        // The question and the cancel sit under one lock, so no grab from another thread can come
        // between them.
        std::lock_guard<std::mutex> const lock(waitingRequests());
        if (shared->hasRunningJob(this))
            shared->cancelLoading(this);
    }
    // Cancelling does not by itself mean the job has ended, so this polls until the library no
    // longer reports one. The mutex is released before each sleep, which lets other loaders make
    // their requests meanwhile.
    for (;;) {
        {
            std::lock_guard<std::mutex> const lock(waitingRequests());
            if (!shared->hasRunningJob(this))
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The job was given a bare pointer to the reader, so the reader may go only after the loop has
    // seen the job end. The guard is switched off after that, because until then the loading
    // thread could still queue strips under it.
    m_reader.reset();
    m_guard->setIsSafe(false);
}

void WaveformLoaderImpl::waveformUpdate(double progress) {
    if (VtWaveformLib::Observer* const attached = m_attached.load())
        attached->waveformUpdate(progress);
    if (WaveformUpdateObserver* const observer = m_observer.load()) {
        AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
        if (Executor* const executor = factory ? factory->executor() : nullptr) {
            // Read here and captured by value: by the time the main thread runs the call, the
            // store at the end of this method has already moved the mark on.
            double const from = m_lastProgress.load();
            executor->executeOnMainThread(
                [observer, from, progress] { updateWidget(observer, from, progress); }, m_guard, false);
        }
    }
    // The mark advances even with no observer set, so an observer set halfway through a load is
    // told only of strips from there on.
    m_lastProgress.store(progress);
}

void WaveformLoaderImpl::startRange(VtMediaLib::Range<VtMediaLib::RationalTime> const& range,
                                    double pixelsPerTick) {
    if (!m_reader)
        return;
    // The clip's own span starts at 0, whatever its place on the track, and is then mapped into
    // the time of the volume parameter, the time in which the requested range is given.
    VtMediaLib::Range<VtMediaLib::SafeRational> const own(
        VtMediaLib::SafeRational(0), VtMediaLib::SafeRational(m_media->trackRange().duration()));
    VtMediaLib::Range<VtMediaLib::RationalTime> const extent =
        m_media->toParameterTimeRange(m_media->volume(), own);
    // Only a range lying wholly inside the clip is loaded. With an extent of 0 to 100, a request
    // for 90 to 110 overlaps by 10 of its 20 ticks and is dropped.
    if (extent.intersection(range).duration() != range.duration())
        return;
    double const start = range.start().asDouble() / m_ticksPerSecond;
    double const stop = (range.start() + range.duration()).asDouble() / m_ticksPerSecond;
    // Pixels per tick times ticks per second is pixels per second, so this yields samples per
    // pixel: 48000 Hz at 0.5 pixels per tick and 30 ticks per second gives 48000 / 15 = 3200.
    startLoading(start, stop, sampleRate() / (pixelsPerTick * m_ticksPerSecond));
}

void WaveformLoaderImpl::startLoadTrackRange(int peakCount) {
    if (!m_reader)
        return;
    VtMediaLib::Range<double> const media = m_media->mediaRange();
    // A count of zero or less is treated as one peak, which avoids a division by zero.
    double const divisor = peakCount > 0 ? peakCount : 1;
    double const seconds = static_cast<double>(m_media->trackRange().duration()) / m_ticksPerSecond;
    // For 300 ticks at 30 per second, 48000 Hz and 1000 peaks this is 10 * 48000 / 1000 = 480; any
    // fraction is cut off.
    auto const samplesPerPeak = static_cast<long long>(seconds * sampleRate() / divisor);
    startLoading(media.start() / m_ticksPerSecond, (media.start() + media.duration()) / m_ticksPerSecond,
                 static_cast<double>(samplesPerPeak));
}

void WaveformLoaderImpl::startLoadAllMedia(double samplesPerPeak) {
    if (!m_reader)
        return;
    // The trim-end limit is the most negative trim offset, the one that pulls the end out furthest;
    // a clip without a limit is loaded to its end.
    VtMediaLib::Range<long long> const track = m_media->trackRange();
    long long const limit = m_media->trimEndLimit();
    double const extension =
        limit == std::numeric_limits<long long>::min() ? 0.0 : -static_cast<double>(limit);
    // A clip starting at 0 with 120 ticks and a limit of -60 ends at tick 180, which is 6 seconds
    // at 30 ticks per second.
    double const endTicks =
        static_cast<double>(track.start()) + static_cast<double>(track.duration()) + extension;
    startLoading(0.0, endTicks / m_ticksPerSecond, samplesPerPeak);
}

void WaveformLoaderImpl::startLoading(double startSeconds, double stopSeconds, double samplesPerPeak) {
    // The reset must come before the job starts, or it could wipe out the first progress the
    // loading thread stores.
    m_lastProgress.store(0.0);
    loader()->startLoading(this, m_reader.get(), startSeconds, stopSeconds, samplesPerPeak);
}

std::uint32_t WaveformLoaderImpl::sampleRate() const {
    return m_reader ? m_reader->sampleRate() : 0;
}

int WaveformLoaderImpl::numChannels() const {
    return m_reader ? m_reader->numChannels() : 0;
}

std::shared_ptr<VtWaveformLib::PeakBuffer> WaveformLoaderImpl::grabWaveform() {
    std::lock_guard<std::mutex> const lock(waitingRequests());
    return loader()->grabWaveform(this);
}

void WaveformLoaderImpl::attach(VtWaveformLib::Observer* observer) {
    m_attached.store(observer);
}

void WaveformLoaderImpl::detach(VtWaveformLib::Observer* observer) {
    VtWaveformLib::Observer* expected = observer;
    // Clears the slot only if it still holds this observer, so a late detach cannot remove one
    // attached since. The exchange writes to its first argument on failure, hence the local copy.
    m_attached.compare_exchange_strong(expected, nullptr);
}

VtWaveformLib::Loader* WaveformLoaderImpl::loader() {
    return sharedLoader();
}

void WaveformLoaderImpl::setWaveformUpdateObserver(WaveformUpdateObserver* observer) {
    m_observer.store(observer);
    // Strips already queued hold the bare observer pointer; switching the guard off keeps them
    // from being delivered to it.
    if (!observer)
        m_guard->setIsSafe(false);
}

} // namespace VtEditor

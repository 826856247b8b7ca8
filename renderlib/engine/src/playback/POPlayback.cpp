/*
 * Runs preview playback from two sides that meet in one PACallbackInfo record: PortAudio's
 * callback, which renders sound and derives time from a sample count, and a clock thread, which
 * derives time from the steady clock. Both hand their times to writePlayhead, which lets only
 * later ones through while the clock leads. play stops the previous run, refills the record,
 * starts the clock and then opens the stream; stop ends the stream first and the clock thread
 * after it. Times are counted in edit-rate frames, positions in samples.
 */
#include "engine/playback/POPlayback.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/graph/POTimeline.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "vtbase/platform/PortAudioSession.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <portaudio.h>
#include <thread>

namespace VtRenderLib {

namespace {

constexpr long long kSampleRate = 44100;
constexpr int kChannels = 2;

// Guards the flag below and the initialisation itself, so that two players cannot both initialise
// PortAudio.
std::mutex portAudioMutex;
bool portAudioInitialized = false;

} // namespace

PACallbackInfo::PACallbackInfo(std::uint32_t channels) : bufferCount(channels) {
    // AudioBufferList already contains one buffer, so only the further ones are added: two
    // channels need one extra. calloc leaves the data pointers null until the first callback sets
    // them.
    std::size_t const bytes = sizeof(AudioSiphon::AudioBufferList) +
                              (channels > 1 ? channels - 1 : 0) * sizeof(AudioSiphon::AudioBuffer);
    bufferList = static_cast<AudioSiphon::AudioBufferList*>(std::calloc(1, bytes));
    if (!bufferList)
        throw std::bad_alloc();
    bufferList->mNumberBuffers = channels;
    for (std::uint32_t i = 0; i < channels; ++i)
        bufferList->mBuffers[i].mNumberChannels = 1;
}

PACallbackInfo::~PACallbackInfo() {
    std::free(bufferList);
}

void PACallbackInfo::writePlayhead(long long time) {
    if (!playhead)
        return;
    if (!clockLeads) {
        playhead->setPlayheadTime(time);
        return;
    }
    // Comparison and write happen under one lock; otherwise the callback and the clock thread
    // could both pass the test and the earlier time land last, moving the playhead back.
    std::lock_guard<std::mutex> const lock(playheadMutex);
    if (time <= playheadWritten)
        return;
    playheadWritten = time;
    playhead->setPlayheadTime(time);
}

// Multiplies before dividing to keep the fraction as long as possible. At 30/1, time 100 is sample
// 147000; at 30000/1001, time 10 is 14714.7, cut to 14714.
long long samplePositionOfTime(long long time, PACallbackInfo::EditRate const& rate) {
    return time * static_cast<long long>(rate.denominator()) * kSampleRate /
           static_cast<long long>(rate.numerator());
}

// Because both directions truncate, a round trip can land one lower: at 30000/1001, sample 14714
// of time 10 comes back as 9. On playback's first buffer writePlayhead drops such a time, as it is
// not later than the start.
long long timeOfSamplePosition(long long position, PACallbackInfo::EditRate const& rate) {
    return position * static_cast<long long>(rate.numerator()) /
           (static_cast<long long>(rate.denominator()) * kSampleRate);
}

// At 24/1 a frame is 1837.5 samples, so 1838 are used and the second buffer starts within time 1;
// with 1837 it would still start within time 0.
unsigned long samplesPerEditRateFrame(PACallbackInfo::EditRate const& rate) {
    long long const scaled = kSampleRate * static_cast<long long>(rate.denominator());
    long long const numerator = rate.numerator();
    return static_cast<unsigned long>((scaled + numerator - 1) / numerator);
}

// Allocates nothing: the record's list is pointed at the stream's own channels.
int paCallback(void const*, void* output, unsigned long frameCount, PaStreamCallbackTimeInfo const*,
               unsigned long, void* userData) {
    auto& record = *static_cast<PACallbackInfo*>(userData);
    auto* const* channels = static_cast<float* const*>(output);
    auto const frames = static_cast<std::uint32_t>(frameCount);
    for (std::uint32_t i = 0; i < record.bufferCount; ++i) {
        record.bufferList->mBuffers[i].mData = channels[i];
        record.bufferList->mBuffers[i].mDataByteSize = frames * sizeof(float);
    }
    // Silences the buffer up front, since the return past the end and a record without a timeline
    // render nothing into it.
    AudioSiphon::zeroOutBufferList(record.bufferList);

    long long time = timeOfSamplePosition(record.samplePosition, record.editRate);
    // A buffer that starts at the end time itself is still rendered. With end 100 at 30/1, the
    // buffer at sample 147000 plays, and the one at 148470 maps to 101, is held to 100 and
    // completes the stream.
    bool const pastEnd = time > record.endTime;
    if (pastEnd)
        time = record.endTime;
    if (time != record.lastWrittenTime) {
        record.writePlayhead(time);
        record.lastWrittenTime = time;
    }
    if (pastEnd)
        return paComplete;

    if (record.timeline)
        record.timeline->renderAudio(record.samplePosition, frames, record.bufferList);
    // exchange makes the fade happen once per play, on the first buffer rendered.
    if (record.fadeInPending.exchange(false))
        AudioSiphon::fadeInFloatNonInterleavedBufferList(record.bufferList, frames);
    int result = paContinue;
    // The stop request is met by fading out this one buffer and completing, so the sound does not
    // break off with a click.
    if (record.stopRequested.exchange(false)) {
        AudioSiphon::fadeOutFloatNonInterleavedBufferList(record.bufferList, frames);
        result = paComplete;
    }
    // Advances by the frames actually asked for, so the time follows the sample count whatever the
    // buffer size.
    record.samplePosition += frames;
    return result;
}

// Moves the playhead one tick per edit-rate frame from its start to the end, each tick at its time
// since the record's clock start by the steady clock, so that a late wake-up does not delay the
// ticks after it. The end itself, where the renderer stops playback, is the sound's to write while
// there is sound (every sample of it is heard), the clock's own without; the thread ends there, or
// when the clock goes.
class POPlayback::SystemClock {
public:
    SystemClock(PACallbackInfo& record, long long start, long long end, PACallbackInfo::EditRate rate)
        : m_record(record), m_start(start), m_end(end), m_rate(rate) {
        // Started in the body, once every member that run uses has been constructed.
        m_thread = std::thread([this] { run(); });
    }
    ~SystemClock() {
        {
            // Set under the mutex so that the thread cannot miss it between testing m_quit and
            // going to sleep.
            std::lock_guard<std::mutex> const lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    SystemClock(SystemClock const&) = delete;
    SystemClock& operator=(SystemClock const&) = delete;

private:
    void run() {
        using Clock = std::chrono::steady_clock;
        auto const began = m_record.clockStart;
        std::chrono::duration<double> const tick(static_cast<double>(m_rate.denominator()) /
                                                 static_cast<double>(m_rate.numerator()));
        std::unique_lock<std::mutex> lock(m_mutex);
        // Starts at 1 because the playhead already stands at the start. At 30/1, tick 90 is due 3
        // seconds after clockStart and writes start + 90; ticks already overdue are written at
        // once, one after the other.
        for (long long ticks = 1; !m_quit; ++ticks) {
            auto const due =
                began + std::chrono::duration_cast<Clock::duration>(tick * static_cast<double>(ticks));
            if (m_wake.wait_until(lock, due, [this] { return m_quit; }))
                return;
            long long const time = std::min(m_start + ticks, m_end);
            if (time >= m_end && !m_record.clockWritesEnd)
                return;
            // The playhead is written without holding m_mutex, so the destructor can set m_quit
            // meanwhile and the two mutexes are never held together here.
            lock.unlock();
            m_record.writePlayhead(time);
            lock.lock();
            if (time >= m_end)
                return;
        }
    }

    // The record must outlive this thread; POPlayback declares it before the clock and stops in
    // its destructor.
    PACallbackInfo& m_record;
    long long const m_start;
    long long const m_end;
    PACallbackInfo::EditRate const m_rate;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::thread m_thread;
};

POPlayback::POPlayback() = default;

POPlayback::~POPlayback() {
    stop();
}

void POPlayback::initializePortAudio() {
    std::lock_guard<std::mutex> const lock(portAudioMutex);
    if (portAudioInitialized)
        return;
    PaError const error = VtBase::platform::initialisePortAudio();
    if (error != paNoError)
        VtLog::error("PortAudio could not be initialised: ", Pa_GetErrorText(error));
    portAudioInitialized = true;
}

void POPlayback::play(float rate, VtMediaLib::Project const& project, POTimeline& timeline,
                      SharedPlayheadData& playhead, SharedPlayState& playState) {
    // A stream still open describes the record about to be refilled.
    stop();
    long long const start = playhead.playheadTime();
    m_playbackEnd = project.timeline()->endTime();

    PACallbackInfo& record = m_record;
    record.sampleRate = static_cast<std::int32_t>(kSampleRate);
    record.editRate = project.editRate();
    record.startTime = start;
    record.endTime = m_playbackEnd;
    record.samplePosition = samplePositionOfTime(record.startTime, record.editRate);
    record.playhead = &playhead;
    record.timeline = &timeline;
    // Equal to the start, so a first buffer that maps to the start time writes nothing.
    record.lastWrittenTime = record.startTime;
    record.fadeInPending = true;
    record.stopRequested = false;
    bool const playable = start < m_playbackEnd;
    {
        std::lock_guard<std::mutex> const lock(record.playheadMutex);
        record.playheadWritten = start;
    }
    // The picture's clock starts with Play, before the sound is prepared and its device opened.
    record.clockStart = std::chrono::steady_clock::now();
    record.clockWritesEnd = false;
    // These flags, clockStart and playheadWritten must be set before the clock thread exists,
    // since it reads them without further arrangement.
    record.clockLeads = playable;
    if (playable) {
        setPlayRate(rate);
        m_clock = std::make_unique<SystemClock>(record, start, m_playbackEnd, record.editRate);
        long long from = start;
        long long to = m_playbackEnd;
        try {
            timeline.prepareAudioForPlayback(from, to);
        } catch (...) {
            // Nothing plays when the sound cannot be prepared; the reason goes on to the caller.
            stop();
            throw;
        }
    }

    initializePortAudio();
    PaStream* stream = nullptr;
    // No input and two outputs, matching the record's two buffers. paNonInterleaved is what makes
    // PortAudio pass an array of channel pointers, as paCallback expects.
    PaError const error = Pa_OpenDefaultStream(&stream, 0, kChannels, paFloat32 | paNonInterleaved,
                                               static_cast<double>(kSampleRate),
                                               samplesPerEditRateFrame(record.editRate), paCallback, &record);
    if (error != paNoError) {
        // The picture plays all the same; only the sound is missing.
        VtLog::warn("Playback runs without sound: no audio output could be opened (", Pa_GetErrorText(error),
                    ")");
        if (!playable) {
            playState.stopIfPlaying();
        } else {
            // The clock thread is already running, so it only has to be told to write the end too,
            // as no callback will.
            m_withoutSound = true;
            m_record.clockWritesEnd = true;
        }
        return;
    }
    record.stream = stream;
    if (playable) {
        Pa_StartStream(stream);
    } else {
        // With the start at or past the end, the stream stays open but is never started, and no
        // clock runs.
        playState.stopIfPlaying();
        setPlayRate(0);
    }
}

// Also ends a soundless run, which has a clock but no stream. It must not be called from the
// clock's own thread, which would then join itself.
void POPlayback::stop() {
    if (!m_record.stream && !m_clock)
        return;
    // Set before the stream is stopped, so a callback still to come can fade out; Pa_StopStream
    // then waits for the pending buffers to play.
    m_record.stopRequested = true;
    setPlayRate(0);
    if (m_record.stream) {
        Pa_StopStream(m_record.stream);
        Pa_CloseStream(m_record.stream);
        m_record.stream = nullptr;
    }
    // Joins the clock thread. clockLeads is cleared only afterwards, when neither writer is left
    // to bypass the ordering in writePlayhead.
    m_clock.reset();
    m_record.clockLeads = false;
    m_withoutSound = false;
}

float POPlayback::playRate() const {
    std::lock_guard<std::mutex> const lock(m_playRateMutex);
    return m_playRate;
}

void POPlayback::setPlayRate(float rate) {
    std::lock_guard<std::mutex> const lock(m_playRateMutex);
    m_playRate = rate;
}

} // namespace VtRenderLib

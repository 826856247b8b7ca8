/*
 * Records one PortAudio input device and hands its sound on in chunks. PortAudio's callback copies
 * each buffer into a ring, with silence where the timeline finds sound missing; AudioWriteThread
 * drains the ring and calls the handler, so a slow handler does not hold up the device. A watch
 * thread polls for a dead stream, a lost device or a failed handler and ends the capture. m_state
 * is 0 when prepared, 1 running, 2 paused, 3 stopped and 4 failed. The calls go prepareCapture,
 * startCapture, pauses if wanted, stopCapture.
 */
#include "recorder/platform/PortAudioInput.h"

#include "moviewriter/AudioTypes.h"
#include "moviewriter/MovieTypes.h"
#include "recorder/Settings.h"
#include "recorder/ThreadPriorities.h"
#include "recorder/camera/RecorderErrorWriter.h"
#include "vtbase/KryException.h"
#include "vtbase/platform/PortAudioSession.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <portaudio.h>

using VtBase::SetupException;

namespace {

// Puts `frames` frames of silence into the ring, as much as it has room for beside a buffer of
// `reserveBytes` still to come.
void writeSilence(KryCapture::AudioCallbackState& state, uint64_t frames, uint32_t reserveBytes) {
    static uint8_t const zeros[32768] = {};
    uint32_t const used = state.buffer->available() + reserveBytes;
    // The buffer still to come counts as used, so silence cannot crowd out real sound. With a ring
    // of 4096000 bytes holding 4000000, a reserve of 16384 and 8 bytes per frame, 79616 / 8 = 9952
    // frames fit.
    uint64_t const room = state.bufferBytes > used ? (state.bufferBytes - used) / state.bytesPerFrame : 0;
    if (frames > room) {
        VtLog::warn("audio input: ", frames - room, " frames of lost sound do not fit in the ring");
        frames = room;
    }
    // Whole frames only, or the channels would shift: at 24 bytes per frame one write takes 1365
    // frames, 32760 of the 32768 bytes.
    uint64_t const framesPerWrite = sizeof zeros / state.bytesPerFrame;
    while (frames > 0) {
        uint64_t const now = std::min(frames, framesPerWrite);
        state.buffer->write(zeros, uint32_t(now * state.bytesPerFrame));
        frames -= now;
    }
}

std::shared_ptr<void> acquireLibrary() {
    // PortAudio counts its initialisations: it stays up while any input holds a reference.
    VtBase::platform::initialisePortAudio();
    // A shared_ptr given a deleter runs it even for a null pointer, so the last copy to go calls
    // Pa_Terminate once for the initialisation above.
    return std::shared_ptr<void>(nullptr, [](void*) { Pa_Terminate(); });
}

// Runs on PortAudio's thread. The state passed as user has to outlive the stream.
int audioCallback(void const* input, void*, unsigned long frames, PaStreamCallbackTimeInfo const* timeInfo,
                  PaStreamCallbackFlags status, void* user) {
    auto* state = static_cast<KryCapture::AudioCallbackState*>(user);
    // PortAudio's thread runs at the nice it was started with: at nice 0 a busy machine has it read
    // the device so late that the sound server drops what it could not hand over. A stream started
    // again after a pause may come on a new thread.
    KryCapture::takeCapturePriorityOnce();
    if (state->systemAudio && status != 0)
        VtLog::warn("system audio callback error");
    if ((status & paInputOverflow) != 0)
        ++state->overflowNotices;
    int64_t const now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Zero means no buffer since beginTiming(), so this one sets firstBufferAt and no gap is
    // measured. Times are steady_clock ticks.
    int64_t const last = state->lastBufferAt.exchange(now);
    if (last == 0)
        state->firstBufferAt = now;
    else if (now - last > state->longestGap)
        state->longestGap = now - last;
    if (input != nullptr && state->recording) {
        state->framesTaken += frames;
        uint32_t const bytes = uint32_t(frames) * state->bytesPerFrame;
        double const takenAt = timeInfo != nullptr ? timeInfo->inputBufferAdcTime : 0.0;
        // Silence goes in ahead of the buffer, so the sound after a gap keeps its place in time;
        // the buffer's own bytes are passed as the reserve.
        if (uint64_t const silence =
                state->timeline->silenceBefore(takenAt, frames, (status & paInputOverflow) != 0))
            writeSilence(*state, silence, bytes);
        state->buffer->write(input, bytes);
        // Signalled without taking the mutex, so the callback does not wait for the writer to
        // release it.
        pthread_cond_signal(&state->dataReady);
    }
    return paContinue;
}

} // namespace

// The ring, mutex and condition are borrowed from the input's callback state and must outlive this
// thread; only the chunk is its own.
AudioWriteThread::AudioWriteThread(DataBuffer* buffer, pthread_mutex_t* mutex, pthread_cond_t* dataReady,
                                   uint32_t chunkSize, VtRenderLib::SampleDescriptionHandle description,
                                   KryCapture::AudioCaptureHandler* handler, KryCapture::AudioInput* input)
    : Thread(15, SCHED_RR), buffer(buffer), mutex(mutex), dataReady(dataReady), chunkSize(chunkSize),
      description(std::move(description)), handler(handler), input(input), chunk(new uint8_t[chunkSize]()) {}

AudioWriteThread::~AudioWriteThread() = default;

// Answers true and changes nothing while the thread is active, which lasts until afterRun() has
// emptied the ring.
bool AudioWriteThread::setHandler(KryCapture::AudioCaptureHandler* newHandler) {
    if (m_active)
        return true;
    handler = newHandler;
    return false;
}

void AudioWriteThread::begin() {
    pthread_mutex_lock(mutex);
    running = true;
    m_active = true;
    pthread_mutex_unlock(mutex);
}

// Clearing the flag under the mutex means that run() either sees it before it waits or is already
// waiting when the signal comes, so a stop cannot be missed.
void AudioWriteThread::stop() {
    pthread_mutex_lock(mutex);
    running = false;
    pthread_mutex_unlock(mutex);
    pthread_cond_signal(dataReady);
}

void AudioWriteThread::handOver(uint32_t length) {
    if (handler == nullptr)
        return;
    // A KryException ends here as a log line and a flag, which watch() polls to end the capture.
    try {
        handler->audioEvent(input, chunk.get(), length, description);
    } catch (VtBase::KryException const& failure) {
        VtLog::error("PortAudioInput: ", failure.what());
        m_handlerFailed = true;
    }
}

void AudioWriteThread::run() {
    Thread::setCurrentPriority(KryCapture::systemAudioWritePriority());
    pthread_mutex_lock(mutex);
    while (running) {
        if (buffer->available() == 0) {
            // A signal between the test and the wait is lost; the next buffer brings another.
            pthread_cond_wait(dataReady, mutex);
            continue;
        }
        // The mutex is free while the handler works, so stop() need not wait for a slow write. It
        // is taken again before running is tested.
        pthread_mutex_unlock(mutex);
        uint32_t taken = 0;
        buffer->read(chunk.get(), chunkSize, &taken);
        if (taken > 0)
            handOver(taken);
        pthread_mutex_lock(mutex);
    }
    pthread_mutex_unlock(mutex);
}

void AudioWriteThread::afterRun() {
    // Nothing that reached the ring is lost by a stop.
    while (buffer->available() > 0) {
        uint32_t taken = 0;
        buffer->read(chunk.get(), chunkSize, &taken);
        // A read that yields nothing would otherwise keep this loop going for ever.
        if (taken == 0)
            break;
        handOver(taken);
    }
    m_active = false;
}

namespace KryCapture {

std::vector<uint8_t> soundChannelLayout(uint32_t channels) {
    uint32_t const tag = channels == 1   ? VtRenderLib::kAudioChannelLayoutTag_Mono
                         : channels == 2 ? 0x650002u
                                         : VtRenderLib::kAudioChannelLayoutTag_UseChannelDescriptions;
    // Sixteen bytes with the tag at offset 4, most significant byte first: for two channels bytes
    // 4 to 7 are 00 65 00 02. The rest stays zero.
    std::vector<uint8_t> payload(12 + 4, 0);
    for (int i = 0; i < 4; ++i)
        payload[4 + size_t(i)] = uint8_t(tag >> (24 - 8 * i));
    return VtRenderLib::SampleDescription::atom(VtRenderLib::fourCharCode("chan"), payload);
}

// m_library is initialised before the body runs, since the device lookup needs PortAudio up. An
// unknown uid yields an index equal to the device count, which initialise() rejects.
PortAudioInput::PortAudioInput(std::string const& uid, uint32_t channels, uint32_t sampleRate,
                               uint32_t bitsPerSample, uint32_t format)
    : AudioInput(channels, sampleRate, bitsPerSample, format), m_library(acquireLibrary()) {
    m_deviceIndex = deviceIndexForUid(uid);
    m_uid = uid;
    initialise();
}

// The zeros let initialise() fill in the device's own channels and rate and the default format.
PortAudioInput::PortAudioInput(int32_t deviceIndex) : PortAudioInput(deviceIndex, 0, 0, 0, 0) {}

PortAudioInput::PortAudioInput(int32_t deviceIndex, uint32_t channels, uint32_t sampleRate,
                               uint32_t bitsPerSample, uint32_t format)
    : AudioInput(channels, sampleRate, bitsPerSample, format), m_library(acquireLibrary()),
      m_deviceIndex(deviceIndex) {
    initialise();
}

// Settles the format, then builds the ring, its locks and the writer. Both device checks throw
// before any of these exist, so a failed construction leaves only the library reference to drop,
// which its member does.
void PortAudioInput::initialise() {
    Settings const& settings = Settings::instance();
    m_framesPerCallback = settings.value("rtAudioFramesPerCallback", 2048);
    m_dataBufferSize = settings.value("rtAudioDataBufferSize", 4096000);
    m_writeBufferSize = settings.value("rtAudioWriteBufferSize", 2048000);

    // PortAudio reports an error as a negative count; it is treated as no devices.
    int const count = std::max(Pa_GetDeviceCount(), 0);
    // As unsigned, -1 becomes 4294967295, so one comparison rejects negative and too large indexes
    // alike.
    if (uint32_t(m_deviceIndex) >= uint32_t(count))
        throw SetupException("invalid rtaudio device id", 0);
    PaDeviceInfo const* info = Pa_GetDeviceInfo(m_deviceIndex);
    if (info == nullptr || info->maxInputChannels <= 0)
        throw SetupException("device doesn't have any input channels", 0);

    // Asking for more channels than the device has falls back to its maximum: 8 wanted from a
    // stereo device gives 2.
    if (channels == 0 || channels > uint32_t(info->maxInputChannels))
        channels = uint32_t(info->maxInputChannels);
    if (sampleRate == 0)
        sampleRate = uint32_t(std::trunc(info->defaultSampleRate));
    if (bitsPerSample == 0)
        bitsPerSample = 32;
    if (format == 0)
        format = VtRenderLib::fourCharCode("lpcm");

    // The description says 32 bits whatever bitsPerSample holds, because openStreamOn() asks for
    // 32-bit float samples.
    m_soundDescription =
        std::make_shared<VtRenderLib::SampleDescription const>(VtRenderLib::SampleDescription::sound(
            format, uint16_t(channels), 32, sampleRate, soundChannelLayout(channels)));

    m_callbackState = std::make_unique<AudioCallbackState>();
    m_callbackState->buffer = new DataBuffer(uint32_t(m_dataBufferSize));
    // Four bytes for each channel's float sample, so a stereo frame takes 8.
    m_callbackState->bytesPerFrame = channels * 4;
    m_callbackState->bufferBytes = uint32_t(m_dataBufferSize);
    m_callbackState->timeline = std::make_unique<SoundTimeline>(double(sampleRate));
    pthread_mutex_init(&m_callbackState->mutex, nullptr);
    pthread_cond_init(&m_callbackState->dataReady, nullptr);

    // The writer keeps the addresses of the ring, mutex and condition, so it is made after them.
    // It has no handler until prepareCapture().
    m_writeThread = VtBase::ObjectRef<AudioWriteThread>::retain(
        new AudioWriteThread(m_callbackState->buffer, &m_callbackState->mutex, &m_callbackState->dataReady,
                             uint32_t(m_writeBufferSize), m_soundDescription, nullptr, this));
}

// The order matters: the watch thread goes first because it uses the stream and the writer, then
// the stream so that no callback fills the ring, then the writer. Only then are the ring and its
// locks destroyed.
PortAudioInput::~PortAudioInput() {
    removeListeners();
    if (m_stream != nullptr)
        closeStream(true);
    if (m_writerRunning) {
        m_writeThread->stop();
        m_writeThread->join();
    }
    m_writeThread.reset();
    delete m_callbackState->buffer;
    pthread_mutex_destroy(&m_callbackState->mutex);
    pthread_cond_destroy(&m_callbackState->dataReady);
}

std::string PortAudioInput::deviceName() const {
    PaDeviceInfo const* info = Pa_GetDeviceInfo(m_deviceIndex);
    return info != nullptr ? info->name : "?";
}

// The uid is the device's name, and the first of several equal names wins. Without a match the
// result is the device count, which hasInputChannels() and initialise() both refuse.
int32_t PortAudioInput::deviceIndexForUid(std::string const& uid) {
    auto library = acquireLibrary();
    int32_t const count = std::max(Pa_GetDeviceCount(), 0);
    int32_t i = 0;
    for (; i < count; ++i) {
        PaDeviceInfo const* info = Pa_GetDeviceInfo(i);
        if (info != nullptr && uid == info->name)
            break;
    }
    return i;
}

bool PortAudioInput::hasInputChannels(int32_t deviceIndex) {
    auto library = acquireLibrary();
    if (deviceIndex < 0 || deviceIndex >= Pa_GetDeviceCount())
        return false;
    PaDeviceInfo const* info = Pa_GetDeviceInfo(deviceIndex);
    return info != nullptr && info->maxInputChannels > 0;
}

bool PortAudioInput::isUsableDevice(std::string const& uid) {
    return hasInputChannels(deviceIndexForUid(uid));
}

bool PortAudioInput::openStream() {
    return openStreamOn(m_deviceIndex, channels, double(sampleRate));
}

// m_stream is set only on success, so a null stream keeps meaning that none is open. The null
// third argument of the open makes it input only.
bool PortAudioInput::openStreamOn(int32_t device, uint32_t channelCount, double rate) {
    PaStreamParameters input{};
    input.device = device;
    input.channelCount = int(channelCount);
    input.sampleFormat = paFloat32;
    input.suggestedLatency = 0.1;
    PaStream* stream = nullptr;
    PaError error = paNoError;
    // The sound server's client thread for the stream starts in the open and keeps the opener's
    // scheduling: at nice 0 a busy machine holds it off long enough for the server to drop sound it
    // could not deliver.
    KryCapture::runAtCapturePriority([&] {
        error = Pa_OpenStream(&stream, &input, nullptr, rate, unsigned(m_framesPerCallback), paNoFlag,
                              audioCallback, m_callbackState.get());
    });
    if (error != paNoError) {
        VtLog::error("PortAudioInput: cannot open the audio stream of device \"", deviceName(),
                     "\": ", Pa_GetErrorText(error));
        return false;
    }
    m_stream = stream;
    return true;
}

// State 4 makes the start, pause, unpause and stop calls return early. prepareCapture() releases
// m_controlMutex first, so a listener that calls back does not meet a held lock.
void PortAudioInput::failToOpen(char const*) {
    m_state = 4;
    notify();
}

void PortAudioInput::prepareCapture() {
    std::unique_lock lock(m_controlMutex);
    m_writeThread->setHandler(captureHandler.get());
    // Before the stream: the monitor it reads is the one watched.
    m_serverWatch = std::make_unique<platform::MonitorWatch>();
    m_deviceRemoved = false;
    // A stream that is already open is kept.
    if (m_stream == nullptr && !openStream()) {
        lock.unlock();
        failToOpen("open");
        return;
    }
    m_state = 0;
    installListeners();
}

void PortAudioInput::reportTakenSound() {
    AudioCallbackState const& state = *m_callbackState;
    using Seconds = std::chrono::duration<double>;
    auto const since = [](int64_t at) {
        return Seconds(std::chrono::steady_clock::now().time_since_epoch() -
                       std::chrono::steady_clock::duration(at))
            .count();
    };
    double const fromStart = Seconds(std::chrono::steady_clock::now() - m_streamStarted).count();
    // Zero when no buffer came, so the report then gives the whole time since the start as the
    // delay. A start 10.0 s ago with the first buffer 9.7 s ago reports 0.3 s.
    double const fromFirst = state.firstBufferAt == 0 ? 0.0 : since(state.firstBufferAt);
    VtLog::info(name(), ": ", double(state.framesTaken) / double(sampleRate), " s of sound taken in ",
                fromStart, " s since the start (which took ", Seconds(m_startTook).count(),
                " s; the first buffer after ", fromStart - fromFirst, " s), ",
                double(state.timeline->silentFrames()) / double(sampleRate),
                " s of it lost and held by silence; ", state.overflowNotices.load(),
                " notices of lost input; the longest gap between buffers ",
                Seconds(std::chrono::steady_clock::duration(state.longestGap.load())).count(), " s");
}

void PortAudioInput::startStream() {
    // The start makes the thread that reads the device and calls the callback; it keeps the starter's
    // scheduling, and at nice 0 a busy machine kept it off the processor for most of a second after a
    // start while the sound that came meanwhile was dropped.
    KryCapture::runAtCapturePriority([this] { Pa_StartStream(m_stream); });
}

// Has to run before the stream starts, because the callback updates these counters from its first
// buffer on. The timeline begins at the stream's own clock.
void PortAudioInput::beginTiming() {
    m_streamStarted = std::chrono::steady_clock::now();
    m_startTook = {};
    m_callbackState->lastBufferAt = 0;
    m_callbackState->longestGap = 0;
    m_callbackState->framesTaken = 0;
    m_callbackState->timeline->start(Pa_GetStreamTime(m_stream));
}

void PortAudioInput::startWriter() {
    // begin() sets running first; a thread that started without it would find the flag false and
    // leave run() at once.
    m_writeThread->begin();
    m_writeThread->start();
    m_writerRunning = true;
}

// Sound that arrives before the writer runs waits in the ring, and run() looks there before it
// waits for a signal.
void PortAudioInput::startStreamAndWriter() {
    beginTiming();
    startStream();
    m_startTook = std::chrono::steady_clock::now() - m_streamStarted;
    startWriter();
}

void PortAudioInput::startCapture() {
    std::lock_guard lock(m_controlMutex);
    if (m_state == 4)
        return;
    beginCapture();
    // The mutex is still held, so watch() cannot see state 1 before beginCapture() has returned
    // and mistake a stream not yet running for a lost device.
    m_state = 1;
}

void PortAudioInput::pauseCapture() {
    std::lock_guard lock(m_controlMutex);
    if (m_state == 4)
        return;
    Pa_StopStream(m_stream);
    // Told after the stream has stopped, when no callback is using the timeline. The writer keeps
    // running and drains what the ring holds.
    m_callbackState->timeline->continueAtNextBuffer();
    m_state = 2;
}

void PortAudioInput::unpauseCapture() {
    std::lock_guard lock(m_controlMutex);
    if (m_state == 4)
        return;
    // The counters are not reset, so the final report covers the capture across its pauses.
    startStream();
    m_state = 1;
}

// Pa_StopStream waits for pending buffers, while Pa_AbortStream does not. A stream that still
// reports itself active is not closed, and m_stream then stays set.
void PortAudioInput::closeStream(bool abort) {
    if (m_stream == nullptr)
        return;
    if (abort)
        Pa_AbortStream(m_stream);
    else if (Pa_IsStreamStopped(m_stream) != 1)
        Pa_StopStream(m_stream);
    if (Pa_IsStreamActive(m_stream) != 1) {
        Pa_CloseStream(m_stream);
        m_stream = nullptr;
    }
}

void PortAudioInput::stopStreamAndWriter() {
    // The stream's clock can be read only while it is open, so the stop time is taken before
    // closing.
    double const stoppedAt = m_stream != nullptr ? Pa_GetStreamTime(m_stream) : 0.0;
    closeStream(m_deviceRemoved);
    // No callback runs now. The sound still on its way when the stream stopped is held by silence.
    if (uint64_t const silence = m_callbackState->timeline->silenceUntil(stoppedAt))
        writeSilence(*m_callbackState, silence, 0);
    reportTakenSound();
    // The writer stops last: the closing silence is in the ring by then, and afterRun() still
    // hands it over.
    if (m_writerRunning) {
        m_writeThread->stop();
        m_writeThread->join();
        m_writerRunning = false;
    }
}

void PortAudioInput::stopCapture() {
    // Joins the watch thread before the mutex is taken, since that thread may be waiting for it in
    // errorOccured(). The server watch goes after the join because watch() reads it.
    removeListeners();
    m_serverWatch.reset();
    std::lock_guard lock(m_controlMutex);
    // A failed input has ended its capture already.
    if (m_state == 4)
        return;
    stopStreamAndWriter();
    m_state = 3;
}

bool PortAudioInput::streamRunning() {
    // PortAudio answers 0 when inactive and a negative code on an error, so only 1 counts as
    // running.
    return m_stream != nullptr && Pa_IsStreamActive(m_stream) == 1;
}

void PortAudioInput::installListeners() {
    if (m_listenersInstalled)
        return;
    // Set before the thread starts, because watch() ends as soon as it finds the flag false.
    m_listenersInstalled = true;
    m_watchThread = std::thread([this] { watch(); });
}

void PortAudioInput::removeListeners() {
    m_listenersInstalled = false;
    // errorOccured() gets here on the watch thread, which cannot join itself. The thread then
    // stays joinable until stopCapture() or the destructor joins it.
    if (m_watchThread.joinable() && m_watchThread.get_id() != std::this_thread::get_id())
        m_watchThread.join();
}

void PortAudioInput::watch() {
    while (m_listenersInstalled) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        bool failed = false;
        bool lost = false;
        {
            // Only tried: a control call may hold the mutex for long while it joins the writer,
            // and this round is then skipped. The flag is tested again in case the listeners were
            // removed during the sleep.
            std::unique_lock lock(m_controlMutex, std::try_to_lock);
            if (!lock || !m_listenersInstalled)
                continue;
            // A running capture whose stream ended by itself has lost its device.
            bool const handlerFailed = m_writeThread->handlerFailed();
            // A failed handler is kept apart so that it is not reported as a missing device. In
            // the paused state a stopped stream is expected, and only deviceLost() counts.
            lost = !handlerFailed && ((m_state == 1 && !streamRunning()) || deviceLost());
            failed = handlerFailed || lost;
            // The take call comes last, so a notice that this input does not report is not
            // consumed.
            if (m_serverWatch && reportsDeviceRemoval() && m_serverWatch->takeSourceRemoved()) {
                std::printf("%%deviceRemoved\n"); // status line: the recorder's parent reads it
                std::fflush(stdout);
                // Makes a later stopStreamAndWriter() abort the stream instead of waiting for its
                // buffers.
                m_deviceRemoved = true;
            }
            if (m_serverWatch && reportsOutputChange() && m_serverWatch->takeDefaultSinkChanged()) {
                std::printf("%%deviceChanged\n"); // status line: the recorder's parent reads it
                std::fflush(stdout);
                VtLog::warn("!!!!!!!!!!!!!!!!!!!!!!!device changed!");
            }
        }
        // Handled after the lock's scope has ended, because errorOccured() takes the same mutex.
        if (failed) {
            // A microphone that went away leaves the recorder error file naming it, as a camera does;
            // the sound of the system has its own notices.
            if (lost && reportsDeviceRemoval()) {
                std::string const name = deviceName();
                writeRecorderError(
                    1203,
                    "Recording stopped because the device \"" + name + "\" was turned off or disconnected.",
                    "Try turning on or reconnecting the device \"" + name + "\" and try recording again.");
            }
            errorOccured();
            return;
        }
    }
}

void PortAudioInput::errorOccured() {
    {
        std::lock_guard lock(m_controlMutex);
        // A capture already stopped or failed is left alone, so one failure is notified only once.
        if (m_state == 3 || m_state == 4)
            return;
        VtLog::error("PortAudioInput::errorOccured()");
        removeListeners();
        // A stream not yet stopped is aborted, so a vanished device is not waited for; a stopped
        // one is simply closed.
        closeStream(m_stream != nullptr && Pa_IsStreamStopped(m_stream) != 1);
        if (m_writerRunning) {
            m_writeThread->stop();
            m_writeThread->join();
            // Keeps the destructor from stopping and joining the writer a second time.
            m_writerRunning = false;
        }
        m_state = 4;
    }
    // Called after the mutex is released, as in failToOpen().
    notify();
}

} // namespace KryCapture

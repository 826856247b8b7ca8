// Audio from an input device through PortAudio (over ALSA and its PulseAudio plugin). PortAudio's
// real-time callback copies each buffer into a byte ring; the AudioWriteThread hands the ring's
// contents to the capture handler in chunks on a thread of its own. A watch thread stands for the
// system's device notices: a stream that dies under a running capture, or a handler that cannot
// write, ends the capture and is reported to the error observers (a microphone's lost stream also
// leaves the recorder error file naming the device); a sound source that goes away is
// reported with the status line "%deviceRemoved" (the stop then aborts the stream). Life-cycle calls come
// from the Recorder's thread. A device is named by its PortAudio name, which serves as its unique id.
#pragma once

#include "moviewriter/SampleDescription.h"
#include "recorder/AudioInput.h"
#include "recorder/DataBuffer.h"
#include "recorder/SoundTimeline.h"
#include "recorder/Thread.h"
#include "recorder/platform/MonitorWatch.h"
#include "vtbase/ObjectRef.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace KryCapture {

struct AudioCallbackState {
    DataBuffer* buffer = nullptr;
    pthread_mutex_t mutex;
    pthread_cond_t dataReady;
    // Only the system audio input clears it: its stream keeps running through a pause.
    std::atomic<bool> recording{true};
    uint32_t bytesPerFrame = 0;
    uint32_t bufferBytes = 0;
    // Where each buffer's frames belong in time: what the stream lost is held by silence.
    std::unique_ptr<SoundTimeline> timeline;
    // The system audio's callback warns of status flags and records only while `recording` is set.
    bool systemAudio = false;

    // The account given at the stop, kept by the callback: frames taken, notices of lost input, and
    // the longest time between two buffers (steady clock, nanoseconds).
    std::atomic<uint64_t> framesTaken{0};
    std::atomic<uint32_t> overflowNotices{0};
    std::atomic<int64_t> firstBufferAt{0};
    std::atomic<int64_t> lastBufferAt{0};
    std::atomic<int64_t> longestGap{0};
};

} // namespace KryCapture

// Takes the ring's contents in chunks of at most chunkSize bytes to the handler; on stop it hands
// over what is left before it ends.
class AudioWriteThread : public Thread {
public:
    AudioWriteThread(DataBuffer* buffer, pthread_mutex_t* mutex, pthread_cond_t* dataReady,
                     uint32_t chunkSize, VtRenderLib::SampleDescriptionHandle description,
                     KryCapture::AudioCaptureHandler* handler, KryCapture::AudioInput* input);
    ~AudioWriteThread() override;

    void run() override;
    void afterRun() override;
    // Refused (true) while the thread runs.
    bool setHandler(KryCapture::AudioCaptureHandler* handler);
    // Arms the loop; the owner calls it right before start().
    void begin();
    void stop();
    // The handler reported that it cannot write; the input ends the capture.
    bool handlerFailed() const { return m_handlerFailed; }

private:
    void handOver(uint32_t length);

    bool running = false;
    DataBuffer* buffer;
    pthread_mutex_t* mutex;
    pthread_cond_t* dataReady;
    uint32_t chunkSize;
    VtRenderLib::SampleDescriptionHandle description;
    KryCapture::AudioCaptureHandler* handler;
    KryCapture::AudioInput* input;
    std::unique_ptr<uint8_t[]> chunk;
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_handlerFailed{false};
};

namespace KryCapture {

// The channel layout extension of a sound description: mono or stereo, no descriptions.
std::vector<uint8_t> soundChannelLayout(uint32_t channels);

class PortAudioInput : public AudioInput {
public:
    // Throws SetupException "invalid rtaudio device id" when no device has that name.
    PortAudioInput(std::string const& uid, uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample,
                   uint32_t format);
    explicit PortAudioInput(int32_t deviceIndex);
    ~PortAudioInput() override;

    void prepareCapture() override;
    void startCapture() override;
    void pauseCapture() override;
    void unpauseCapture() override;
    void stopCapture() override;
    int32_t state() const override { return m_state; }
    char const* name() const override { return "PortAudioInput"; }
    std::string getUid() const override { return m_uid; }

    // Ends the capture after a device failure and tells the error observers.
    void errorOccured();

    static int32_t deviceIndexForUid(std::string const& uid);
    static bool hasInputChannels(int32_t deviceIndex);
    static bool isUsableDevice(std::string const& uid);

    VtRenderLib::SampleDescriptionHandle const& soundDescription() const { return m_soundDescription; }
    int32_t deviceIndex() const { return m_deviceIndex; }

protected:
    // For inputs that choose their device themselves; format values of 0 take the device's own.
    PortAudioInput(int32_t deviceIndex, uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample,
                   uint32_t format);

    // Opens the input-only stream; false (with the message printed) when it cannot be opened.
    virtual bool openStream();
    bool openStreamOn(int32_t device, uint32_t channelCount, double rate);
    // Starts the opened stream at the capture priority.
    void startStream();
    void startStreamAndWriter();
    // What startCapture does under the life-cycle lock: starts the stream and the writer.
    virtual void beginCapture() { startStreamAndWriter(); }
    // The recording's sound begins now: its time and the account given at the stop count from here.
    void beginTiming();
    void startWriter();
    void stopStreamAndWriter();
    // Says on the diagnostics channel how much sound the stream gave for its time.
    void reportTakenSound();
    void installListeners();
    void removeListeners();
    void failToOpen(char const* what);
    // The device went away while the stream may still seem to run; checked by the watch thread.
    virtual bool deviceLost() { return false; }
    // Which status lines the watch prints: "%deviceRemoved" when a source goes away, or
    // "%deviceChanged" when the default output changes.
    virtual bool reportsDeviceRemoval() const { return true; }
    virtual bool reportsOutputChange() const { return false; }
    platform::MonitorWatch* serverWatch() { return m_serverWatch.get(); }

    AudioCallbackState* callbackState() { return m_callbackState.get(); }
    void setState(int32_t state) { m_state = state; }
    // The device's name, for messages.
    std::string deviceName() const;

private:
    void initialise();
    void watch();
    bool streamRunning();
    void closeStream(bool abort);

    std::shared_ptr<void> m_library;
    int32_t m_deviceIndex = -1;
    void* m_stream = nullptr;
    VtRenderLib::SampleDescriptionHandle m_soundDescription;
    std::unique_ptr<AudioCallbackState> m_callbackState;
    VtBase::ObjectRef<AudioWriteThread> m_writeThread;
    std::atomic<int32_t> m_state{3};
    std::atomic<bool> m_listenersInstalled{false};
    std::thread m_watchThread;
    std::unique_ptr<platform::MonitorWatch> m_serverWatch;
    std::atomic<bool> m_deviceRemoved{false};
    std::string m_uid;
    int32_t m_framesPerCallback = 2048;
    int32_t m_dataBufferSize = 4096000;
    int32_t m_writeBufferSize = 2048000;
    bool m_writerRunning = false;
    std::chrono::steady_clock::time_point m_streamStarted;
    std::chrono::steady_clock::duration m_startTook{};
    // Serialises the life cycle with the failure path of the watch thread.
    std::mutex m_controlMutex;
};

} // namespace KryCapture

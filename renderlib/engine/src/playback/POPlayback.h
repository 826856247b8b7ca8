// Preview playback clocked by the audio output: a PortAudio stream (44100 Hz, two channels, 32-bit
// float, one buffer per channel, one edit-rate frame of samples per buffer) whose callback writes
// the time of each buffer's first sample into the playhead and fills the buffer with the timeline's
// mixed sound. The picture does not wait for the sound device: from Play a thread of its own also
// moves the playhead at the project's rate by the system's steady clock, the playhead taking the
// later of the two times, so a device that starts late (a sound server waking an idle sink takes up
// to two seconds) does not hold the picture; the end is reached with the sound. Where no output can
// be opened that clock alone plays the picture, without sound. The preview renderer owns one; play
// and stop run on the main thread (stop also on the render thread when playback reaches the end),
// the callback on PortAudio's audio thread.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"
#include "medialib/datatypes/ProjectEditRate.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

struct PaStreamCallbackTimeInfo;

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class POTimeline;
class SharedPlayheadData;
class SharedPlayState;

// What the stream callback reads and advances; written by play before the stream starts.
struct PACallbackInfo {
    using EditRate = VtMediaLib::ProjectEditRate::EditRate;

    // All numbers 0, edit rate 30/1, sample rate 1, no stream, one single-channel buffer per channel.
    explicit PACallbackInfo(std::uint32_t channels);
    ~PACallbackInfo();
    PACallbackInfo(PACallbackInfo const&) = delete;
    PACallbackInfo& operator=(PACallbackInfo const&) = delete;

    POTimeline* timeline = nullptr;
    SharedPlayheadData* playhead = nullptr;
    long long startTime = 0;
    long long endTime = 0;
    // The first sample of the next buffer, counted from project time 0.
    long long samplePosition = 0;
    EditRate editRate{30, 1};
    std::int32_t sampleRate = 1;
    // Pointed at the stream's channels by each callback.
    AudioSiphon::AudioBufferList* bufferList = nullptr;
    std::uint32_t bufferCount = 0;
    void* stream = nullptr;
    long long lastWrittenTime = 0;
    // Read and cleared by the callback on the audio thread.
    std::atomic<bool> fadeInPending{false};
    std::atomic<bool> stopRequested{false};

    // While the picture's clock runs beside the stream (set by play before either starts): when that
    // clock started from startTime, whether it writes the end too (there is no sound), and the latest
    // time written into the playhead since.
    std::atomic<bool> clockLeads{false};
    std::chrono::steady_clock::time_point clockStart;
    std::atomic<bool> clockWritesEnd{false};
    std::mutex playheadMutex;
    long long playheadWritten = 0;

    // Into the playhead; while the clock leads, only a time later than the one written last.
    void writePlayhead(long long time);
};

// Integer arithmetic at 44100 samples per second, truncating.
long long samplePositionOfTime(long long time, PACallbackInfo::EditRate const& rate);
long long timeOfSamplePosition(long long position, PACallbackInfo::EditRate const& rate);
// The stream's frames per buffer: rounded up when the edit rate does not divide 44100.
unsigned long samplesPerEditRateFrame(PACallbackInfo::EditRate const& rate);

// PortAudio's stream callback; `output` holds one pointer per channel, userData the record.
// paContinue (0) or paComplete (1).
int paCallback(void const* input, void* output, unsigned long frameCount,
               PaStreamCallbackTimeInfo const* timeInfo, unsigned long statusFlags, void* userData);

class POPlayback {
public:
    POPlayback();
    // Closes a stream left open, so that none outlives the record.
    ~POPlayback();
    POPlayback(POPlayback const&) = delete;
    POPlayback& operator=(POPlayback const&) = delete;

    // Pa_Initialize the first time in the process; PortAudio is never terminated. Playing does it
    // when nothing did before; a program may do it ahead, on the thread that plays.
    static void initializePortAudio();

    // From the playhead's time to the timeline's end. Without an output device the playhead runs on
    // the system's clock, silent, and the reason goes to standard error.
    void play(float rate, VtMediaLib::Project const& project, POTimeline& timeline,
              SharedPlayheadData& playhead, SharedPlayState& playState);
    // Nothing without an open stream or a running clock.
    void stop();

    float playRate() const;
    bool isPlaying() const { return playRate() > 0; }
    void setPlayRate(float rate);
    // The timeline's end when playback last started; 0 before.
    long long playbackEnd() const { return m_playbackEnd; }
    bool hasStream() const { return m_record.stream != nullptr; }
    // Whether the playback begun last runs without sound, on the system's clock alone, because no
    // output could be opened; false again after stop.
    bool playsWithoutSound() const { return m_withoutSound; }

private:
    class SystemClock;

    PACallbackInfo m_record{2};
    std::unique_ptr<SystemClock> m_clock;
    bool m_withoutSound = false;
    long long m_playbackEnd = 0;
    mutable std::mutex m_playRateMutex;
    float m_playRate = 0;
};

} // namespace VtRenderLib

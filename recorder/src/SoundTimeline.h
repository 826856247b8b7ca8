// Keeps a sound stream's frames on the time they were taken at, so that sound the stream never
// delivered (a first buffer that comes late, input the stream says it lost, a tail still in flight at
// the stop) is held by silence and the track lasts as long as the recording ran. Times are the
// stream's own clock in seconds; gaps shorter than the tolerance are the delivery's normal jitter and
// are left alone. Owned by an audio input; start() and restartAt() before the stream runs, the rest
// on the thread that takes the stream's buffers (and on the stopping thread once it has ended).
#pragma once

#include <atomic>
#include <cstdint>

namespace KryCapture {

class SoundTimeline {
public:
    explicit SoundTimeline(double sampleRate, double toleranceSeconds = 0.2);

    // The stream starts at `streamTime`: its first frame belongs there.
    void start(double streamTime);
    // After a pause: the next buffer continues the sound where it ended, whenever it comes.
    // Called when the sound stops being taken (a pause); may come from another thread while buffers
    // arrive.
    void continueAtNextBuffer() { m_anchorAtNextBuffer = true; }

    // A buffer of `frames` frames whose first frame was taken at `takenAt`: answers the frames of
    // silence that go before it. A time of 0 (the host gives none) adds nothing. Once sound has come,
    // a gap is filled only when the stream says input was lost before this buffer (`inputLost`): the
    // host's capture times alone jitter by more than the tolerance on a busy machine, and silence put
    // into sound that was all delivered would stretch it.
    uint64_t silenceBefore(double takenAt, uint64_t frames, bool inputLost = false);
    // The stream stops at `streamTime`: answers the frames of silence that go after the last buffer.
    uint64_t silenceUntil(double streamTime);

    uint64_t frames() const { return m_frames; }
    uint64_t silentFrames() const { return m_silentFrames; }

private:
    uint64_t framesMissingAt(double streamTime) const;

    double m_sampleRate;
    double m_toleranceFrames;
    double m_startTime = 0;
    bool m_started = false;
    std::atomic<bool> m_anchorAtNextBuffer{false};
    uint64_t m_frames = 0;
    uint64_t m_silentFrames = 0;
};

} // namespace KryCapture

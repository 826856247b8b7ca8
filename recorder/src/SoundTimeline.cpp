#include "recorder/SoundTimeline.h"

#include <cmath>

namespace KryCapture {

namespace {
// A gap longer than this says the buffer's time and the start's come from different clocks: the
// sound goes on from the buffer rather than after a minute of silence.
constexpr double kLongestGapSeconds = 60.0;
} // namespace

SoundTimeline::SoundTimeline(double sampleRate, double toleranceSeconds)
    : m_sampleRate(sampleRate), m_toleranceFrames(toleranceSeconds * sampleRate) {}

void SoundTimeline::start(double streamTime) {
    m_startTime = streamTime;
    m_started = streamTime > 0;
    m_anchorAtNextBuffer = false;
    m_frames = 0;
    m_silentFrames = 0;
}

uint64_t SoundTimeline::framesMissingAt(double streamTime) const {
    double const due = std::round((streamTime - m_startTime) * m_sampleRate);
    if (!(due - double(m_frames) > m_toleranceFrames))
        return 0;
    return uint64_t(due) - m_frames;
}

uint64_t SoundTimeline::silenceBefore(double takenAt, uint64_t frames, bool inputLost) {
    uint64_t silence = 0;
    if (takenAt > 0) {
        if (m_anchorAtNextBuffer || !m_started) {
            // The sound goes on from here: the time before this buffer is not the stream's.
            m_startTime = takenAt - double(m_frames) / m_sampleRate;
            m_started = true;
            m_anchorAtNextBuffer = false;
        } else if (takenAt - m_startTime - double(m_frames) / m_sampleRate > kLongestGapSeconds) {
            m_startTime = takenAt - double(m_frames) / m_sampleRate;
        } else if (m_frames == 0 || inputLost) {
            silence = framesMissingAt(takenAt);
        }
    }
    m_frames += silence + frames;
    m_silentFrames += silence;
    return silence;
}

uint64_t SoundTimeline::silenceUntil(double streamTime) {
    if (!m_started || m_anchorAtNextBuffer || streamTime <= 0)
        return 0;
    uint64_t const silence = framesMissingAt(streamTime);
    m_frames += silence;
    m_silentFrames += silence;
    return silence;
}

} // namespace KryCapture

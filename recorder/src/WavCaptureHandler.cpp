/*
 * Writes incoming audio to a file and counts its seconds; the sync, limit and pause decisions all
 * compare against that count. audioEvent() normally writes straight through. From pausingCapture()
 * until pauseCapture() it copies chunks into a list instead, and pauseCapture() writes that list
 * up to the agreed time and drops the rest. audioEvent() works under the mutex because it runs on
 * the inputs' threads while the Recorder's thread drives the other calls.
 */
#include "recorder/WavCaptureHandler.h"

#include "recorder/platform/WaveFile.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <cmath>
#include <cstdio>
#include <list>
#include <mutex>
#include <vector>

namespace KryCapture {

namespace {

constexpr double FramesPerSecond = 44100.0;
// Two channels of 4-byte floats. Divisions by it are integral, so an incomplete frame at the end
// of a chunk is left out: 20 bytes count as 2 frames.
constexpr uint32_t BytesPerFrame = 8;

// Owns a copy of the bytes, so a held chunk does not depend on the caller's buffer once
// audioEvent() has returned.
struct HeldChunk {
    std::vector<uint8_t> data;
    uint32_t size = 0;
    VtRenderLib::SampleDescriptionHandle description;
};

} // namespace

class WavCaptureHandler::WavCaptureHandlerImpl {
public:
    int32_t inputs = 0;
    std::unique_ptr<platform::WaveFile> file;
    std::string path;
    double secondsWritten = 0;
    mutable std::mutex mutex;
    bool holding = false;
    std::list<HeldChunk> heldChunks;
    // At 44100 * 8 = 352800 bytes per second this is 2,136,909,600 bytes of audio. Reaching it
    // prints a status line; writing goes on.
    double limitSeconds = 6057.0;
    bool limitArmed = true;
    double nextSync = 2.0;
    // The file could not be opened or written: nothing more is written, the failure told once.
    bool failed = false;
    bool failureReported = false;

    // Writes frames from the start of the data; with the lock held.
    void write(void const* data, uint32_t frames) {
        if (file && !failed)
            failed = !file->writeFrames(data, frames);
        // Counted even when nothing reaches the file, so the pause times keep following the audio
        // received.
        secondsWritten += double(frames) / FramesPerSecond;
    }

    void syncWhenDue() {
        if (secondsWritten > nextSync) {
            if (file && !failed)
                file->sync();
            // Moves one step per call: with 5.0 seconds written and a mark of 2.0, this call syncs
            // and sets 4.0, and the next call syncs again.
            nextSync += 2.0;
        }
    }

    // Once: the exception that makes the feeding input stop the recording.
    void reportFailure() {
        if (failed && !failureReported) {
            failureReported = true;
            throw VtBase::KryException("cannot write the WAV file " + path);
        }
    }
};

WavCaptureHandler::WavCaptureHandler(std::string path) : m_impl(std::make_unique<WavCaptureHandlerImpl>()) {
    m_impl->path = std::move(path);
}

WavCaptureHandler::~WavCaptureHandler() = default;

void WavCaptureHandler::addInput(AudioInput*) {
    ++m_impl->inputs;
}

void WavCaptureHandler::startCapture() {
    if (m_impl->inputs <= 0)
        return;
    std::lock_guard lock(m_impl->mutex);
    m_impl->file = platform::WaveFile::create(m_impl->path);
    // A file that could not be created is only noted here; the first audioEvent() that writes
    // throws the exception.
    m_impl->failed = !m_impl->file;
    m_impl->failureReported = false;
    m_impl->secondsWritten = 0;
}

void WavCaptureHandler::stopCapture() {
    if (m_impl->inputs <= 0)
        return;
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->file && !m_impl->file->close())
        VtLog::error("cannot finish the WAV file ", m_impl->path);
    m_impl->file.reset();
}

void WavCaptureHandler::audioEvent(AudioInput*, void const* bytes, uint32_t length,
                                   VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    std::lock_guard lock(m_impl->mutex);
    // Held audio is not added to secondsWritten, so the value pausingCapture() returned stays true
    // until pauseCapture() writes the list.
    if (m_impl->holding) {
        auto const* data = static_cast<uint8_t const*>(bytes);
        m_impl->heldChunks.push_back(
            HeldChunk{std::vector<uint8_t>(data, data + length), length, soundDescription});
        return;
    }
    m_impl->write(bytes, length / BytesPerFrame);
    if (m_impl->limitArmed && m_impl->secondsWritten >= m_impl->limitSeconds) {
        std::printf("%%wavLimit\n"); // status line: the recorder's parent reads it
        std::fflush(stdout);
        m_impl->limitArmed = false;
    }
    m_impl->syncWhenDue();
    // Comes last because it may throw; the lock is released as the exception leaves.
    m_impl->reportFailure();
}

double WavCaptureHandler::pausingCapture(double) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->holding = true;
    return m_impl->secondsWritten;
}

void WavCaptureHandler::pauseCapture(double until) {
    // The inputs are paused: no chunk arrives while the held ones are written.
    for (HeldChunk const& chunk : m_impl->heldChunks) {
        if (!(until > m_impl->secondsWritten))
            break;
        uint32_t bytes = chunk.size;
        // Cuts the chunk that crosses the pause time. With 9.995 seconds written, until = 10.0 and
        // a chunk of 4096 bytes (512 frames, about 11.6 ms), about 1764 bytes fit, which the
        // division below turns into 220 whole frames.
        if (m_impl->secondsWritten + double(chunk.size) / BytesPerFrame / FramesPerSecond > until)
            bytes = uint32_t(std::trunc((until - m_impl->secondsWritten) * FramesPerSecond * BytesPerFrame));
        m_impl->write(chunk.data.data(), bytes / BytesPerFrame);
        m_impl->syncWhenDue();
    }
    m_impl->heldChunks.clear();
    m_impl->holding = false;
}

double WavCaptureHandler::maxSecondsRecorded() const {
    return m_impl->secondsWritten;
}

double WavCaptureHandler::minSecondsRecorded() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->secondsWritten;
}

double WavCaptureHandler::pauseBufferLength() {
    std::lock_guard lock(m_impl->mutex);
    double seconds = 0;
    for (HeldChunk const& chunk : m_impl->heldChunks)
        seconds += double(chunk.size / BytesPerFrame) / FramesPerSecond;
    return seconds;
}

} // namespace KryCapture

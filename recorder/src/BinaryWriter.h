// Writes one side stream into a stream data file through libKryStreamData's writer: a 20-byte header
// with the start time, then one record per sample (time stamp, then the payload). Life-cycle calls come from
// the Recorder's thread, event() from the thread of the sampling input; a lock keeps the two off the file at
// the same time. A file that cannot be written is reported once, as a KryException from event() that names
// it, so that the input feeding the writer can stop the recording; later samples are dropped.
#pragma once

#include "krystreamdata/StreamDataWriter.h"
#include "recorder/Buffer.h"
#include "recorder/CaptureClock.h"
#include "recorder/CaptureHandler.h"
#include "vtbase/KryException.h"

#include <mutex>
#include <string>

namespace KryCapture {

template <typename Input, typename T> class BinaryWriter : public Handler<Input, T> {
public:
    explicit BinaryWriter(std::string path, CaptureClock& clock = CaptureClock::system())
        : path(std::move(path)), m_clock(clock) {}

    void startCapture() override {
        std::lock_guard lock(m_mutex);
        m_failureReported = false;
        startTime = m_clock.now();
        // The header goes to the disk at once and the records about every kFlushSeconds while they
        // come (as the movie writer flushes its data and index), so that a killed recorder leaves
        // readable side files that end about where its movie does.
        m_failed = !(stream.open(path, startTime) && stream.flush());
        m_lastFlush = startTime;
    }
    void stoppingCapture() override {}
    void stopCapture() override {
        std::lock_guard lock(m_mutex);
        stream.close();
    }
    double pausingCapture(double) override { return 0.0; }
    void pauseCapture(double) override {}
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0.0; }
    double minSecondsRecorded() const override { return 0.0; }
    double pauseBufferLength() override { return 0.0; }

    void addInput(Input*) override {}

    void event(Input*, Buffer<T>* buffer) override {
        buffer->handshake.waitUntilFull();
        bool reportNow = false;
        {
            std::lock_guard lock(m_mutex);
            if (!m_failed && stream.isOpen()) {
                bool written = stream.append(buffer->time, buffer->value);
                double const now = m_clock.now();
                if (flushEachRecord || now - m_lastFlush >= kFlushSeconds) {
                    written = stream.flush() && written;
                    m_lastFlush = now;
                }
                m_failed = !written;
            }
            reportNow = m_failed && !m_failureReported;
            m_failureReported = m_failureReported || reportNow;
        }
        buffer->handshake.markEmpty();
        if (reportNow)
            throw VtBase::KryException("cannot write the stream data file " + path);
    }

    std::string const path;
    // Set by the owner right after construction: every record reaches the file as event() returns.
    bool flushEachRecord = false;

private:
    static constexpr double kFlushSeconds = 2.0;

    KryStreamData::StreamDataWriter<T> stream;
    double startTime = 0;
    double m_lastFlush = 0;
    CaptureClock& m_clock;
    std::mutex m_mutex;
    bool m_failed = false;
    bool m_failureReported = false;
};

} // namespace KryCapture

// One observer's waveform of one reader's time span at one resolution, computed a one-second slice at a
// time into a working buffer. A later request at the same resolution shifts the job and keeps the peaks
// of the overlap. No locks: the loader that owns the job calls it from one thread at a time.
#pragma once

#include "waveform/FileReader.h"
#include "waveform/Observer.h"
#include "waveform/PeakBuffer.h"
#include "waveform/SharedPeakBuffer.h"

#include <cstdint>
#include <memory>

namespace VtWaveformLib {

class LoadJob {
public:
    virtual ~LoadJob() = default;

    virtual bool isFinished() = 0;
    // Reads and stores the next slice; exceptions of the reader pass through before anything changes.
    virtual void processNextSlice() = 0;
    virtual SharedPeakBuffer& peakBuffer() = 0;
    virtual std::int32_t numPeaksRead() const = 0;
    // A snapshot of the working buffer with its span set; the same object, refreshed, until a shift.
    virtual std::shared_ptr<PeakBuffer> grabSharedBuffer() = 0;
    virtual void shift(double start, double stop) = 0;
    virtual double resolution() const = 0;
    virtual Observer* observer() = 0;
    // Whether a request for this span is served by shifting this job rather than by a new one.
    virtual bool shouldShift(double start, double stop, double resolution) = 0;

    // A DoubleLoadJob. The reader and the observer stay the caller's.
    static std::unique_ptr<LoadJob> create(FileReader* reader, Observer* observer, double start, double stop,
                                           double resolution);
    // Seconds per slice.
    static double sliceSize() { return 1.0; }
};

} // namespace VtWaveformLib

// The load job in use: times in seconds as doubles. A span running past the end of the track gets a buffer
// for the whole span, of which only the part up to the end is loaded.
#pragma once

#include "waveform/LoadJob.h"

namespace VtWaveformLib {

class DoubleLoadJob : public LoadJob {
public:
    DoubleLoadJob(FileReader* reader, Observer* observer, double start, double stop, double resolution);
    ~DoubleLoadJob() override;

    bool isFinished() override { return m_slicesDone >= m_numSlices; }
    void processNextSlice() override;
    SharedPeakBuffer& peakBuffer() override { return *m_working; }
    std::int32_t numPeaksRead() const override { return m_peaksRead; }
    std::shared_ptr<PeakBuffer> grabSharedBuffer() override;
    void shift(double start, double stop) override;
    double resolution() const override { return m_resolution; }
    Observer* observer() override { return m_observer; }
    bool shouldShift(double start, double stop, double resolution) override;

    double startTime() const { return m_start; }
    double stopTime() const { return m_stop; }
    std::int32_t slicesDone() const { return m_slicesDone; }
    std::int32_t numSlices() const { return m_numSlices; }
    FileReader* reader() const { return m_reader; }

private:
    std::int32_t peakCount(double start, double stop) const;
    void freshLeftovers();
    void replaceShared(double start, double stop);
    // Moves the old content [oldStart, oldEnd), of which the first `oldSize` peaks hold data, into the new
    // buffer for [newStart, newStop).
    void salvage(SharedPeakBuffer const& old, std::int32_t oldSize, double oldStart, double oldEnd,
                 SharedPeakBuffer& fresh, double newStart, double newStop) const;

    FileReader* m_reader;
    Observer* m_observer;
    double m_start;
    double m_stop;
    double m_resolution;
    std::unique_ptr<SharedPeakBuffer> m_working;
    std::shared_ptr<PeakBuffer> m_shared;
    std::int32_t m_slicesDone = 0;
    std::int32_t m_numSlices = 0;
    std::int32_t m_peaksRead = 0;
    std::int32_t m_carriedPeaks = 0;
    std::unique_ptr<DownsampleLeftovers[]> m_downsampleLeftovers;
    std::unique_ptr<PeakFinderLeftovers[]> m_peakFinderLeftovers;
};

} // namespace VtWaveformLib

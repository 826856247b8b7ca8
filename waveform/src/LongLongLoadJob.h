// A load job that passes everything to a DoubleLoadJob but refuses every 52nd request to move left at the
// same resolution, so that a long series of small left shifts is followed by a fresh job. Offered by the
// library; the loaders make DoubleLoadJobs.
#pragma once

#include "waveform/DoubleLoadJob.h"

namespace VtWaveformLib {

class LongLongLoadJob : public LoadJob {
public:
    explicit LongLongLoadJob(std::unique_ptr<DoubleLoadJob> inner) : m_inner(std::move(inner)) {}

    static std::unique_ptr<LongLongLoadJob> create(FileReader* reader, Observer* observer, double start,
                                                   double stop, double resolution);

    bool isFinished() override { return m_inner->isFinished(); }
    void processNextSlice() override { m_inner->processNextSlice(); }
    SharedPeakBuffer& peakBuffer() override { return m_inner->peakBuffer(); }
    std::int32_t numPeaksRead() const override { return m_inner->numPeaksRead(); }
    std::shared_ptr<PeakBuffer> grabSharedBuffer() override { return m_inner->grabSharedBuffer(); }
    void shift(double start, double stop) override { m_inner->shift(start, stop); }
    double resolution() const override { return m_inner->resolution(); }
    Observer* observer() override { return m_inner->observer(); }
    bool shouldShift(double start, double stop, double resolution) override;

    double startTime() const { return m_inner->startTime(); }

private:
    static constexpr std::int32_t kMaxLeftShifts = 51;

    std::unique_ptr<DoubleLoadJob> m_inner;
    std::int32_t m_leftShifts = 0;
};

} // namespace VtWaveformLib

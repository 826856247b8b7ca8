// The open target window of a peak merge (CacheUtil::downsamplePeaks), kept per channel between calls:
// the source peaks already merged into it and its start, in source peaks. Owned by the load job.
#pragma once

#include "waveform/Peak.h"

#include <cstddef>
#include <vector>

namespace VtWaveformLib {

class DownsampleLeftovers {
public:
    std::vector<Peak>& peaks() { return m_peaks; }
    std::vector<Peak> const& peaks() const { return m_peaks; }
    std::vector<Peak>::const_iterator peaksBegin() const { return m_peaks.begin(); }
    std::vector<Peak>::const_iterator peaksEnd() const { return m_peaks.end(); }
    std::size_t numPeaks() const { return m_peaks.size(); }
    // Drops the peaks; the window start stays.
    void clear() { m_peaks.clear(); }

    double ratioSum() const { return m_ratioSum; }
    void setRatioSum(double ratioSum) { m_ratioSum = ratioSum; }

    static DownsampleLeftovers* createArray(std::size_t count) { return new DownsampleLeftovers[count]; }
    static void deleteArray(DownsampleLeftovers* array, std::size_t /*count*/) { delete[] array; }

private:
    std::vector<Peak> m_peaks;
    double m_ratioSum = 0;
};

} // namespace VtWaveformLib

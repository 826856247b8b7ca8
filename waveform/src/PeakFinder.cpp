/*
 * Walks each channel separately over the slice, closing a window when the sample index reaches the
 * integer part of the running position, and leaves the unfinished window in that channel's
 * leftovers for the next call.
 */
#include "waveform/PeakFinder.h"

#include <cmath>

namespace VtWaveformLib {

std::unique_ptr<PeakBuffer> PeakFinder::calcPeaks(FloatAudioBuffer const& samples, double samplesPerPeak,
                                                  PeakFinderLeftovers* leftovers) {
    std::int32_t const numChannels = samples.numChannels();
    auto result = std::make_unique<PeakBuffer>(numChannels);
    std::int64_t const count = samples.numSamplesPerChannel();
    if (count <= 0)
        return result;
    for (std::int32_t c = 0; c < numChannels; ++c) {
        PeakFinderLeftovers& left = leftovers[c];
        // Indices count from the first sample of the open window.
        std::int64_t const offset = left.samplesInWindow;
        float const* data = samples.channel(c) - offset;
        // Only the fraction of the last boundary matters, as indices start at its integer part: at
        // 2.5 samples per peak, after one peak, pos is 0.5 and the next boundary is index 3.
        double pos = std::fmod(left.position, 1.0);
        std::int64_t idx = offset;
        std::int64_t const last = offset + count;
        Peak cur = left.samplesInWindow != 0 ? left.partialPeak : Peak(data[idx], data[idx]);
        std::int64_t appended = 0;
        float mn = cur.min();
        float mx = cur.max();
        while (idx < last) {
            pos += samplesPerPeak;
            std::int64_t const boundary = static_cast<std::int64_t>(pos);
            bool more = true;
            while (idx < boundary && idx < last) {
                float const v = data[idx++];
                more = idx < last;
                // Both comparisons are false for a NaN, so one after the window's first sample
                // leaves the peak unchanged.
                mx = v > mx ? v : mx;
                mn = v < mn ? v : mn;
            }
            cur.setMinMax(mn, mx);
            if (idx == boundary) {
                result->push_back(c, cur);
                ++appended;
                left.samplesInWindow = 0;
            } else {
                left.partialPeak = cur;
                // The subtraction gives back the open window's start: a first slice of 4 samples
                // at 2.5 stores 4 - 2 = 2.
                left.samplesInWindow = idx - static_cast<std::int64_t>(pos - samplesPerPeak);
            }
            // At the end of the slice data[idx] would lie past the samples.
            if (more) {
                float const v = data[idx];
                mn = mx = v;
                cur.setMinMax(v, v);
                if (v != v)
                    break;
            }
        }
        left.position += static_cast<double>(appended) * samplesPerPeak;
    }
    return result;
}

} // namespace VtWaveformLib

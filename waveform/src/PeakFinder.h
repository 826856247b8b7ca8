// Peaks from decoded samples. Audio arrives in slices, so the window still open at the end of a call is
// kept per channel in a leftovers record that the caller owns and passes to the next call; with it the
// peaks of a stream computed slice by slice equal those of one call. Window ends fall at the integer part
// of multiples of the resolution, so 2.5 samples per peak gives windows of 2, 3, 2, 3, ... samples.
// Pure functions; any thread, one caller per leftovers record.
#pragma once

#include "waveform/FloatAudioBuffer.h"
#include "waveform/Peak.h"
#include "waveform/PeakBuffer.h"

#include <cstdint>
#include <memory>

namespace VtWaveformLib {

struct PeakFinderLeftovers {
    // Min and max of the samples already taken into the open window.
    Peak partialPeak;
    // Samples of the open window consumed by earlier calls; 0 when no window is open.
    std::int64_t samplesInWindow = 0;
    // Peaks emitted so far times the resolution: the place, in samples from the start of the stream, of
    // the last window boundary.
    double position = 0.0;
};

class PeakFinder {
public:
    // The peaks of every window that ends within `samples`, one channel per input channel; `leftovers`
    // holds one record per channel. The span fields of the result stay 0.
    static std::unique_ptr<PeakBuffer> calcPeaks(FloatAudioBuffer const& samples, double samplesPerPeak,
                                                 PeakFinderLeftovers* leftovers);
};

} // namespace VtWaveformLib

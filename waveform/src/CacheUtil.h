// Peak merging for the caches: peaks of a fine resolution joined into peaks of a coarser one, with the
// open window carried between calls in a DownsampleLeftovers. Pure functions; any thread.
#pragma once

#include "waveform/DownsampleLeftovers.h"
#include "waveform/Peak.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VtWaveformLib {

class CacheUtil {
public:
    // Writes one peak per target window that ends within [sourceFirst, sourceLast), from targetFirst on
    // and never at or past targetLast. `leftovers` may be null.
    static void downsamplePeaks(double sourceResolution, Peak const* sourceFirst, Peak const* sourceLast,
                                double targetResolution, Peak* targetFirst, Peak* targetLast,
                                DownsampleLeftovers* leftovers);
    // The number of peaks downsamplePeaks writes for these arguments (with room enough); the leftovers
    // are not changed.
    static std::int64_t calcDownsampleSize(double sourceResolution, Peak const* sourceFirst,
                                           Peak const* sourceLast, double targetResolution,
                                           DownsampleLeftovers const* leftovers);
    // A copy of `count` peaks from `first` on; throws Exception when that range is not inside `peaks`.
    static std::unique_ptr<std::vector<Peak>> copyCacheSection(std::int64_t first, std::uint32_t count,
                                                               std::vector<Peak> const& peaks);
    // True when no peak of the range is null.
    static bool verifyPeaks(std::vector<Peak>::const_iterator first, std::vector<Peak>::const_iterator last);
    // False for null, else as above.
    static bool verifyPeaks(std::unique_ptr<std::vector<Peak>> peaks);
};

} // namespace VtWaveformLib

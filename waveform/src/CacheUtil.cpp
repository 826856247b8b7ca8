/*
 * Merges runs of fine peaks into coarser ones by stepping a window, whose length may be
 * fractional, over the source. downsamplePeaks and calcDownsampleSize share that walk, so the size
 * matches what the merge writes for the same arguments. Ask for the size first, because the merge
 * moves the leftovers on. The other functions copy a stretch of a peak array or check peaks for
 * null.
 */
#include "waveform/CacheUtil.h"

#include "waveform/Exception.h"

#include <algorithm>
#include <type_traits>

namespace VtWaveformLib {

namespace {

// The one walk behind both the merge and its size: `write` receives every completed window.
template <class Write, class Leftovers>
void walk(double sourceResolution, Peak const* source, Peak const* sourceLast, double targetResolution,
          Leftovers* leftovers, Write&& write) {
    double const ratio = targetResolution / sourceResolution;
    double pos = leftovers ? leftovers->ratioSum() : 0.0;
    // The leftover peaks already lie inside the window that starts at pos, so counting resumes
    // right behind them.
    std::int64_t consumed =
        static_cast<std::int64_t>(pos) + (leftovers ? static_cast<std::int64_t>(leftovers->numPeaks()) : 0);
    Peak cur;
    if (source != sourceLast)
        cur = *source;
    if (leftovers)
        for (Peak const& p : leftovers->peaks())
            cur.joinAssign(p);
    while (source != sourceLast) {
        // Only the boundary is rounded, not pos: with a ratio of 2.5 the windows end at source
        // peaks 2, 5, 7 and 10, taking 2, 3, 2 and 3 peaks without drifting.
        std::int64_t const boundary = static_cast<std::int64_t>(pos + ratio);
        while (consumed < boundary && source != sourceLast) {
            cur.joinAssign(*source);
            // The size calculation passes const leftovers, for which this branch is compiled out.
            if constexpr (!std::is_const_v<Leftovers>)
                if (leftovers)
                    leftovers->peaks().push_back(*source);
            ++source;
            ++consumed;
        }
        // The source ran out inside a window. pos stays at its start, so the next call can finish
        // it from the leftovers; without leftovers the partial window is dropped.
        if (consumed < boundary)
            break;
        write(cur);
        if constexpr (!std::is_const_v<Leftovers>)
            if (leftovers)
                leftovers->clear();
        pos += ratio;
        consumed = boundary;
        if (source != sourceLast)
            cur = *source;
    }
    if constexpr (!std::is_const_v<Leftovers>)
        if (leftovers)
            leftovers->setRatioSum(pos);
}

} // namespace

void CacheUtil::downsamplePeaks(double sourceResolution, Peak const* sourceFirst, Peak const* sourceLast,
                                double targetResolution, Peak* targetFirst, Peak* targetLast,
                                DownsampleLeftovers* leftovers) {
    walk(sourceResolution, sourceFirst, sourceLast, targetResolution, leftovers, [&](Peak const& p) {
        // A full target drops the peak but the walk goes on, so the leftovers advance regardless
        // of the room.
        if (targetFirst < targetLast)
            *targetFirst++ = p;
    });
}

std::int64_t CacheUtil::calcDownsampleSize(double sourceResolution, Peak const* sourceFirst,
                                           Peak const* sourceLast, double targetResolution,
                                           DownsampleLeftovers const* leftovers) {
    std::int64_t count = 0;
    walk(sourceResolution, sourceFirst, sourceLast, targetResolution, leftovers,
         [&](Peak const&) { ++count; });
    return count;
}

std::unique_ptr<std::vector<Peak>> CacheUtil::copyCacheSection(std::int64_t first, std::uint32_t count,
                                                               std::vector<Peak> const& peaks) {
    // The end may equal the size, so an empty section right behind the last peak is allowed.
    if (first < 0 || first + static_cast<std::int64_t>(count) > static_cast<std::int64_t>(peaks.size()))
        throw Exception("CacheUtil::copyCacheSection out of range");
    return std::make_unique<std::vector<Peak>>(peaks.begin() + first, peaks.begin() + first + count);
}

bool CacheUtil::verifyPeaks(std::vector<Peak>::const_iterator first, std::vector<Peak>::const_iterator last) {
    // An empty range passes.
    return std::none_of(first, last, [](Peak const& p) { return p.isNull(); });
}

// Takes ownership: the peaks are gone after the check.
bool CacheUtil::verifyPeaks(std::unique_ptr<std::vector<Peak>> peaks) {
    return peaks && verifyPeaks(peaks->cbegin(), peaks->cend());
}

} // namespace VtWaveformLib

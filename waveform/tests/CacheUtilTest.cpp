/*
 * Checks the merging of peaks into coarser ones, above all that a window cut by the end of one
 * source carries over to the next call through DownsampleLeftovers. Sources are mostly ramps and
 * go through `merge`, which sizes the target and then fills it, so results compare as whole
 * vectors. Section copies, null-peak checks and leftover arrays follow at the end.
 */
#include "waveform/CacheUtil.h"

#include "waveform/Exception.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace VtWaveformLib;

namespace {

// Source peak i is (i, i), so a merged peak names the first and last source peak of its window.
std::vector<Peak> ramp(int n, int from = 0) {
    std::vector<Peak> peaks;
    for (int i = from; i < from + n; ++i)
        peaks.push_back(Peak(static_cast<float>(i), static_cast<float>(i)));
    return peaks;
}

// The size is asked for first because it depends on the leftovers as they stand before the merge,
// which then changes them; both calls need the same ratio. Without leftovers an open last window
// is dropped: 8 peaks at ratio 3 give 2, and peaks 6 and 7 are lost.
std::vector<Peak> merge(std::vector<Peak> const& source, double ratio, DownsampleLeftovers* left) {
    std::int64_t const n =
        CacheUtil::calcDownsampleSize(1, source.data(), source.data() + source.size(), ratio, left);
    std::vector<Peak> out(static_cast<std::size_t>(n));
    CacheUtil::downsamplePeaks(1, source.data(), source.data() + source.size(), ratio, out.data(),
                               out.data() + out.size(), left);
    return out;
}

} // namespace

TEST(CacheUtilTest, MergesWholeWindows) {
    EXPECT_EQ(merge(ramp(8), 2, nullptr),
              (std::vector<Peak>{Peak(0, 1), Peak(2, 3), Peak(4, 5), Peak(6, 7)}));
    EXPECT_EQ(merge(ramp(8), 3, nullptr), (std::vector<Peak>{Peak(0, 2), Peak(3, 5)}));
}

TEST(CacheUtilTest, AnOpenWindowStaysInTheLeftoversAndIsFinishedLater) {
    DownsampleLeftovers left;
    EXPECT_EQ(merge(ramp(8), 3, &left), (std::vector<Peak>{Peak(0, 2), Peak(3, 5)}));
    EXPECT_EQ(left.peaks(), (std::vector<Peak>{Peak(6, 6), Peak(7, 7)}));
    // The sum is the source position where the open window starts: 6 after two windows of 3,
    // although 8 peaks were read.
    EXPECT_EQ(left.ratioSum(), 6.0);
    // Peaks 8 to 11 join the held 6 and 7, and these six close two windows.
    EXPECT_EQ(merge(ramp(4, 8), 3, &left), (std::vector<Peak>{Peak(6, 8), Peak(9, 11)}));
    EXPECT_EQ(left.numPeaks(), 0u);
    EXPECT_EQ(left.ratioSum(), 12.0);
}

TEST(CacheUtilTest, ASourceEndingOnABoundaryLeavesNoPeaks) {
    DownsampleLeftovers left;
    merge(ramp(8), 2, &left);
    EXPECT_EQ(left.numPeaks(), 0u);
    EXPECT_EQ(left.ratioSum(), 8.0);
}

TEST(CacheUtilTest, AnEmptySourceWritesNothingAndKeepsTheWindowStart) {
    DownsampleLeftovers left;
    left.setRatioSum(4.5);
    EXPECT_TRUE(merge({}, 2, &left).empty());
    EXPECT_EQ(left.ratioSum(), 4.5);
}

TEST(CacheUtilTest, NeverWritesPastTheTargetEnd) {
    std::vector<Peak> const source = ramp(8);
    std::vector<Peak> target(3);
    // Sits just behind the stated end: eight peaks at ratio 2 make four windows, and the fourth,
    // (6, 7), would land here.
    target.push_back(Peak(-9, 9));
    CacheUtil::downsamplePeaks(1, source.data(), source.data() + 8, 2, target.data(), target.data() + 3,
                               nullptr);
    EXPECT_EQ(target, (std::vector<Peak>{Peak(0, 1), Peak(2, 3), Peak(4, 5), Peak(-9, 9)}));
}

TEST(CacheUtilTest, SizeLeavesTheLeftoversAlone) {
    DownsampleLeftovers left;
    std::vector<Peak> const source = ramp(8);
    EXPECT_EQ(CacheUtil::calcDownsampleSize(1, source.data(), source.data() + 8, 3, &left), 2);
    EXPECT_EQ(left.numPeaks(), 0u);
    EXPECT_EQ(left.ratioSum(), 0.0);
}

TEST(CacheUtilTest, SliceBySliceMergesEqualOneMerge) {
    std::mt19937 random(5);
    std::vector<Peak> const source = ramp(5000);
    // With fractional ratios the window bounds fall between peaks, so the carried sum has to keep
    // its fraction from slice to slice.
    for (double ratio : {2.0, 3.0, 2.5, 3.90625, 17.0, 5.3}) {
        SCOPED_TRACE(ratio);
        std::vector<Peak> const expected = merge(source, ratio, nullptr);
        DownsampleLeftovers left;
        std::vector<Peak> sliced;
        // 0 is a possible size, so empty slices can fall between filled ones and must leave the
        // open window as it was.
        std::uniform_int_distribution<std::size_t> size(0, 40);
        for (std::size_t at = 0; at < source.size();) {
            std::size_t const n = std::min(size(random), source.size() - at);
            std::vector<Peak> const part =
                merge({source.begin() + at, source.begin() + at + n}, ratio, &left);
            sliced.insert(sliced.end(), part.begin(), part.end());
            at += n;
        }
        EXPECT_EQ(sliced, expected);
    }
}

TEST(CacheUtilTest, CopiesAndVerifiesSections) {
    std::vector<Peak> peaks = ramp(5);
    EXPECT_EQ(*CacheUtil::copyCacheSection(1, 3, peaks),
              (std::vector<Peak>{Peak(1, 1), Peak(2, 2), Peak(3, 3)}));
    // Three peaks from index 3 would need index 5, and the last is 4.
    EXPECT_THROW(CacheUtil::copyCacheSection(3, 3, peaks), Exception);
    EXPECT_TRUE(CacheUtil::verifyPeaks(peaks.cbegin(), peaks.cend()));
    peaks[2] = Peak();
    EXPECT_FALSE(CacheUtil::verifyPeaks(peaks.cbegin(), peaks.cend()));
    // This range ends before the null peak at index 2.
    EXPECT_TRUE(CacheUtil::verifyPeaks(peaks.cbegin(), peaks.cbegin() + 2));
    EXPECT_FALSE(CacheUtil::verifyPeaks(nullptr));
    EXPECT_TRUE(CacheUtil::verifyPeaks(std::make_unique<std::vector<Peak>>(ramp(2))));
}

TEST(CacheUtilTest, LeftoverArraysAreFresh) {
    DownsampleLeftovers* array = DownsampleLeftovers::createArray(3);
    EXPECT_EQ(array[2].numPeaks(), 0u);
    EXPECT_EQ(array[2].ratioSum(), 0.0);
    DownsampleLeftovers::deleteArray(array, 3);
}

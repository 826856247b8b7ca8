/*
 * Checks that PeakFinder::calcPeaks reduces samples to one min/max peak per window of resolution
 * samples, and that a stream may be cut into calls at any point. The link between calls is
 * PeakFinderLeftovers, one per channel, which carries the unfinished window and the position where
 * it starts. A caller passes the same leftovers to successive calls, in stream order, and starts a
 * new stream with fresh ones. The last test compares randomly sliced streams with a single call.
 */
#include "waveform/PeakFinder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace VtWaveformLib;

namespace {

FloatAudioBuffer mono(std::vector<float> const& samples) {
    FloatAudioBuffer buffer(1, static_cast<std::int64_t>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        buffer.channel(0)[i] = samples[i];
    return buffer;
}

// Returns a copy, so the peaks outlive a buffer that is only a temporary in the calling
// expression.
std::vector<Peak> peaksOf(PeakBuffer const& buffer, int channel = 0) {
    return buffer.channel(channel);
}

} // namespace

TEST(PeakFinderTest, TwoSamplesPerPeakInOneCall) {
    PeakFinderLeftovers left;
    auto peaks = PeakFinder::calcPeaks(mono({0.1f, -0.2f, 0.3f, -0.4f}), 2, &left);
    EXPECT_EQ(peaksOf(*peaks), (std::vector<Peak>{Peak(-0.2f, 0.1f), Peak(-0.4f, 0.3f)}));
    EXPECT_EQ(left.samplesInWindow, 0);
    EXPECT_EQ(left.position, 4.0);
    // calcPeaks knows neither the time span nor sets the resolution, so both keep their initial
    // zero.
    EXPECT_EQ(peaks->startTime(), 0);
    EXPECT_EQ(peaks->resolution(), 0);
}

TEST(PeakFinderTest, AWindowOpenAtTheEndOfACallIsFinishedByTheNext) {
    PeakFinderLeftovers left;
    auto first = PeakFinder::calcPeaks(mono({0.1f, -0.2f, 0.3f}), 2, &left);
    EXPECT_EQ(peaksOf(*first), (std::vector<Peak>{Peak(-0.2f, 0.1f)}));
    EXPECT_EQ(left.partialPeak, Peak(0.3f, 0.3f));
    EXPECT_EQ(left.samplesInWindow, 1);
    // The position is the start of the open window, not the number of samples consumed: three
    // samples are read, but the window holding 0.3 began at 2.
    EXPECT_EQ(left.position, 2.0);
    auto second = PeakFinder::calcPeaks(mono({-0.4f}), 2, &left);
    EXPECT_EQ(peaksOf(*second), (std::vector<Peak>{Peak(-0.4f, 0.3f)}));
    EXPECT_EQ(left.samplesInWindow, 0);
    EXPECT_EQ(left.position, 4.0);
}

TEST(PeakFinderTest, FractionalResolutionAlternatesWindowLengths) {
    // Each sample holds its own index, so a peak names the first and last sample of its window.
    std::vector<float> samples;
    for (int i = 0; i < 10; ++i)
        samples.push_back(static_cast<float>(i));
    PeakFinderLeftovers left;
    auto peaks = PeakFinder::calcPeaks(mono(samples), 2.5, &left);
    // Boundaries advance by 2.5 and are rounded down to a sample: 2.5, 5, 7.5 and 10 end windows
    // before samples 2, 5, 7 and 10, which gives lengths 2, 3, 2 and 3.
    EXPECT_EQ(peaksOf(*peaks), (std::vector<Peak>{Peak(0, 1), Peak(2, 4), Peak(5, 6), Peak(7, 9)}));
}

TEST(PeakFinderTest, AnEmptyBufferLeavesTheLeftoversAlone) {
    PeakFinderLeftovers left;
    // Values that differ from the defaults, so that a reset would show as well as an advance.
    left.partialPeak = Peak(-0.1f, 0.1f);
    left.samplesInWindow = 3;
    left.position = 7.5;
    auto peaks = PeakFinder::calcPeaks(FloatAudioBuffer(2, 0), 2.5, &left);
    EXPECT_EQ(peaks->numChannels(), 2);
    EXPECT_EQ(peaks->size(), 0);
    EXPECT_EQ(left.samplesInWindow, 3);
    EXPECT_EQ(left.position, 7.5);
    EXPECT_EQ(left.partialPeak, Peak(-0.1f, 0.1f));
}

TEST(PeakFinderTest, ANaNFirstSampleMakesTheFirstPeakNull) {
    PeakFinderLeftovers left;
    auto peaks = PeakFinder::calcPeaks(mono({NAN, 0.5f, 0.25f, 0.1f}), 2, &left);
    ASSERT_GE(peaks->size(0), 1);
    // The 0.5 in the same window does not replace a NaN that came first, unlike in Peak::join,
    // where NaN gives way.
    EXPECT_TRUE(peaks->at(0, 0).isNull());
}

TEST(PeakFinderTest, ChannelsAreFoundEachOnItsOwn) {
    FloatAudioBuffer buffer(2, 4);
    float const left[] = {0.1f, 0.2f, 0.3f, 0.4f};
    float const right[] = {-0.1f, -0.2f, -0.3f, -0.4f};
    std::copy(left, left + 4, buffer.channel(0));
    std::copy(right, right + 4, buffer.channel(1));
    // One element per channel, since each channel has its own open window.
    PeakFinderLeftovers leftovers[2];
    auto peaks = PeakFinder::calcPeaks(buffer, 2, leftovers);
    EXPECT_EQ(peaksOf(*peaks, 0), (std::vector<Peak>{Peak(0.1f, 0.2f), Peak(0.3f, 0.4f)}));
    EXPECT_EQ(peaksOf(*peaks, 1), (std::vector<Peak>{Peak(-0.2f, -0.1f), Peak(-0.4f, -0.3f)}));
}

// Slices of any size give the peaks of one call over the whole stream, also for fractional resolutions.
TEST(PeakFinderTest, SliceBySlicePeaksEqualOneCallPeaks) {
    // The fixed seed makes a failure repeatable, while the generator runs on through the rounds,
    // so each round cuts the stream differently.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> sample(-1, 1);
    std::vector<float> stream(20000);
    for (float& s : stream)
        s = sample(random);
    for (double resolution : {1.0, 2.5, 7.0, 256.0, 300.0, 441.0, 1000.5, 1470.25, 333.3, 1234.567}) {
        SCOPED_TRACE(resolution);
        PeakFinderLeftovers whole;
        std::vector<Peak> const expected = peaksOf(*PeakFinder::calcPeaks(mono(stream), resolution, &whole));
        for (int round = 0; round < 5; ++round) {
            PeakFinderLeftovers left;
            std::vector<Peak> sliced;
            // Zero is included on purpose: empty slices must not disturb the open window. Such a
            // slice leaves at unchanged and the loop simply draws again.
            std::uniform_int_distribution<std::size_t> size(0, 3000);
            for (std::size_t at = 0; at < stream.size();) {
                std::size_t const n = std::min(size(random), stream.size() - at);
                std::vector<float> slice(stream.begin() + at, stream.begin() + at + n);
                auto peaks = PeakFinder::calcPeaks(mono(slice), resolution, &left);
                sliced.insert(sliced.end(), peaks->begin(0), peaks->end(0));
                at += n;
            }
            // Only closed windows appear in either list; samples after the last boundary remain in
            // the leftovers.
            ASSERT_EQ(sliced, expected);
            // Where the resolution is exact in binary the sums are exact and the open window agrees too;
            // otherwise the boundary positions differ in their last bits.
            if (resolution * 1024 == std::floor(resolution * 1024)) {
                EXPECT_EQ(left.position, whole.position);
                EXPECT_EQ(left.samplesInWindow, whole.samplesInWindow);
            }
        }
    }
}

/*
 * Pins down the value type Peak, a min/max pair in which NaN stands for no data, and the buffers
 * that carry peaks and samples. Joining builds a wider peak out of narrower ones and skips NaN,
 * which is why empty windows can be combined with filled ones. The buffer tests cover what happens
 * to channel sizes, time span and storage when buffers are filled, copied or truncated.
 */
#include "waveform/Peak.h"

#include "waveform/Exception.h"
#include "waveform/FloatAudioBuffer.h"
#include "waveform/PeakBuffer.h"
#include "waveform/SharedPeakBuffer.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <sstream>

using namespace VtWaveformLib;

namespace {

// The expected result is kept as two floats, so each half is compared on its own.
struct JoinCase {
    char const* name;
    Peak a;
    Peak b;
    float min;
    float max;
};

JoinCase const kJoins[] = {
    {"NullWithPeak", Peak(), Peak(-0.5f, 0.25f), -0.5f, 0.25f},
    {"PeakWithNull", Peak(-0.5f, 0.25f), Peak(), -0.5f, 0.25f},
    {"Widens", Peak(-0.5f, 0.25f), Peak(-0.75f, 0.1f), -0.75f, 0.25f},
    {"HalfNullTakesOtherMax", Peak(0.2f, NAN), Peak(0.0f, 0.5f), 0.0f, 0.5f},
};

} // namespace

TEST(PeakTest, JoinTakesTheUnionAndLetsNaNGiveWay) {
    for (JoinCase const& c : kJoins) {
        SCOPED_TRACE(c.name);
        Peak const joined = c.a.join(c.b);
        EXPECT_EQ(joined.min(), c.min);
        EXPECT_EQ(joined.max(), c.max);
        Peak assigned = c.a;
        assigned.joinAssign(c.b);
        // Peaks can be compared here because no case joins to a null peak, which would be unequal
        // even to itself.
        EXPECT_EQ(assigned, joined);
    }
}

TEST(PeakTest, NullPeaksAreAllOnesNaNAndNeverEqual) {
    Peak const a;
    EXPECT_TRUE(a.isNull());
    float const min = a.min();
    std::uint32_t bits;
    // The bits are copied out because a float comparison cannot identify a NaN: it is unequal to
    // everything.
    std::memcpy(&bits, &min, 4);
    EXPECT_EQ(bits, 0xFFFFFFFFu);
    EXPECT_FALSE(a == Peak());
    // One NaN half is enough to make a peak null.
    EXPECT_TRUE(Peak(0.2f, NAN).isNull());
    EXPECT_TRUE(Peak(0.1f, 0.2f) == Peak(0.1f, 0.2f));
    EXPECT_FALSE(Peak(0.1f, 0.2f).isNull());
}

TEST(PeakTest, StreamsMinAndMax) {
    std::ostringstream out;
    out << Peak(-1, 1);
    EXPECT_EQ(out.str(), "(min:-1, max:1)");
}

TEST(PeakBufferTest, SizeHoldsNullPeaksAndRefusesUnequalChannels) {
    PeakBuffer buffer(2, 3);
    EXPECT_EQ(buffer.size(), 3);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(buffer(c, i).isNull());
    // Now channel 0 has four peaks and channel 1 three: size(0) still answers, while size() has no
    // common value to return and throws.
    buffer.push_back(0, Peak(0, 1));
    EXPECT_EQ(buffer.size(0), 4);
    try {
        buffer.size();
        FAIL() << "no exception";
    } catch (Exception const& e) {
        EXPECT_STREQ(e.what(), "PeakBuffers sizes across channels are not equal");
    }
    EXPECT_EQ(PeakBuffer(0).size(), 0);
}

TEST(PeakBufferTest, CopyConstructionDropsTheSpanAssignmentKeepsIt) {
    PeakBuffer source(1, 2);
    source(0, 1) = Peak(-0.5f, 0.5f);
    source.setStartTime(1);
    source.setStopTime(2);
    source.setResolution(441);
    PeakBuffer const copy(source);
    EXPECT_EQ(copy.startTime(), 0);
    EXPECT_EQ(copy.stopTime(), 0);
    EXPECT_EQ(copy.resolution(), 0);
    EXPECT_EQ(copy(0, 1), Peak(-0.5f, 0.5f));
    PeakBuffer assigned(1);
    // The target takes over the number of peaks, growing from 0 to 2, but its channel count is
    // fixed, so the stereo target below throws.
    assigned = source;
    EXPECT_EQ(assigned.startTime(), 1);
    EXPECT_EQ(assigned.stopTime(), 2);
    EXPECT_EQ(assigned.resolution(), 441);
    EXPECT_EQ(assigned.size(), 2);
    PeakBuffer stereo(2);
    EXPECT_THROW(stereo = source, Exception);
}

TEST(PeakBufferTest, SharedBufferHandsOutLocksNamingIt) {
    SharedPeakBuffer shared(2, 5);
    EXPECT_EQ(shared.size(), 5);
    SharedPeakBufferLock const lock = shared.lock();
    SharedPeakBufferLock const copy = lock;
    // A copied lock still refers to the original buffer, not to a copy of it.
    EXPECT_EQ(copy.buffer(), &shared);
}

TEST(FloatAudioBufferTest, TruncatesItsCountAndRefusesHugeChannels) {
    FloatAudioBuffer buffer(2, 100);
    EXPECT_EQ(buffer.numChannels(), 2);
    buffer.channel(1)[99] = 0.5f;
    buffer.truncateNumSamples(40);
    EXPECT_EQ(buffer.numSamplesPerChannel(), 40);
    // Truncating lowers the count and leaves the storage as it was, so sample 99 can still be
    // read.
    EXPECT_EQ(buffer.channel(1)[99], 0.5f);
    // 2^30 floats would take 4 GiB for a single channel.
    EXPECT_THROW(FloatAudioBuffer(1, std::int64_t{1} << 30), std::bad_alloc);
}

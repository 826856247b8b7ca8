/*
 * Checks the caches that keep peaks already computed, so that a later request at a coarser
 * resolution can be answered without decoding. SimpleCache holds one peak per slot of 256 samples
 * here, and getCache joins neighbouring slots up to the requested resolution. MultiChannelCache
 * does this per channel, DoubleCache adds a coarser set of slots, and ComplexCache keeps levels
 * that each halve the one below. A user asks hasCached first, stores with setCache, and passes
 * leftovers along when reading in several pieces.
 */
#include "waveform/SimpleCache.h"

#include "waveform/ComplexCache.h"
#include "waveform/DoubleCache.h"
#include "waveform/Exception.h"
#include "waveform/MultiChannelCache.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtWaveformLib;

namespace {

// Peak i has min and max equal to i, so a merged peak names the first and last slot that went into
// it: Peak(4, 7) was joined from slots 4 to 7.
std::vector<Peak> ramp(int n, int from = 0) {
    std::vector<Peak> peaks;
    for (int i = from; i < from + n; ++i)
        peaks.push_back(Peak(static_cast<float>(i), static_cast<float>(i)));
    return peaks;
}

void expectThrows(std::function<void()> const& call, std::string const& text) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << text;
    } catch (Exception const& e) {
        EXPECT_EQ(e.what(), text);
    }
}

} // namespace

TEST(SimpleCacheTest, HasCachedNeedsTwoSlotsPerPeakAndEveryFilledSlot) {
    SimpleCache cache(1000, 256);
    // 1000 / 256 is 3.9, rounded down; the last 232 samples have no slot.
    EXPECT_EQ(cache.numSlots(), 3);
    // 511 is below two slots per peak, and this is decided before the range is looked at: the far
    // position gives false and no exception.
    EXPECT_FALSE(cache.hasCached(511, 1'000'000, 1000));
    EXPECT_FALSE(cache.hasCached(512, 0, 1000));
    cache.setCache(256, 0, ramp(2));
    // Slots 0 and 1 are filled but slot 2 is still null, and one gap is enough for the answer to
    // be no.
    EXPECT_FALSE(cache.hasCached(512, 0, 1000));
    cache.setCache(256, 512, ramp(1, 2));
    EXPECT_TRUE(cache.hasCached(512, 0, 1000));
}

TEST(SimpleCacheTest, AlignedPeaksOverwriteStraddlingPeaksJoinBothSlots) {
    SimpleCache cache(256 * 6, 256);
    cache.setCache(256, 512, {Peak(-1, 1), Peak(-2, 2)});
    EXPECT_EQ(cache.slot(2), Peak(-1, 1));
    EXPECT_EQ(cache.slot(3), Peak(-2, 2));
    // Position 512 is the start of slot 2, so the new peak replaces the old one even though it is
    // narrower.
    cache.setCache(256, 512, {Peak(-0.5f, 0.5f)});
    EXPECT_EQ(cache.slot(2), Peak(-0.5f, 0.5f));

    Peak const p(-3, 0.25f);
    Peak const q(-0.1f, 4);
    // p covers samples 600 to 855 and so touches slots 2 and 3; q covers 856 to 1111 and touches
    // slots 3 and 4. Slot 3 therefore collects both, while slot 4, reached by the last peak in
    // part, stays null.
    cache.setCache(256, 600, {p, q});
    EXPECT_EQ(cache.slot(2), Peak(-0.5f, 0.5f).join(p));
    EXPECT_EQ(cache.slot(3), Peak(-2, 2).join(p).join(q));
    EXPECT_TRUE(cache.slot(4).isNull());
}

TEST(SimpleCacheTest, GetCacheMergesSlotsToTheResolution) {
    SimpleCache cache(256 * 16, 256);
    cache.setCache(256, 0, ramp(16));
    auto peaks = cache.getCache(1024, 0, 4096, nullptr);
    EXPECT_EQ(*peaks, (std::vector<Peak>{Peak(0, 3), Peak(4, 7), Peak(8, 11), Peak(12, 15)}));
    DownsampleLeftovers left;
    // 1280 samples are 5 slots and a peak takes 3, so one peak comes out and slots 3 and 4 wait in
    // the leftovers. The next call starts at slot 5, completes Peak(3, 5) and goes on from there.
    EXPECT_EQ(*cache.getCache(768, 0, 1280, &left), (std::vector<Peak>{Peak(0, 2)}));
    EXPECT_EQ(left.numPeaks(), 2u);
    EXPECT_EQ(*cache.getCache(768, 1280, 1280, &left), (std::vector<Peak>{Peak(3, 5), Peak(6, 8)}));
}

// A cache never reads or writes outside its slots, whether it is too small or was reset.
TEST(SimpleCacheTest, RequestsOutsideTheSlotsThrow) {
    struct Case {
        char const* name;
        std::function<void(SimpleCache&)> call;
        char const* text;
    };
    // The cache has slots 0 to 2, so 3 * 256 is the first position outside. After reset() there
    // are no slots, and even position 0 is out of range.
    Case const cases[] = {
        {"HasCachedAtTheSlotCount", [](SimpleCache& c) { c.hasCached(512, 3 * 256, 256); },
         "SimpleCache::hasCached out of range"},
        {"HasCachedReachingPast", [](SimpleCache& c) { c.hasCached(512, 256, 1024); },
         "SimpleCache::hasCached out of range"},
        {"SetCacheReachingPast", [](SimpleCache& c) { c.setCache(256, 512, ramp(2)); },
         "SimpleCache::setCache out of range"},
        {"SetCacheStraddlingPast", [](SimpleCache& c) { c.setCache(256, 300, ramp(3)); },
         "SimpleCache::setCache out of range"},
        {"SetCacheBeforeTheStart", [](SimpleCache& c) { c.setCache(256, -256, ramp(1)); },
         "SimpleCache::setCache out of range"},
        {"GetCacheAtTheSlotCount", [](SimpleCache& c) { c.getCache(512, 3 * 256, 512, nullptr); },
         "SimpleCache::getCache out of range"},
        {"HasCachedAfterReset",
         [](SimpleCache& c) {
             c.reset();
             c.hasCached(512, 0, 256);
         },
         "SimpleCache::hasCached out of range"},
        {"SetCacheAfterReset",
         [](SimpleCache& c) {
             c.reset();
             c.setCache(256, 0, ramp(1));
         },
         "SimpleCache::setCache out of range"},
        {"GetCacheAfterReset",
         [](SimpleCache& c) {
             c.reset();
             c.getCache(512, 0, 512, nullptr);
         },
         "SimpleCache::getCache out of range"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cache for each case, because some calls reset it.
        SimpleCache cache(1000, 256);
        expectThrows([&] { c.call(cache); }, c.text);
    }
    SimpleCache cache(1000, 256);
    EXPECT_NO_THROW(cache.setCache(256, 0, ramp(3)));
    // A read that starts inside may reach past the end: it stops at the last slot. Slot 2 alone is
    // half of a 512-sample peak, so the result is empty.
    EXPECT_EQ(cache.getCache(512, 512, 2048, nullptr)->size(), 0u);
}

TEST(SimpleCacheTest, FactoryMakesASimpleCacheAt256) {
    auto cache = Cache::create(2560);
    auto* simple = dynamic_cast<SimpleCache*>(cache.get());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->numSlots(), 10);
    EXPECT_EQ(cache->numSamples(), 2560);
}

TEST(MultiChannelCacheTest, EveryChannelAnswersForItself) {
    MultiChannelCache cache(2, 256 * 8);
    EXPECT_EQ(cache.numSamplesPerChannel(), 256 * 8);
    PeakBuffer peaks(2);
    // The channels get different shapes, rising maxima and falling minima, so that mixing them up
    // would show in the merged peaks.
    for (int i = 0; i < 8; ++i) {
        peaks.push_back(0, Peak(static_cast<float>(i), static_cast<float>(i)));
        peaks.push_back(1, Peak(static_cast<float>(-i), 0));
    }
    EXPECT_FALSE(cache.hasCached(512, 0, 2048));
    cache.setCache(256, 0, peaks);
    EXPECT_TRUE(cache.hasCached(512, 0, 2048));
    DownsampleLeftovers left[2];
    auto merged = cache.getCache(1024, 0, 2048, left);
    EXPECT_EQ(merged->channel(0), (std::vector<Peak>{Peak(0, 3), Peak(4, 7)}));
    EXPECT_EQ(merged->channel(1), (std::vector<Peak>{Peak(-3, 0), Peak(-7, 0)}));
    EXPECT_EQ(merged->startTime(), 0);
    // The buffer must have as many channels as the cache.
    EXPECT_THROW(cache.setCache(256, 0, PeakBuffer(3, 1)), Exception);
    cache.reset();
    EXPECT_THROW(cache.hasCached(512, 0, 256), Exception);
}

TEST(DoubleCacheTest, FineAndCoarseAnswerByResolution) {
    DoubleCache cache(1536 * 4);
    EXPECT_FALSE(cache.hasCached(511, 0, 1536));
    cache.setCache(256, 0, ramp(24));
    EXPECT_TRUE(cache.hasCached(512, 0, 1536 * 4));
    EXPECT_TRUE(cache.hasCached(3072, 0, 1536 * 4));
    // A coarse slot spans 1536 samples, six fine ones, so slot 1 joins fine slots 6 to 11. One
    // setCache call fills both sets.
    EXPECT_EQ(cache.coarse().slot(1), Peak(6, 11));
    // 3072 is two coarse slots per peak and can be answered from the coarse set; 1024 is less than
    // one coarse slot and needs the fine set.
    EXPECT_EQ(*cache.getCache(3072, 0, 1536 * 4, nullptr), (std::vector<Peak>{Peak(0, 11), Peak(12, 23)}));
    EXPECT_EQ(*cache.getCache(1024, 0, 2048, nullptr), (std::vector<Peak>{Peak(0, 3), Peak(4, 7)}));
    cache.reset();
    EXPECT_THROW(cache.hasCached(512, 0, 256), Exception);
}

TEST(ComplexCacheTest, FillsEveryLevelButNeverReportsCached) {
    ComplexCache cache(256 * 64);
    EXPECT_EQ(cache.level(0).size(), 64u);
    // An entry of level n covers 256 * 2^n samples. At level 9 that is 131072, more than the 16384
    // samples of this cache, so there are no entries.
    EXPECT_EQ(cache.level(9).size(), 0u);
    EXPECT_TRUE(cache.setCache(256, 0, ramp(64)));
    EXPECT_FALSE(cache.hasCached(512, 0, 256 * 64));
    EXPECT_EQ(cache.level(1)[3], Peak(6, 7));
    EXPECT_EQ(cache.level(2)[0], Peak(0, 3));
    // 64 peaks halved six times leave one entry for the whole cache.
    EXPECT_EQ(cache.level(6)[0], Peak(0, 63));
    EXPECT_EQ(*cache.getCache(512, 1024, 2048, nullptr),
              (std::vector<Peak>{Peak(4, 5), Peak(6, 7), Peak(8, 9), Peak(10, 11)}));
    // 768 is three times 256 and matches no level exactly, so three peaks of the finest level are
    // joined.
    EXPECT_EQ(*cache.getCache(768, 0, 768 * 2, nullptr), (std::vector<Peak>{Peak(0, 2), Peak(3, 5)}));
    // A resolution that no filled level can serve gives a null pointer, which callers must tell
    // apart from an empty result.
    EXPECT_EQ(cache.getCache(255, 0, 1024, nullptr), nullptr);
    EXPECT_EQ(cache.getCache(131072, 0, 1024, nullptr), nullptr);
    EXPECT_FALSE(cache.setCache(256, 0, {}));
    EXPECT_FALSE(cache.setCache(262144, 0, ramp(1)));
    // Starting at peak 60 and needing 8 would end at 68, past the 64 there are. Bad positions
    // throw, while the unusable input above is answered with false or null.
    EXPECT_THROW(cache.getCache(512, 256 * 60, 256 * 8, nullptr), Exception);
    EXPECT_THROW(cache.setCache(256, 256 * 65, ramp(1)), Exception);
}

/*
 * Checks that the shared settings cache hands out one settings object for each file name, whether
 * or not the file exists. Both tests work on the same cache instance, so each uses file names of
 * its own.
 */
#include "medialib/datatypes/SettingsCache.h"

#include "support/ResourcesFixture.h"

#include <gtest/gtest.h>

namespace {

using VtMediaLib::SettingsCache;

class SettingsCacheTest : public VtTest::ResourcesFixture {};

TEST_F(SettingsCacheTest, ANameIsLookedForOnceAlsoWhenItsFileIsMissing) {
    auto& cache = SettingsCache::instance();
    auto* missing = cache.grabSettings("cacheMissing.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->value("count", 5), 5);

    // The file appears only after the first lookup, so a second read would give 8. The same
    // pointer and the default 5 show that the failed lookup was kept.
    writePlist("cacheMissing.plist", "<key>count</key><integer>8</integer>\n");
    EXPECT_EQ(cache.grabSettings("cacheMissing.plist"), missing);
    EXPECT_EQ(cache.grabSettings("cacheMissing.plist")->value("count", 5), 5);
}

TEST_F(SettingsCacheTest, EachNameGetsItsOwnSettings) {
    writePlist("cacheA.plist", "<key>count</key><integer>1</integer>\n");
    writePlist("cacheB.plist", "<key>count</key><integer>2</integer>\n");
    auto& cache = SettingsCache::instance();
    auto* a = cache.grabSettings("cacheA.plist");
    auto* b = cache.grabSettings("cacheB.plist");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->value("count", 0), 1);
    EXPECT_EQ(b->value("count", 0), 2);
    EXPECT_EQ(&SettingsCache::instance(), &cache);
}

} // namespace

/*
 * Checks timing counters and the manager that collects their results by name. A counter reports to
 * the global manager when it goes out of scope, hence the bare blocks around single counters. The
 * statistics are tested on local managers fed with fixed durations in nanoseconds, so their
 * results are exact.
 */
#include "rendering/core/PerformanceCounter.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

TEST(PerformanceCounterTest, RecordsNothingWithoutAManager) {
    // The manager is global, so one installed earlier in the process has to be dropped first.
    PerformanceCounterManager::destroyGlobalPerformanceManager();
    { PerformanceCounter counter("Preview_Full_Scene_Render"); }
    EXPECT_EQ(PerformanceCounterManager::globalPerformanceManager(), nullptr);
}

TEST(PerformanceCounterTest, CountersReportToTheInstalledManager) {
    auto manager = std::make_shared<PerformanceCounterManager>();
    PerformanceCounterManager::setGlobalPerformanceManager(manager);
    { PerformanceCounter counter("Preview_Thumbnail_Render"); }
    { PerformanceCounter counter("Preview_Thumbnail_Render"); }
    // This drops only the global reference; the local pointer keeps the results readable. The
    // third counter finds no manager, so the count stays at 2.
    PerformanceCounterManager::destroyGlobalPerformanceManager();
    { PerformanceCounter counter("Preview_Thumbnail_Render"); }
    EXPECT_EQ(manager->numEntries("Preview_Thumbnail_Render"), 2u);
    EXPECT_GE(manager->maximumTime("Preview_Thumbnail_Render", kPerfNanoseconds),
              manager->minimumTime("Preview_Thumbnail_Render", kPerfNanoseconds));
}

TEST(PerformanceCounterTest, KeepsTheNewestDurationsUpToTheMaximum) {
    PerformanceCounterManager manager;
    manager.setMaxNumEntries(2);
    // With room for two entries the 5 is pushed out, leaving 6 + 7 = 13 and an average of 6.5.
    for (std::uint64_t d : {5u, 6u, 7u})
        manager.addResult("n", d);
    EXPECT_EQ(manager.numEntries("n"), 2u);
    EXPECT_EQ(manager.totalTime("n", kPerfNanoseconds), 13.0);
    EXPECT_EQ(manager.averageTime("n", kPerfNanoseconds), 6.5);
    EXPECT_EQ(manager.minimumTime("n", kPerfNanoseconds), 6.0);
    EXPECT_EQ(manager.maximumTime("n", kPerfNanoseconds), 7.0);
}

TEST(PerformanceCounterTest, ResetAndUnknownNamesGiveZero) {
    PerformanceCounterManager manager;
    manager.addResult("n", 2500000);
    manager.resetCounter("n");
    // Resetting a name that was not recorded is allowed, and its statistics then read as zero,
    // with no division by an entry count of zero.
    manager.resetCounter("never");
    EXPECT_EQ(manager.numEntries("n"), 0u);
    for (std::string name : {"n", "never"}) {
        EXPECT_EQ(manager.totalTime(name, kPerfSeconds), 0);
        EXPECT_EQ(manager.averageTime(name, kPerfSeconds), 0);
        EXPECT_EQ(manager.maximumTime(name, kPerfSeconds), 0);
        EXPECT_EQ(manager.minimumTime(name, kPerfSeconds), 0);
    }
}

TEST(PerformanceCounterTest, ConvertsToEachUnit) {
    EXPECT_DOUBLE_EQ(PerformanceCounterManager::convertToTimeBase(2500000, kPerfMilliseconds), 2.5);
    EXPECT_DOUBLE_EQ(PerformanceCounterManager::convertToTimeBase(2500000, kPerfMicroseconds), 2500);
    EXPECT_DOUBLE_EQ(PerformanceCounterManager::convertToTimeBase(2500000, kPerfSeconds), 0.0025);
    EXPECT_DOUBLE_EQ(PerformanceCounterManager::convertToTimeBase(2500000, kPerfNanoseconds), 2500000);
    // For this cast value the duration comes back unconverted, just as for nanoseconds.
    EXPECT_DOUBLE_EQ(PerformanceCounterManager::convertToTimeBase(2500000, static_cast<perfTimeBase_t>(9)),
                     2500000);
}

} // namespace

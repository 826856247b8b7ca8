// The usage counters: both sets grow with each count and are written whole at once to their
// property lists, the weekly set carries the start of its period, a report empties it.
#include "editor/qt/application/CocoaUsageTracker.h"

#include "export/platform/PlistFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

using VtEditor::CocoaUsageTracker;

namespace {

// Whole seconds since the system clock's epoch, the unit in which the tests compare reportDate.
long long now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Reads the file from disk at each call, so the tests see what was written rather than what the
// tracker holds in memory.
VtRenderLib::PlistDictionaryRef readFile(std::string const& path) {
    return VtRenderLib::platform::readPlistFile(path);
}

class CocoaUsageTrackerTest : public ::testing::Test {
protected:
    // Every test gets a fresh temporary folder, removed with the fixture. If it could not be made,
    // the failed assertion keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    std::string folder() const { return m_folder.path().toStdString(); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(CocoaUsageTrackerTest, TheFirstLaunchCountWritesBothFilesWithTheWeeksStart) {
    // Taken before the tracker exists, so the period's start lies between this value and a later
    // now() even if the second changes during the test.
    long long const before = now();
    CocoaUsageTracker tracker(folder());
    EXPECT_FALSE(std::filesystem::exists(tracker.weeklyFilePath())) << "the period starts in memory";
    tracker.increaseCountForKey(VtEditor::UsageTracker::LaunchedKey, 1);
    auto const permanent = readFile(tracker.permanentFilePath());
    auto const weekly = readFile(tracker.weeklyFilePath());
    ASSERT_TRUE(permanent);
    ASSERT_TRUE(weekly);
    EXPECT_EQ(permanent->integerValue("launched"), 1);
    // The single entry shows that the report date goes into the weekly set and not into the
    // permanent one.
    EXPECT_EQ(permanent->entries().size(), 1u);
    EXPECT_EQ(weekly->integerValue("launched"), 1);
    std::optional<std::int64_t> const reportDate = weekly->integerValue("reportDate");
    ASSERT_TRUE(reportDate);
    EXPECT_GE(*reportDate, before);
    EXPECT_LE(*reportDate, now());
}

TEST_F(CocoaUsageTrackerTest, CountsAddUpAndSurviveARestart) {
    {
        CocoaUsageTracker tracker(folder());
        tracker.increaseCountForKey("area", 1920 * 1080);
        tracker.increaseCountForKey("area", 640 * 480);
        tracker.increaseCountForKey("recording", 1);
    }
    // The first tracker is gone by now, so these counts can come only from the files. The area is
    // 2,073,600 + 307,200 = 2,380,800.
    CocoaUsageTracker tracker(folder());
    EXPECT_EQ(tracker.permanentCounts().integerValue("area"), 1920 * 1080 + 640 * 480);
    EXPECT_EQ(tracker.weeklyCounts().integerValue("recording"), 1);
    // Five billion is more than 32 bits can hold, and it is read back from the file to show that
    // writing does not cut it either.
    tracker.increaseCountForKey("recFileSize", 5'000'000'000LL);
    EXPECT_EQ(readFile(tracker.permanentFilePath())->integerValue("recFileSize"), 5'000'000'000LL)
        << "counts are 64-bit";
}

TEST_F(CocoaUsageTrackerTest, AReportEmptiesTheWeeklyFileUntilTheNextCount) {
    CocoaUsageTracker tracker(folder());
    tracker.increaseCountForKey("help", 2);
    tracker.resetWeeklyCounts();
    auto const emptied = readFile(tracker.weeklyFilePath());
    ASSERT_TRUE(emptied);
    EXPECT_TRUE(emptied->empty()) << "no entry at all, not even the date";
    EXPECT_TRUE(tracker.weeklyCounts().contains("reportDate")) << "the new period starts in memory";
    EXPECT_EQ(readFile(tracker.permanentFilePath())->integerValue("help"), 2)
        << "permanent counts never shrink";

    // The next count writes the weekly set whole again, with the date that was held in memory. The
    // weekly count restarts at 1, while the permanent one goes from 2 to 3.
    tracker.increaseCountForKey("help", 1);
    auto const weekly = readFile(tracker.weeklyFilePath());
    EXPECT_EQ(weekly->integerValue("help"), 1);
    EXPECT_TRUE(weekly->contains("reportDate"));
    EXPECT_EQ(readFile(tracker.permanentFilePath())->integerValue("help"), 3);
}

TEST_F(CocoaUsageTrackerTest, AnAmountOfZeroStillWritesAndANewNameEntersBothSets) {
    CocoaUsageTracker tracker(folder());
    // A missing entry would give an empty optional, which does not equal 0, so these checks show
    // that the name was really entered.
    tracker.increaseCountForKey("cropMode", 0);
    EXPECT_EQ(readFile(tracker.permanentFilePath())->integerValue("cropMode"), 0);
    EXPECT_EQ(readFile(tracker.weeklyFilePath())->integerValue("cropMode"), 0);
    // With the file removed, its return shows that a count of zero writes even when no value
    // changes.
    std::filesystem::remove(tracker.permanentFilePath());
    tracker.increaseCountForKey("cropMode", 0);
    EXPECT_TRUE(std::filesystem::exists(tracker.permanentFilePath()));
}

TEST_F(CocoaUsageTrackerTest, WithoutItsFolderNothingIsWrittenButTheCountsStayRight) {
    std::string const missing = folder() + "/not yet made";
    CocoaUsageTracker tracker(missing);
    tracker.increaseCountForKey("export", 1);
    // Both writes fail for want of the folder, yet the counts go on adding up in memory.
    tracker.increaseCountForKey("export", 1);
    EXPECT_FALSE(std::filesystem::exists(missing)) << "the tracker makes no folder";
    EXPECT_EQ(tracker.permanentCounts().integerValue("export"), 2);
    std::filesystem::create_directories(missing);
    // Once the folder exists, the next count writes the total of 3, not just the 1 added here, so
    // the failed writes lose nothing.
    tracker.increaseCountForKey("export", 1);
    EXPECT_EQ(readFile(tracker.permanentFilePath())->integerValue("export"), 3);
}

TEST_F(CocoaUsageTrackerTest, UnreadableFilesStartEmpty) {
    {
        // The text is put in place before the tracker is built, because the counts are checked
        // right after construction.
        std::FILE* file = std::fopen((folder() + "/usage.plist").c_str(), "w");
        std::fputs("not a property list", file);
        std::fclose(file);
    }
    CocoaUsageTracker tracker(folder());
    EXPECT_TRUE(tracker.permanentCounts().empty());
    // Counting starts from nothing and replaces the unreadable text with a property list that can
    // be read again.
    tracker.increaseCountForKey("launched", 1);
    EXPECT_EQ(readFile(tracker.permanentFilePath())->integerValue("launched"), 1);
}

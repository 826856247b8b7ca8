/*
 * Tests the free-space limit first as a plain function of a byte count, then through the poll that
 * carries its answer into the shared diskFullFlag. The polling tests call diskSpacePoll directly
 * or let a RunLoop fire the helper's timer. The last one mounts small tmpfs volumes, so it needs a
 * mount namespace.
 */
#include "ProcessTestSupport.h"
#include "process/ProcessState.h"
#include "process/RunLoop.h"
#include "process/TimerHelper.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace VtRecorder;
using namespace VtRecorderTest;

namespace {

struct FreeSpaceRow {
    std::uint64_t freeBytes;
    bool full;
};

class ProcessTimerHelper : public ::testing::Test {
protected:
    // The flag outlives a single test, so it is lowered on both sides of each one. A flag left up
    // would make the next test's "still down" checks fail.
    void SetUp() override { diskFullFlag = false; }
    void TearDown() override { diskFullFlag = false; }
};

} // namespace

TEST_F(ProcessTimerHelper, FullMeansLessThan300MiB) {
    // The limit is 300 * 1048576 = 314572800 bytes, and that exact value still counts as enough.
    FreeSpaceRow const rows[] = {
        {314572800ULL, false},    // exactly 300 MiB
        {314572799ULL, true},     // one byte less
        {0, true},                //
        {1ULL << 40, false},      // a terabyte
        {300ULL * 1000000, true}, // 300 MB is less than 300 MiB
    };
    for (FreeSpaceRow const& row : rows)
        EXPECT_EQ(TimerHelper::isFull(row.freeBytes), row.full) << row.freeBytes;
}

TEST_F(ProcessTimerHelper, PathsWithoutAVolumeLeaveTheFlagDown) {
    RunLoop loop;
    for (std::string const path : {"", "/no/such/folder/for/the/recorder/"}) {
        TimerHelper helper(path, loop);
        helper.diskSpacePoll();
        EXPECT_FALSE(diskFullFlag) << path;
    }
}

TEST_F(ProcessTimerHelper, TimerRaisesTheFlagForASmallVolumeWithinASecondOfLoopTime) {
    VT_REQUIRE_MOUNT_NAMESPACE();
    std::filesystem::path const root = KryCaptureTest::freshTestFolder("process-timer");
    std::string why;
    std::filesystem::create_directories(root / "small");
    std::filesystem::create_directories(root / "large");
    // 200 MiB lies below the 300 MiB limit even when the volume is empty, and 400 MiB lies above
    // it.
    ASSERT_TRUE(mountTmpfs((root / "small").string(), 200ULL << 20, false, &why)) << why;
    ASSERT_TRUE(mountTmpfs((root / "large").string(), 400ULL << 20, false, &why)) << why;

    RunLoop loop;
    TimerHelper large((root / "large").string() + "/", loop);
    loop.runOnce(1.3);
    EXPECT_FALSE(diskFullFlag);

    TimerHelper small((root / "small").string() + "/", loop);
    loop.runOnce(0.5);
    EXPECT_FALSE(diskFullFlag) << "the first look comes after one second";
    // 0.5 + 0.8 = 1.3 seconds of loop time, past the one-second mark.
    loop.runOnce(0.8);
    EXPECT_TRUE(diskFullFlag);
    ::umount((root / "small").c_str());
    ::umount((root / "large").c_str());
}

#include "cueline/platform/PosixThread.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Cueline::platform;

namespace {

TEST(PosixThreadTest, NamesTheCallingThreadCuttingLongNames) {
    std::string shortName;
    std::string longName;
    std::thread worker([&] {
        EXPECT_TRUE(setCurrentThreadName("mixer"));
        shortName = currentThreadName();
        EXPECT_TRUE(setCurrentThreadName("0123456789abcdefghij"));
        longName = currentThreadName();
    });
    worker.join();
    EXPECT_EQ(shortName, "mixer");
    EXPECT_EQ(longName, "0123456789abcde");
}

TEST(PosixThreadTest, ReadsAndSetsARunningThreadsScheduling) {
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto const scheduling = threadScheduling(worker.native_handle());
    ASSERT_TRUE(scheduling.has_value());
    EXPECT_EQ(setThreadScheduling(worker.native_handle(), *scheduling), 0);
    // No policy has priorities this high, so the system refuses it with an error number.
    EXPECT_NE(setThreadScheduling(worker.native_handle(), {scheduling->policy, 100000}), 0);
    stop = true;
    worker.join();
    EXPECT_FALSE(errorText(EPERM).empty());
}

} // namespace

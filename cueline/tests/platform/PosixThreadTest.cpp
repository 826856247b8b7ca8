#include "cueline/platform/PosixThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

// A worker thread that sleeps until stopped, with its kernel id.
struct Worker {
    std::atomic<bool> stop{false};
    std::atomic<int> kernelId{0};
    std::thread thread{[this] {
        kernelId = currentKernelThreadId();
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }};
    Worker() {
        while (kernelId == 0)
            std::this_thread::yield();
    }
    ~Worker() {
        stop = true;
        thread.join();
    }
};

// What the raise did, checked against the thread's own scheduling and nice value: the real-time policy
// at 90 brought into its range, or the lowest nice value RLIMIT_NICE allows, or nothing.
void expectRaisedAsTheSystemAllows(bool realTimeAllowed) {
    Worker worker;
    errno = 0;
    int const niceBefore = ::getpriority(PRIO_PROCESS, static_cast<id_t>(worker.kernelId.load()));
    GrantedPriority const granted = raiseThreadPriority(worker.thread.native_handle(), worker.kernelId, 90);
    auto const now = threadScheduling(worker.thread.native_handle());
    ASSERT_TRUE(now.has_value());
    int const niceAfter = ::getpriority(PRIO_PROCESS, static_cast<id_t>(worker.kernelId.load()));
    if (realTimeAllowed) {
        EXPECT_TRUE(granted.realTime);
        EXPECT_EQ(now->policy, SCHED_RR);
        EXPECT_EQ(now->priority, std::min(90, sched_get_priority_max(SCHED_RR)));
        EXPECT_TRUE(granted.raised);
        return;
    }
    EXPECT_FALSE(granted.realTime);
    EXPECT_NE(granted.refusal, 0);
    EXPECT_EQ(now->policy, SCHED_OTHER);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NICE, &limit), 0);
    int const lowest = std::max(-20, 20 - int(std::min<rlim_t>(limit.rlim_cur, 40)));
    EXPECT_EQ(niceAfter, std::min(niceBefore, lowest));
    EXPECT_EQ(granted.nice, niceAfter);
    EXPECT_EQ(granted.raised, lowest < niceBefore);
}

TEST(PosixThreadTest, ARaiseGetsTheRealTimePolicyOrElseTheLowestNiceValueAllowed) {
    // In a child that may not use real-time policies (RLIMIT_RTPRIO 0, and no longer root where the
    // test runs as root) but may go down to nice -5: the fallback.
    pid_t const child = ::fork();
    if (child == 0) {
        rlimit const noRealTime{0, 0};
        rlimit const downToMinus5{25, 25};
        bool const dropped = ::setrlimit(RLIMIT_NICE, &downToMinus5) == 0 &&
                             ::setrlimit(RLIMIT_RTPRIO, &noRealTime) == 0 &&
                             (::geteuid() != 0 || ::setuid(65534) == 0);
        if (!dropped)
            ::_exit(2);
        expectRaisedAsTheSystemAllows(false);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // 2: the limits for the fallback cannot be set here.
    if (WEXITSTATUS(status) != 2)
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the fallback to a nice value failed (see the child's output)";

    // Here: whatever this process may do.
    Worker probe;
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_min(SCHED_RR);
    bool const realTimeAllowed =
        pthread_setschedparam(probe.thread.native_handle(), SCHED_RR, &parameters) == 0;
    expectRaisedAsTheSystemAllows(realTimeAllowed);
}

} // namespace

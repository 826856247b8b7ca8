#include "lumrec/MainThreadExecutor.h"
#include "process/RunLoop.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace VtRecorder;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

TEST(ProcessRunLoop, TimerFiresFirstAfterItsDelayThenEveryPeriodOnlyWhileTheLoopRuns) {
    RunLoop loop;
    std::vector<double> firedAt;
    Clock::time_point const start = Clock::now();
    loop.addTimer(0.2, 0.1, [&] { firedAt.push_back(secondsSince(start)); });

    // Time that passes outside the loop fires nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(firedAt.empty());

    EXPECT_EQ(loop.runOnce(0.45), RunLoop::kTimedOut);
    // Late by 0.1 s already: it fires once at once, not once per missed period, then keeps its period.
    ASSERT_GE(firedAt.size(), 4u);
    ASSERT_LE(firedAt.size(), 6u);
    // Missed periods fired at once would come within a millisecond of each other; the callback's own
    // clock reading may come a few milliseconds after the loop's on a busy machine, so the gap it sees
    // is only held to more than half a period.
    for (std::size_t i = 1; i < firedAt.size(); ++i)
        EXPECT_GE(firedAt[i] - firedAt[i - 1], 0.05);
}

TEST(ProcessRunLoop, WorkPostedFromAnotherThreadRunsInsideTheLoopOnItsThread) {
    RunLoop loop;
    LumRec::MainThreadExecutor* const executor = LumRec::MainThreadExecutor::installed();
    ASSERT_NE(executor, nullptr);
    EXPECT_TRUE(executor->isMainThread());

    std::thread::id ranOn;
    std::thread poster([&] { executor->post([&] { ranOn = std::this_thread::get_id(); }); });
    poster.join();
    EXPECT_EQ(ranOn, std::thread::id());
    loop.runOnce(0.1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ProcessRunLoop, QuitFromATimerEndsRunAndASliceAnswersQuit) {
    RunLoop loop;
    int fired = 0;
    loop.addTimer(0.05, 0.05, [&] {
        if (++fired == 3)
            loop.quit();
    });
    Clock::time_point const start = Clock::now();
    loop.run();
    EXPECT_EQ(fired, 3);
    EXPECT_LT(secondsSince(start), 5.0);

    RunLoop second;
    second.addTimer(0.0, 10.0, [&] { second.quit(); });
    EXPECT_EQ(second.runOnce(5.0), RunLoop::kQuit);
}

TEST(ProcessRunLoop, WatchedDescriptorIsServedWhenItHasDataToRead) {
    RunLoop loop;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string received;
    loop.addReadWatch(fds[0], [&] {
        char byte = 0;
        if (::read(fds[0], &byte, 1) == 1)
            received += byte;
    });
    loop.runOnce(0.05);
    EXPECT_EQ(received, "");
    ASSERT_EQ(::write(fds[1], "k", 1), 1);
    loop.runOnce(0.1);
    EXPECT_EQ(received, "k");
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(ProcessRunLoop, SliceLastsItsTimeWithNothingToDo) {
    RunLoop loop;
    Clock::time_point const start = Clock::now();
    EXPECT_EQ(loop.runOnce(0.5), RunLoop::kTimedOut);
    EXPECT_GE(secondsSince(start), 0.5);
}

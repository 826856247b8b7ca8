/*
 * Checks at which moments a timer ticks, using a subclass that logs each tick and can make it
 * slow, act on the timer or end the run. Most tests call run() directly, so the loop runs on the
 * test's own thread against a manual clock and ends when a tick calls stop(). Only the restart
 * test uses a real thread, and it joins before reading the log. A last test covers the rounding of
 * positions.
 */
#include "recorder/Timer.h"

#include "CaptureTestSupport.h"
#include "recorder/Position.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace KryCaptureTest;

namespace {

// Ticks on the test's clock; each tick may take time, and the test may act after a given tick.
class ScriptedTimer : public Timer {
public:
    ScriptedTimer(float rate, ManualClock& clock) : Timer(rate, 15, SCHED_RR, clock), m_clock(clock) {}

    // The time is logged before the cost is added, so tickTimes holds when ticks began. The
    // returned time includes the cost, which is how an overrun becomes visible to the caller.
    double tick() override {
        tickTimes.push_back(m_clock.now() - startTime);
        int const index = int(tickTimes.size()) - 1;
        if (tickCost)
            m_clock.advance(tickCost(index));
        if (afterTick)
            afterTick(index);
        // Without this stop, run() would not return to the test.
        if (int(tickTimes.size()) >= tickLimit)
            stop();
        return m_clock.now();
    }
    // The tests index this list by tick number.
    void skippedTicks() override { lateCounts.push_back(lateTicks); }

    double started() const { return startTime; }

    // Seconds since startTime, not clock readings.
    std::vector<double> tickTimes;
    std::vector<uint32_t> lateCounts;
    std::function<double(int)> tickCost;
    std::function<void(int)> afterTick;
    int tickLimit = 100;

private:
    ManualClock& m_clock;
};

constexpr double MicroSecond = 1e-6;

TEST(TimerTest, InstantTicksAtThirtyLandOnWholeSecondsWithoutDrift) {
    ManualClock clock;
    Held<ScriptedTimer> timer(30.0f, clock);
    // Tick 0 falls on the start, so 91 ticks are needed to reach 90 / 30 = 3 seconds.
    timer->tickLimit = 91;
    timer->run();
    ASSERT_EQ(timer->tickTimes.size(), 91u);
    EXPECT_EQ(timer->tickTimes[0], 0.0);
    for (int n : {1, 7, 29})
        EXPECT_NEAR(timer->tickTimes[n], n * double(1.0f / 30.0f), MicroSecond) << "tick " << n;
    EXPECT_NEAR(timer->tickTimes[30], 1.0, MicroSecond);
    EXPECT_NEAR(timer->tickTimes[60], 2.0, MicroSecond);
    EXPECT_NEAR(timer->tickTimes[90], 3.0, MicroSecond);
}

TEST(TimerTest, ASlowTickSkipsThePeriodsItOverran) {
    ManualClock clock;
    Held<ScriptedTimer> timer(30.0f, clock);
    double const period = double(1.0f / 30.0f);
    timer->tickCost = [&](int index) { return index == 3 ? 2.5 * period : 0.0; };
    timer->tickLimit = 6;
    timer->run();
    // Deadlines 4 and 5 passed while tick 3 was running.
    EXPECT_EQ(timer->lateCounts[3], 2u);
    // Tick 3 began on deadline 3 and ended at 5.5 periods: the next one begins on deadline 6.
    EXPECT_NEAR(timer->tickTimes[3], 3 * period, MicroSecond);
    EXPECT_NEAR(timer->tickTimes[4], 6 * period, MicroSecond);
    EXPECT_NEAR(timer->tickTimes[4] - (timer->tickTimes[3] + 2.5 * period), period / 2, MicroSecond);
}

TEST(TimerTest, AFractionalRateRestartsEachSecondOnTheWholeSecond) {
    ManualClock clock;
    Held<ScriptedTimer> timer(29.97f, clock);
    timer->tickLimit = 59;
    timer->run();
    // The period is about 0.03337 s, so tick 28 falls at 0.934. Tick 29 goes to 1.0 instead of
    // 0.968, which leaves a gap of nearly two periods.
    double const period = double(1.0f / 29.97f);
    EXPECT_NEAR(timer->tickTimes[28], 28 * period, MicroSecond);
    EXPECT_NEAR(timer->tickTimes[29], 1.0, MicroSecond);
    EXPECT_NEAR(timer->tickTimes[58], 2.0, MicroSecond);
    EXPECT_NEAR(timer->tickTimes[29] - timer->tickTimes[28], 1.0 - 28 * period, MicroSecond);
}

TEST(TimerTest, ARateChangeMovesOntoTheNewGridAtTheSameStart) {
    ManualClock clock;
    Held<ScriptedTimer> timer(10.0f, clock);
    // After the tick at 0.3 s the owner doubles the rate; the timer then sleeps to 0.4 s.
    timer->afterTick = [&](int index) {
        if (index == 3)
            timer->rate = 20.0f;
    };
    timer->tickLimit = 8;
    timer->run();
    // 0.4 appears twice: once as the old grid's sleep target, once as the new grid's own deadline.
    std::vector<double> const expected{0.0, 0.1, 0.2, 0.3, 0.4, 0.4, 0.45, 0.5};
    ASSERT_EQ(timer->tickTimes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(timer->tickTimes[i], expected[i], 1e-5) << "tick " << i;
}

TEST(TimerTest, AStopIssuedBeforeTheLoopBeganEndsItAfterOnePass) {
    ManualClock clock;
    Held<ScriptedTimer> timer(30.0f, clock);
    // The early stop is not lost, yet one tick still happens.
    timer->stop();
    timer->run();
    EXPECT_EQ(timer->tickTimes.size(), 1u);
}

TEST(TimerTest, AStoppedTimerStartedAgainBeginsANewGrid) {
    ManualClock clock;
    Held<ScriptedTimer> timer(30.0f, clock);
    timer->tickLimit = 3;
    timer->start();
    timer->join();
    double const firstStart = timer->started();
    clock.advance(7.25);
    // tick() compares the list's size with tickLimit, so old entries would end the second run
    // after one tick.
    timer->tickTimes.clear();
    timer->tickLimit = 3;
    timer->start();
    timer->join();
    // Strictly greater, because the sleeps of the first run moved the clock too.
    EXPECT_GT(timer->started(), firstStart + 7.25);
    ASSERT_EQ(timer->tickTimes.size(), 3u);
    EXPECT_EQ(timer->tickTimes[0], 0.0);
    EXPECT_NEAR(timer->tickTimes[2], 2 * double(1.0f / 30.0f), MicroSecond);
}

TEST(PositionTest, TheIntegerFormTruncatesTowardZero) {
    Held<Position> position(1.9, -1.9);
    int32_t x = 0;
    int32_t y = 0;
    position->getPosition(&x, &y);
    EXPECT_EQ(x, 1);
    // Rounding down would give -2.
    EXPECT_EQ(y, -1);
}

} // namespace

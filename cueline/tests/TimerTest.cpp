/*
 * Runs a Timer on its own thread, steers it with control messages sent through receive and watches
 * what it emits. wiredTimer connects ticks and the final quit to one listener under the small
 * codes the tests compare. A Receiver queues these messages for the test thread, while a
 * TickCounter counts them as they are delivered. Lower time limits follow from the period; upper
 * ones leave room for a busy machine.
 */
#include "cueline/Timer.h"

#include "RecordingActor.h"
#include "TestSupport.h"
#include "cueline/Receiver.h"

#include <gtest/gtest.h>
#include <stdexcept>

using Cueline::Message;
using Cueline::Receiver;
using Cueline::Timer;
using namespace CuelineTest;
using namespace std::chrono_literals;

namespace {

// The first three steer the timer and are sent to it; 'timr' is what it emits for each tick.
constexpr std::int32_t kStart = Cueline::fourCharCode("strt");
constexpr std::int32_t kPause = Cueline::fourCharCode("paws");
constexpr std::int32_t kResume = Cueline::fourCharCode("resm");
constexpr std::int32_t kTimer = Cueline::fourCharCode("timr");
// What the listener sees the timer's codes as.
constexpr std::int32_t kTickSeen = 1;
constexpr std::int32_t kQuitSeen = 2;

// A listener that counts ticks as they are delivered, so a test can watch the rate while paused.
class TickCounter : public Cueline::MessageReceiver {
public:
    // Runs on whichever thread delivers the message while the test reads the counts from its own,
    // so both counters are atomic.
    void receive(Message* message) override {
        if (message->code == kTickSeen)
            ++ticks;
        else if (message->code == kQuitSeen)
            ++quits;
    }
    std::atomic<int> ticks{0};
    std::atomic<int> quits{0};
};

// Has to return void for ASSERT_LT to compile. On a timeout the assertion records a failure and
// leaves this helper only; the calling test goes on.
void waitUntil(std::function<bool()> const& condition) {
    auto const deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out";
        std::this_thread::sleep_for(1ms);
    }
}

// The listener is passed as a plain pointer and has to outlive the timer, so the tests declare it
// first and it is destroyed last.
std::unique_ptr<Timer> wiredTimer(int periodMicroseconds, Cueline::MessageReceiver* listener) {
    auto timer = Timer::createWithMicroseconds(periodMicroseconds);
    timer->addListener(kTimer, listener, kTickSeen);
    timer->addListener(kQuit, listener, kQuitSeen);
    return timer;
}

TEST(TimerTest, PeriodIsGivenInMicrosecondsOrMilliseconds) {
    EXPECT_EQ(Timer::createWithMilliseconds(40)->period(), 40000);
    EXPECT_EQ(Timer::createWithMicroseconds(40000)->period(), 40000);
    EXPECT_EQ(Timer(33333).period(), 33333);
    // 3,000,000 ms are 3,000,000,000 microseconds, more than the 2,147,483,647 a 32-bit int can
    // hold, so the conversion must throw rather than wrap.
    EXPECT_THROW(Timer::createWithMilliseconds(3000000), std::out_of_range);
}

TEST(TimerTest, QuitBeforeStartEmitsOnlyOneQuit) {
    Receiver listener;
    auto timer = wiredTimer(1000, &listener);
    timer->start();
    // No start is sent, so the timer is still waiting when the quit reaches it and has no tick to
    // emit.
    send(*timer, kQuit);
    timer->join();
    Message m;
    ASSERT_TRUE(listener.nonWaitPoll(&m));
    EXPECT_EQ(m.code, kQuitSeen);
    EXPECT_EQ(m.sender, timer.get());
    EXPECT_FALSE(listener.nonWaitPoll(&m));
}

TEST(TimerTest, TicksAtLeastOnePeriodApartUntilQuitThenQuitsLast) {
    Receiver listener;
    constexpr int periodMs = 10;
    constexpr int ticksWanted = 15;
    auto timer = wiredTimer(periodMs * 1000, &listener);
    timer->start();
    send(*timer, kStart);

    auto const begin = std::chrono::steady_clock::now();
    for (int i = 0; i < ticksWanted; ++i)
        EXPECT_EQ(waitForMessage(listener).code, kTickSeen);
    auto const elapsed = std::chrono::steady_clock::now() - begin;
    // The ticks keep to a grid one period apart: never faster.
    EXPECT_GE(elapsed, std::chrono::milliseconds(periodMs * (ticksWanted - 1)));
    // The first tick comes without a wait, so 15 ticks span 14 gaps, at least 140 ms; this upper
    // limit is a loose 3 seconds.
    EXPECT_LT(elapsed, std::chrono::milliseconds(periodMs * ticksWanted * 20));

    send(*timer, kQuit);
    timer->join();
    int quits = 0;
    Message m;
    // Ticks emitted between the last wait and the quit may still be queued. They are accepted as
    // long as they come before it.
    while (listener.nonWaitPoll(&m)) {
        // quits stays 0 until the quit is seen, so whatever follows it, a tick or a second quit,
        // fails here.
        EXPECT_EQ(quits, 0) << "a message came after the quit";
        quits += m.code == kQuitSeen;
    }
    EXPECT_EQ(quits, 1);
}

// A listener whose delivery takes time, as a capture actor's queue under load can.
class SlowTickCounter : public TickCounter {
public:
    explicit SlowTickCounter(std::chrono::microseconds delivery) : m_delivery(delivery) {}
    // Sleeps before counting, so a tick shows in the count only once its delivery is complete.
    void receive(Message* message) override {
        if (message->code == kTickSeen)
            std::this_thread::sleep_for(m_delivery);
        TickCounter::receive(message);
    }

private:
    std::chrono::microseconds m_delivery;
};

TEST(TimerTest, TheTimeTicksTakeToDeliverDoesNotSlowTheRate) {
    constexpr auto period = 50ms;
    constexpr int ticksWanted = 10;
    // Each delivery takes 25 ms of the 50 ms period, so the timer has to sleep only for what is
    // left.
    SlowTickCounter listener(period / 2);
    auto timer = wiredTimer(static_cast<int>(std::chrono::microseconds(period).count()), &listener);
    timer->start();
    auto const begin = std::chrono::steady_clock::now();
    send(*timer, kStart);
    waitUntil([&] { return listener.ticks >= ticksWanted; });
    auto const elapsed = std::chrono::steady_clock::now() - begin;
    send(*timer, kQuit);
    timer->join();
    // Sleeping a whole period after each delivery would take at least 9 x 75 ms.
    EXPECT_GE(elapsed, period * (ticksWanted - 1));
    // Nine gaps of 50 ms make 450 ms, and half as much again is 675 ms, just what a timer that
    // added the 25 ms delivery to every period would need at the least.
    EXPECT_LT(elapsed, period * (ticksWanted - 1) * 3 / 2);
}

TEST(TimerTest, PauseHoldsTheTicksAndResumeBringsThemBack) {
    TickCounter listener;
    auto timer = wiredTimer(2000, &listener);
    timer->start();
    send(*timer, kStart);
    waitUntil([&] { return listener.ticks >= 3; });

    send(*timer, kPause);
    std::this_thread::sleep_for(50ms); // the pause is taken within one period
    // The period is 2 ms, so after 50 ms the pause should long be in force and this count should
    // stay put.
    int const pausedAt = listener.ticks;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(listener.ticks, pausedAt);

    send(*timer, kResume);
    // The count is not reset by the pause, so progress is measured from pausedAt.
    waitUntil([&] { return listener.ticks >= pausedAt + 3; });
    send(*timer, kQuit);
    timer->join();
    EXPECT_EQ(listener.quits, 1);
}

TEST(TimerTest, QuitWhilePausedStopsTheTimer) {
    TickCounter listener;
    auto timer = wiredTimer(1000, &listener);
    timer->start();
    send(*timer, kStart);
    // Waiting for a tick makes sure the timer has started before the pause and quit are queued.
    waitUntil([&] { return listener.ticks >= 1; });
    send(*timer, kPause);
    // Queued right behind the pause, so the timer has to act on a quit without a resume in
    // between.
    send(*timer, kQuit);
    timer->join();
    EXPECT_EQ(listener.quits, 1);
}

TEST(TimerTest, TheFirstTickAndTheTickAfterResumeComeWithoutASleep) {
    Receiver listener;
    // A period long enough that a tick which waited for it is plain to see.
    constexpr auto period = 400ms;
    // Shorter than the period, so a tick that first slept its 400 ms would miss this limit.
    constexpr auto promptly = 300ms;
    auto timer = wiredTimer(static_cast<int>(std::chrono::microseconds(period).count()), &listener);
    timer->start();

    auto sent = std::chrono::steady_clock::now();
    send(*timer, kStart);
    EXPECT_EQ(waitForMessage(listener).code, kTickSeen);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, promptly);

    // Sent while the timer sleeps, the pause is seen only after one more tick.
    std::this_thread::sleep_for(50ms);
    send(*timer, kPause);
    // One full period and a margin, so the sleep in progress has ended and the pause has been
    // taken before the ticks are counted.
    std::this_thread::sleep_for(period + 100ms);
    int ticksAfterPause = 0;
    Message m;
    while (listener.nonWaitPoll(&m))
        ticksAfterPause += m.code == kTickSeen;
    // Draining the queue also matters for what follows: a tick left in it would pass for the one
    // after the resume.
    EXPECT_LE(ticksAfterPause, 1);

    sent = std::chrono::steady_clock::now();
    send(*timer, kResume);
    EXPECT_EQ(waitForMessage(listener).code, kTickSeen);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, promptly);

    send(*timer, kQuit);
    timer->join();
    // Ticks may be queued ahead of the quit, so they are skipped until the first other message.
    do
        m = waitForMessage(listener);
    while (m.code == kTickSeen);
    EXPECT_EQ(m.code, kQuitSeen);
}

TEST(TimerTest, DroppedMessagesHaveTheirPayloadsFreed) {
    std::atomic<int> deletions{0};
    TickCounter listener;
    auto timer = wiredTimer(1000, &listener);
    // Sent before start(), so it is first in the queue and the timer meets it ahead of kStart.
    send(*timer, 42, 1, &deletions); // dropped while waiting for the start
    timer->start();
    send(*timer, kStart);
    waitUntil([&] { return listener.ticks >= 2; });
    send(*timer, 42, 2, &deletions); // dropped while ticking
    send(*timer, kPause);
    send(*timer, 42, 3, &deletions); // dropped while paused
    send(*timer, kQuit);
    timer->join();
    // The timer has no use for code 42 in any state, yet it owns each payload it receives: one
    // freed while waiting, one while ticking and one while paused.
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(listener.quits, 1);
}

} // namespace

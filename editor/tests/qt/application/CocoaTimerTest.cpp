// The platform's timer on Qt's event loop: it fires every interval with the pointer's place until
// stopped, and stops when destroyed.
#include "editor/qt/application/CocoaTimer.h"

#include "qt/support/QtTestApplication.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using VtEditor::CocoaTimer;
using VtEditor::Timer;

TEST(CocoaTimerTest, FiresEveryIntervalWithThePointerUntilStopped) {
    VtEditorCocoaTest::qtApplication();
    // The marker is 7 while seenMarker starts at 0, so reading 7 shows that the callback got the
    // very data given to the constructor.
    struct Data : Timer::TimerData {
        int marker = 7;
    };
    int firings = 0;
    int seenMarker = 0;
    CocoaTimer timer(
        1.0 / 30.0,
        [&](Timer* fired) {
            ++firings;
            seenMarker = std::static_pointer_cast<Data>(fired->timerData())->marker;
            EXPECT_EQ(fired->mouseLocation(), VtEditor::Point(QCursor::pos().x(), QCursor::pos().y()));
        },
        std::make_shared<Data>());
    EXPECT_FALSE(timer.isRunning());
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    QElapsedTimer clock;
    clock.start();
    // Three firings at a thirtieth of a second take about 100 ms; the five seconds are a limit for
    // a slow machine.
    while (firings < 3 && clock.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_GE(firings, 3);
    EXPECT_EQ(seenMarker, 7);
    // Compared exactly: the interval comes back as it was given, not rounded to whole
    // milliseconds.
    EXPECT_EQ(timer.interval(), 1.0 / 30.0);

    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.timerData(), nullptr) << "stopping drops the timer data";
    int const stoppedAt = firings;
    // About three intervals long, so a timer still running would have raised the count.
    QTest::qWait(100);
    EXPECT_EQ(firings, stoppedAt);
}

TEST(CocoaTimerTest, ADestroyedTimerNeverFires) {
    VtEditorCocoaTest::qtApplication();
    int firings = 0;
    {
        // The timer is destroyed before the loop is served again, so it has no chance to fire
        // while alive. The 50 ms afterwards cover five of its intervals.
        auto timer = std::make_unique<CocoaTimer>(
            0.01, [&](Timer*) { ++firings; }, nullptr);
        timer->start();
    }
    QTest::qWait(50);
    EXPECT_EQ(firings, 0);
}

TEST(CocoaTimerTest, StoppingATimerThatNeverStartedLeavesItStopped) {
    VtEditorCocoaTest::qtApplication();
    int firings = 0;
    CocoaTimer timer(
        0.01, [&](Timer*) { ++firings; }, nullptr);
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    // Three intervals pass here, enough for a timer wrongly started by the stop to fire.
    QTest::qWait(30);
    EXPECT_EQ(firings, 0);
    timer.start();
    EXPECT_TRUE(timer.isRunning()) << "it still starts afterwards";
}

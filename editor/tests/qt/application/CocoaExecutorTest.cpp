// The platform's executor on Qt's event loop: calls posted for the main thread run there once each,
// in posting order, unless their guard was cleared by then; waiting callers block until their call
// has run; new threads run detached.
#include "editor/qt/application/CocoaExecutor.h"

#include "lumrec/MainThreadExecutor.h"
#include "qt/support/QtTestApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using VtEditor::CocoaExecutor;
using VtEditor::ExecutionGuard;

namespace {

// Serves the event loop until the condition holds or five seconds pass.
template <typename Condition> bool serveUntil(Condition condition) {
    // The result is the condition's value when the loop ends, so a timeout comes back as false.
    // The condition is evaluated on the calling thread, between waits that process its events; a
    // condition may therefore read plain variables that are changed by calls run in this loop.
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QTest::qWait(1);
    return condition();
}

} // namespace

TEST(CocoaExecutorTest, CallsPostedFromAWorkerRunOnceEachInPostingOrderOnTheMainThread) {
    VtEditorCocoaTest::qtApplication();
    CocoaExecutor executor;
    std::vector<int> ran;
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int i = 0; i < 2; ++i)
            executor.executeOnMainThread(
                [&, i] {
                    // These vectors need no lock: the calls push to them while the main thread
                    // serves its loop, and the same thread reads them.
                    ran.push_back(i);
                    onMain.push_back(executor.isOnMainThread());
                },
                nullptr, false);
    });
    // Joining here cannot block for good because the posts do not wait for their calls. It also
    // puts both posts in the queue before the first check.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the main thread serves its loop";
    ASSERT_TRUE(serveUntil([&] { return ran.size() >= 2; }));
    // The wait above ends as soon as two calls have run. These extra 20 ms give a call that ran
    // twice the time to show up as a third entry.
    QTest::qWait(20);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
}

TEST(CocoaExecutorTest, PostsOfSeveralThreadsKeepEachThreadsOrderAndRunOnce) {
    VtEditorCocoaTest::qtApplication();
    CocoaExecutor executor;
    constexpr int threads = 4;
    constexpr int posts = 500;
    // One list per posting thread, sized before any call runs, so that a call appends to its own
    // list and the vector of lists is never resized.
    std::vector<std::vector<int>> ran(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value, since the loop goes on changing it while the
        // workers run.
        workers.emplace_back([&, t] {
            for (int i = 0; i < posts; ++i)
                executor.executeOnMainThread([&, t, i] { ran[t].push_back(i); }, nullptr, false);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // Order is compared within each list, never between threads. The wait accepts lists of 500 or
    // more, and the comparison with 0 to 499 below then fails on a repeated, lost or misplaced
    // call.
    ASSERT_TRUE(serveUntil([&] {
        for (auto const& each : ran) {
            if (each.size() < posts)
                return false;
        }
        return true;
    }));
    std::vector<int> expected(posts);
    for (int i = 0; i < posts; ++i)
        expected[i] = i;
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(ran[t], expected) << "thread " << t;
}

TEST(CocoaExecutorTest, AGuardClearedBeforeTheCallsTurnDropsItAndNoGuardAlwaysRuns) {
    VtEditorCocoaTest::qtApplication();
    CocoaExecutor executor;
    auto guard = std::make_shared<ExecutionGuard>();
    // This guard is never touched, which shows that a fresh guard lets its call through and that
    // clearing one guard does not affect another.
    auto safeGuard = std::make_shared<ExecutionGuard>();
    bool guarded = false;
    bool safe = false;
    bool unguarded = false;
    executor.executeOnMainThread([&] { guarded = true; }, guard, false);
    executor.executeOnMainThread([&] { safe = true; }, safeGuard, false);
    executor.executeOnMainThread([&] { unguarded = true; }, nullptr, false);
    // Read when the call runs, not when it was posted.
    guard->setIsSafe(false);
    // Waiting for the call posted last is enough: calls run in posting order, so the two guarded
    // ones have had their turn by then.
    ASSERT_TRUE(serveUntil([&] { return unguarded; }));
    EXPECT_FALSE(guarded);
    EXPECT_TRUE(safe);
}

TEST(CocoaExecutorTest, WaitingOnTheMainThreadRunsTheCallBeforeReturning) {
    VtEditorCocoaTest::qtApplication();
    CocoaExecutor executor;
    EXPECT_TRUE(executor.isOnMainThread());
    bool ran = false;
    // Nothing serves the loop between this line and the check, so the call has to run inside
    // executeOnMainThread itself. Queueing it and blocking would leave the main thread waiting for
    // itself.
    executor.executeOnMainThread([&] { ran = true; }, nullptr, true);
    EXPECT_TRUE(ran);
    // A cleared guard drops it there too.
    auto guard = std::make_shared<ExecutionGuard>();
    guard->setIsSafe(false);
    bool dropped = true;
    executor.executeOnMainThread([&] { dropped = false; }, guard, true);
    EXPECT_TRUE(dropped);
}

TEST(CocoaExecutorTest, AWaitingWorkerReturnsOnlyAfterItsCallRanOrWasDropped) {
    VtEditorCocoaTest::qtApplication();
    CocoaExecutor executor;
    // These flags are atomic because the worker and the main thread both use them while the worker
    // is still running.
    std::atomic<bool> ran{false};
    std::atomic<bool> sawRun{false};
    std::atomic<bool> returned{false};
    auto cleared = std::make_shared<ExecutionGuard>();
    cleared->setIsSafe(false);
    std::atomic<bool> droppedRan{false};
    std::thread worker([&] {
        EXPECT_FALSE(executor.isOnMainThread());
        executor.executeOnMainThread([&] { ran = true; }, nullptr, true);
        // Taken right after the waiting call returns: had the wait ended early, ran could still be
        // false here and sawRun would keep that.
        sawRun = ran.load();
        // A dropped call must release its waiting caller too. Otherwise returned would stay false
        // and the main thread's wait below would time out.
        executor.executeOnMainThread([&] { droppedRan = true; }, cleared, true);
        returned = true;
    });
    // Sleeping, unlike QTest::qWait, processes no events, so the worker's first call stays queued
    // and the worker stays blocked in it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(ran) << "the call waits for the main thread's loop";
    EXPECT_FALSE(returned);
    ASSERT_TRUE(serveUntil([&] { return returned.load(); }));
    // The join comes after the loop has been served. Joining earlier would block both threads, the
    // worker waiting for its call and the main thread for the worker.
    worker.join();
    EXPECT_TRUE(sawRun);
    EXPECT_FALSE(droppedRan);
}

TEST(CocoaExecutorTest, ANewThreadRunsTheFunctionOffTheMainThread) {
    VtEditorCocoaTest::qtApplication();
    CocoaExecutor executor;
    std::promise<std::pair<bool, std::thread::id>> done;
    executor.executeOnNewThread([&] {
        done.set_value({executor.isOnMainThread(), std::this_thread::get_id()});
    });
    // The future may be taken after the function has already answered, since the promise holds the
    // result until it is fetched.
    auto answer = done.get_future();
    // The new thread is detached and cannot be joined, so the promise is the sign that the
    // function ran, and the wait for it has a limit.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the function did not run on a new thread within 20 s";
    auto const [onMain, thread] = answer.get();
    EXPECT_FALSE(onMain);
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(CocoaExecutorTest, ServesTheRecordingConversionAsItsMainThreadExecutor) {
    VtEditorCocoaTest::qtApplication();
    CocoaExecutor executor;
    LumRec::MainThreadExecutor::install(&executor);
    std::atomic<bool> onMain{false};
    bool ran = false;
    std::thread worker([&] {
        LumRec::MainThreadExecutor* const installed = LumRec::MainThreadExecutor::installed();
        EXPECT_FALSE(installed->isMainThread());
        installed->post([&] {
            ran = true;
            onMain = executor.isMainThread();
        });
    });
    worker.join();
    // An expectation rather than an assertion, so that a timeout still reaches the last line,
    // which takes the executor out.
    EXPECT_TRUE(serveUntil([&] { return ran; }));
    EXPECT_TRUE(onMain);
    // The installed pointer refers to a local executor, so it must be cleared before that executor
    // goes out of scope.
    LumRec::MainThreadExecutor::install(nullptr);
}

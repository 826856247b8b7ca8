/*
 * Checks that an executor runs its functions one at a time, in the order given, on a single
 * background thread. Each test lets the executor be destroyed before it reads the results, because
 * destruction waits for the queued functions and so makes unlocked variables readable.
 */
#include "cueline/Executor.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using Cueline::Executor;
using namespace std::chrono_literals;

namespace {

TEST(ExecutorTest, RunsFunctionsInOrderOnOneBackgroundThread) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        Executor executor;
        for (int i = 0; i < 200; ++i)
            executor.execute([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    }
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], threads[0]);
    }
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(ExecutorTest, DestructionWaitsForEveryQueuedFunction) {
    int done = 0;
    {
        Executor executor;
        for (int i = 0; i < 10; ++i)
            executor.execute([&done] {
                // The pause makes functions pile up, so the destructor meets a queue that still
                // holds work.
                std::this_thread::sleep_for(2ms);
                ++done;
            });
    }
    EXPECT_EQ(done, 10);
}

TEST(ExecutorTest, FunctionsFromManyThreadsNeverOverlap) {
    int counter = 0; // unguarded on purpose: functions run one at a time
    auto executor = std::make_unique<Executor>();
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                executor->execute([&counter] { ++counter; });
        });
    for (auto& c : callers)
        c.join();
    // Destroying the executor first lets all 4 times 250 increments finish before the counter is
    // read.
    executor.reset();
    EXPECT_EQ(counter, 1000);
}

TEST(ExecutorTest, AnEmptyFunctionIsRefusedOnTheCallersThread) {
    bool ran = false;
    {
        Executor executor;
        EXPECT_THROW(executor.execute(std::function<void()>()), std::bad_function_call);
        // Shows that the executor still accepts and runs work after refusing the empty function.
        executor.execute([&ran] { ran = true; });
    }
    EXPECT_TRUE(ran);
}

} // namespace

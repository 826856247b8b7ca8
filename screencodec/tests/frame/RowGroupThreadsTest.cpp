/*
 * Checks a thread pool whose run call hands out numbered pieces and returns once they are done.
 * The calling thread counts as one of the pool's threads, and pieces may run at the same time, so
 * the lambdas share only atomics or data under a mutex.
 */
#include "screencodec/frame/RowGroupThreads.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace VtScreenCodec;

namespace {

pid_t threadId() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

} // namespace

TEST(RowGroupThreadsTest, EveryPieceRunsOnceInEveryFrame) {
    for (int32_t threads : {1, 2, 4}) {
        RowGroupThreads pool(threads);
        EXPECT_EQ(pool.threadCount(), threads);
        for (int frame = 0; frame < 200; ++frame) {
            // Counts cycle from 1 to 6: frame 5 has six pieces, more than even the pool of four.
            const int32_t count = 1 + frame % 6; // also more pieces than threads
            std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
            pool.run(count, [&](int32_t i) {
                if (frame % 7 == 0) // uneven pieces, so workers overlap the caller
                    std::this_thread::sleep_for(std::chrono::microseconds(50 * (i + 1)));
                runs[size_t(i)].fetch_add(1);
            });
            for (int32_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[size_t(i)].load(), 1)
                    << threads << " threads, frame " << frame << ", piece " << i;
        }
    }
}

TEST(RowGroupThreadsTest, WorkersAreKeptFromFrameToFrame) {
    // Thread ids on Linux are handed out afresh for every new thread, so
    // threads started per frame would show up as ever new ids.
    RowGroupThreads pool(4);
    // Taken outside the pool, so pieces that run on the caller can be left out of the set.
    const pid_t caller = threadId();
    std::mutex mutex;
    std::set<pid_t> workers;
    for (int frame = 0; frame < 50; ++frame)
        pool.run(4, [&](int32_t) {
            // The pause keeps one thread from finishing all the pieces before another wakes.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::lock_guard<std::mutex> lock(mutex);
            if (threadId() != caller)
                workers.insert(threadId());
        });
    EXPECT_GE(workers.size(), 1u);
    // Four threads including the caller leave at most three workers, however many frames ran.
    EXPECT_LE(workers.size(), 3u);
}

TEST(RowGroupThreadsTest, AnExceptionReachesTheCallerAfterTheOtherPieces) {
    RowGroupThreads pool(4);
    std::atomic<int> finished{0};
    EXPECT_THROW(pool.run(4,
                          [&](int32_t i) {
                              if (i == 1)
                                  throw std::runtime_error("piece failed");
                              // Piece 1 fails at once while the others still sleep, so an
                              // exception passed on early would leave finished below 3.
                              std::this_thread::sleep_for(std::chrono::milliseconds(2));
                              finished.fetch_add(1);
                          }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 3);
    // The pool is still whole afterwards.
    std::atomic<int> again{0};
    pool.run(4, [&](int32_t) { again.fetch_add(1); });
    EXPECT_EQ(again.load(), 4);
}

// State of a ReadWriteMutex, kept out of the public header. Owned by its ReadWriteMutex. The holds and
// the writing thread share one atomic word, so that a lock nobody waits for is taken and given back
// with one compare-and-swap; a thread that must wait does so under the state mutex, and whoever lets
// go takes that mutex before waking it.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace VtMediaLib {

class ReadWriteMutex::ReadWriteMutexImpl {
public:
    // The holds and the writing thread, read and written together.
    struct alignas(8) Holds {
        // > 0: read holds; 0: free; < 0: write-held, magnitude = the writer's nesting depth.
        std::int32_t count = 0;
        // The writing thread's number (threadNumber()) while count < 0; 0 otherwise.
        std::uint32_t writer = 0;
    };

    void acquireRead();
    void acquireWrite();
    void release();

    // Each thread's own number, 1 and up, given on its first lock.
    static std::uint32_t threadNumber();

    std::atomic<Holds> holds{Holds{}};
    static_assert(std::atomic<Holds>::is_always_lock_free);
    // Threads waiting for the write lock, and for a read: changed only under the state mutex.
    std::atomic<std::int32_t> waitingWriters{0};
    std::atomic<std::int32_t> waitingReaders{0};
    // Counted as each outermost write hold begins, so that a reader coming after it sees the count.
    std::atomic<std::uint64_t> writeHolds{0};
    std::mutex stateMutex;
    std::condition_variable writersCondition;
    std::condition_variable readersCondition;

private:
    bool tryRead(std::uint32_t self);
    bool tryWrite(std::uint32_t self);
};

} // namespace VtMediaLib

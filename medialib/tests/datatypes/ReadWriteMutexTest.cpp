/*
 * Drives ReadWriteMutex from several threads to pin down who is let in and when: reads share the
 * lock, a writer excludes other threads, and the writing thread may nest further holds. The
 * inspector's count is the number of read holds when positive, the nesting depth of the writing
 * thread when negative, and 0 when the lock is free. The threaded tests mostly take a hold, start
 * threads that must block, wait with eventually or settle until they have got there, then release,
 * join and check the count.
 */
#include "medialib/datatypes/ReadWriteMutex.h"

#include "medialib/datatypes/ThreadSafe.h"
#include "support/ReadWriteMutexInspector.h"
#include "support/ThreadTestUtil.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using VtMediaLib::ReadWriteMutex;
using VtMediaLib::ReadWriteMutexInspector;
using VtTest::eventually;
using VtTest::settle;

// Records the order in which threads got the lock.
class Journal {
public:
    // Callers add their entry while they hold the lock under test, so entries from holds that
    // exclude each other stand in the order of those holds. The journal still needs its own mutex,
    // because readers that are inside together may add at the same time.
    void add(std::string const& entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    size_t size() const { return entries().size(); }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

TEST(ReadWriteMutexTest, TwoReadersHoldTheLockAtOnce) {
    ReadWriteMutex mutex;
    std::atomic<int> inside{0};
    std::atomic<bool> bothSeen{false};

    auto reader = [&] {
        ReadWriteMutex::ScopedReadLock lock(mutex);
        ++inside;
        // Stay inside until the other reader is inside too: only possible if reads share the lock.
        bothSeen = eventually([&] { return inside.load() == 2; });
    };
    std::thread a(reader);
    std::thread b(reader);
    a.join();
    b.join();
    EXPECT_TRUE(bothSeen);
    EXPECT_EQ(ReadWriteMutexInspector(mutex).count(), 0);
}

TEST(ReadWriteMutexTest, ReadersAreAdmittedWhileAWriterWaitsAndTheWriterFollowsTheLastReader) {
    ReadWriteMutex mutex;
    ReadWriteMutexInspector inspect(mutex);
    Journal journal;

    // Held through a pointer so that reset() can end this read hold in the middle of the test.
    auto first = std::make_unique<ReadWriteMutex::ScopedReadLock>(mutex);
    std::atomic<bool> secondHolds{false}, releaseSecond{false};
    std::thread second([&] {
        ReadWriteMutex::ScopedReadLock lock(mutex);
        secondHolds = true;
        eventually([&] { return releaseSecond.load(); });
    });
    ASSERT_TRUE(eventually([&] { return secondHolds.load(); }));

    std::atomic<bool> writerHolds{false}, releaseWriter{false};
    std::thread writer([&] {
        ReadWriteMutex::ScopedWriteLock lock(mutex);
        writerHolds = true;
        journal.add("writer");
        eventually([&] { return releaseWriter.load(); });
        journal.add("writer done");
    });
    // The writer must be queued before the third reader starts, or that reader's entry would prove
    // nothing about passing a waiting writer.
    ASSERT_TRUE(eventually([&] { return inspect.waitingWriters() == 1; }));

    // A third reader gets in at once although a writer is queued.
    std::atomic<bool> thirdDone{false};
    std::thread third([&] {
        ReadWriteMutex::ScopedReadLock lock(mutex);
        thirdDone = true;
    });
    ASSERT_TRUE(eventually([&] { return thirdDone.load(); }));
    third.join();
    EXPECT_EQ(inspect.count(), 2);
    EXPECT_FALSE(writerHolds);

    releaseSecond = true;
    second.join();
    // Gives the writer time to enter wrongly while the first read hold is still there.
    settle();
    EXPECT_FALSE(writerHolds) << "the writer must wait for the last reader";
    first.reset();
    ASSERT_TRUE(eventually([&] { return writerHolds.load(); }));
    EXPECT_EQ(inspect.count(), -1);

    // A reader arriving now waits until the writer lets go.
    std::thread late([&] {
        ReadWriteMutex::ScopedReadLock lock(mutex);
        journal.add("late reader");
    });
    // The expected order does not depend on this pause: "writer done" is journalled under the
    // write hold, so the late reader can only come after it.
    settle();
    releaseWriter = true;
    writer.join();
    late.join();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"writer", "writer done", "late reader"}));
    EXPECT_EQ(inspect.count(), 0);
}

TEST(ReadWriteMutexTest, AWaitingWriterGoesBeforeWaitingReadersAndReadersThenEnterTogether) {
    ReadWriteMutex mutex;
    ReadWriteMutexInspector inspect(mutex);
    Journal journal;

    // This hold makes the three readers and the second writer queue up behind it, whichever of
    // them arrives first.
    auto firstWriter = std::make_unique<ReadWriteMutex::ScopedWriteLock>(mutex);

    std::atomic<int> readersInside{0};
    std::atomic<bool> readersMet{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            ReadWriteMutex::ScopedReadLock lock(mutex);
            journal.add("reader");
            ++readersInside;
            // All three must be inside at the same time: they are let in together.
            if (eventually([&] { return readersInside.load() == 3; }))
                readersMet = true;
        });
    }
    std::thread secondWriter([&] {
        ReadWriteMutex::ScopedWriteLock lock(mutex);
        journal.add("writer");
    });
    ASSERT_TRUE(eventually([&] { return inspect.waitingWriters() == 1; }));
    settle(); // let the readers reach their wait

    firstWriter.reset();
    secondWriter.join();
    for (auto& r : readers)
        r.join();

    auto const order = journal.entries();
    // One writer and three readers. The readers' entries are alike, so the first entry is what
    // tells that the writer went ahead of them.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), "writer");
    EXPECT_TRUE(readersMet);
    EXPECT_EQ(inspect.count(), 0);
}

TEST(ReadWriteMutexTest, TheWritingThreadNestsReadAndWriteHolds) {
    ReadWriteMutex mutex;
    ReadWriteMutexInspector inspect(mutex);
    std::atomic<bool> readerIn{false};
    // Declared outside the block because it can be joined only after the outer write hold ends;
    // joining inside would wait for ever.
    std::thread reader;

    {
        ReadWriteMutex::ScopedWriteLock outer(mutex);
        reader = std::thread([&] {
            ReadWriteMutex::ScopedReadLock lock(mutex);
            readerIn = true;
        });
        {
            ReadWriteMutex::ScopedReadLock ownRead(mutex);
            // The outer write counts -1 and the writer's own read takes it to -2, not to a
            // positive reader count.
            EXPECT_EQ(inspect.count(), -2);
        }
        EXPECT_EQ(inspect.count(), -1) << "a nested read must leave the write hold in place";
        {
            ReadWriteMutex::ScopedWriteLock second(mutex);
            {
                ReadWriteMutex::ScopedWriteLock third(mutex);
                EXPECT_EQ(inspect.count(), -3);
            }
            EXPECT_EQ(inspect.count(), -2);
        }
        // If an inner release had freed the lock, the waiting reader would get in during this
        // pause.
        settle();
        EXPECT_FALSE(readerIn) << "the lock stays write-held until the outermost release";
    }
    reader.join();
    EXPECT_TRUE(readerIn);
    EXPECT_EQ(inspect.count(), 0);
}

TEST(ReadWriteMutexTest, AReadHoldOfTheWriterMayBeGivenBackByTheWriteRelease) {
    ReadWriteMutex mutex;
    ReadWriteMutexInspector inspect(mutex);
    mutex.acquireWriteLock();
    mutex.acquireReadLock();
    // A release takes one step back whatever its kind: the count is -1 after the write, -2 after
    // the read, -1 again here although the write is released first, and 0 after the last release.
    mutex.releaseWriteLock();
    EXPECT_EQ(inspect.count(), -1);
    mutex.releaseReadLock();
    EXPECT_EQ(inspect.count(), 0);
}

// Writers keep two values equal except inside the write lock; readers must never see them differ.
TEST(ReadWriteMutexTest, WritersExcludeReaders) {
    ReadWriteMutex mutex;
    long a = 0;
    long b = 0;
    std::atomic<bool> torn{false};
    std::atomic<bool> stop{false};

    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                ReadWriteMutex::ScopedWriteLock lock(mutex);
                ++a;
                // Widens the moment in which a is one ahead of b, so a reader let in too early is
                // more likely to see them differ.
                std::this_thread::yield();
                ++b;
            }
        });
    }
    for (int r = 0; r < 3; ++r) {
        threads.emplace_back([&] {
            while (!stop) {
                ReadWriteMutex::ScopedReadLock lock(mutex);
                if (a != b)
                    torn = true;
            }
        });
    }
    // The writers sit at indexes 0 and 1 and run a fixed number of rounds. The readers loop until
    // stop is set, so it must be set before they are joined.
    threads[0].join();
    threads[1].join();
    stop = true;
    for (size_t i = 2; i < threads.size(); ++i)
        threads[i].join();

    EXPECT_FALSE(torn);
    EXPECT_EQ(a, 4000);
    EXPECT_EQ(b, 4000);
}

// A long read (the autosave's document) asks whether a writer waits, lets go for it and begins again.
TEST(ReadWriteMutexTest, AReaderSeesAWaitingWriterAndLettingGoLetsItIn) {
    ReadWriteMutex mutex;
    ReadWriteMutexInspector inspect(mutex);
    auto reading = std::make_unique<ReadWriteMutex::ScopedReadLock>(mutex);
    EXPECT_FALSE(mutex.writerWaiting());
    std::atomic<bool> wrote{false};
    std::thread writer([&] {
        ReadWriteMutex::ScopedWriteLock lock(mutex);
        wrote = true;
    });
    ASSERT_TRUE(eventually([&] { return mutex.writerWaiting(); }));
    EXPECT_FALSE(wrote);
    reading.reset();
    writer.join();
    EXPECT_TRUE(wrote);
    EXPECT_FALSE(mutex.writerWaiting());
    EXPECT_EQ(inspect.count(), 0);
}

// Readers, nested readers and writers at once, with read holds taken by one thread and given back by
// another (as iterators' shared holds are): nobody is left waiting and every hold is given back.
TEST(ReadWriteMutexTest, MixedHoldsAcrossThreadsEndWithTheLockFree) {
    ReadWriteMutex mutex;
    ReadWriteMutexInspector inspect(mutex);
    long shared = 0;
    std::atomic<bool> torn{false};
    std::mutex handOverMutex;
    std::vector<std::unique_ptr<ReadWriteMutex::ScopedReadLock>> handedOver;
    std::atomic<bool> workersDone{false};

    // Gives back the holds the workers hand over, as soon as it finds them.
    std::thread releaser([&] {
        for (;;) {
            // Read before the list is cleared: if the flag is already set, no worker can add any
            // more and this pass empties the list for good. Read afterwards, it could miss holds
            // added between the clearing and the check.
            bool const last = workersDone.load();
            {
                std::lock_guard const lock(handOverMutex);
                handedOver.clear();
            }
            if (last)
                return;
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        // t is captured by value because the loop changes it while the thread runs.
        workers.emplace_back([&, t] {
            for (int i = 0; i < 1500; ++i) {
                // Every third round writes, shifted by t: thread 0 at i = 0, 3, 6 and thread 1 at
                // i = 2, 5, 8. Over 1500 rounds that makes 500 writes per thread, the figure used
                // in the final check.
                if ((i + t) % 3 == 0) {
                    // This waits for read holds still in the hand-over list, even those this
                    // thread took, so the releaser has to run alongside the workers.
                    ReadWriteMutex::ScopedWriteLock lock(mutex);
                    long const before = shared;
                    {
                        ReadWriteMutex::ScopedReadLock own(mutex);
                        ReadWriteMutex::ScopedWriteLock again(mutex);
                        ++shared;
                    }
                    if (shared != before + 1)
                        torn = true;
                    continue;
                }
                auto hold = std::make_unique<ReadWriteMutex::ScopedReadLock>(mutex);
                long const seen = shared;
                {
                    // This read must get in even if a writer is queued; otherwise it would wait
                    // for the writer while the writer waits for the hold above.
                    ReadWriteMutex::ScopedReadLock nested(mutex);
                    if (shared != seen)
                        torn = true;
                }
                // On even rounds the hold goes to the releaser; on odd ones it ends with the
                // round, on the thread that took it.
                if (i % 2 == 0) {
                    std::lock_guard const lock(handOverMutex);
                    handedOver.push_back(std::move(hold));
                }
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    workersDone = true;
    releaser.join();
    EXPECT_FALSE(torn);
    EXPECT_EQ(shared, 6 * 500);
    EXPECT_EQ(inspect.count(), 0);
    EXPECT_FALSE(mutex.writerWaiting());
}

class Owner : public VtMediaLib::ThreadSafe {
public:
    ReadWriteMutex& mutex() const override { return m_mutex; }
    int member = 5;

private:
    // Mutable because mutex() is const yet returns a reference that callers lock through.
    mutable ReadWriteMutex m_mutex;
};

TEST(ReadWriteMutexTest, SafeAccessorWaitsForTheWriterAndReturnsTheMember) {
    Owner owner;
    std::atomic<int*> seen{nullptr};
    std::thread accessor;
    {
        ReadWriteMutex::ScopedWriteLock lock(owner.mutex());
        accessor = std::thread([&] { seen = &owner.safeAccessor(owner.member); });
        settle();
        EXPECT_EQ(seen.load(), nullptr);
        // The writing thread itself is not held back.
        EXPECT_EQ(&owner.safeAccessor(owner.member), &owner.member);
    }
    accessor.join();
    // Comparing addresses shows that safeAccessor returns the member itself and not a copy.
    EXPECT_EQ(seen.load(), &owner.member);
}

// Each outermost write hold counts once, as it begins; reads and holds nested in a write count
// nothing, and a reader holding the lock sees the count stay while a writer waits for it.
TEST(ReadWriteMutexTest, WriteHoldsCountEachOutermostWriteOnceAsItBegins) {
    ReadWriteMutex mutex;
    EXPECT_EQ(mutex.writeHolds(), 0u);
    { ReadWriteMutex::ScopedReadLock read(mutex); }
    EXPECT_EQ(mutex.writeHolds(), 0u) << "a read writes nothing";
    EXPECT_FALSE(mutex.writeHeld());
    {
        ReadWriteMutex::ScopedWriteLock write(mutex);
        EXPECT_EQ(mutex.writeHolds(), 1u) << "counted before anything is written";
        EXPECT_TRUE(mutex.writeHeld());
        // Locals are destroyed in reverse order, so the own read and this nested write end before
        // the outer write, whose release frees the lock.
        ReadWriteMutex::ScopedWriteLock nested(mutex);
        ReadWriteMutex::ScopedReadLock ownRead(mutex);
        EXPECT_TRUE(mutex.writeHeld()) << "held the whole time the changes are made";
    }
    EXPECT_EQ(mutex.writeHolds(), 1u) << "nested holds belong to the outer one";
    EXPECT_FALSE(mutex.writeHeld());

    std::atomic<bool> writerIn{false};
    std::thread writer;
    {
        ReadWriteMutex::ScopedReadLock read(mutex);
        writer = std::thread([&] {
            ReadWriteMutex::ScopedWriteLock write(mutex);
            writerIn = true;
        });
        // Without this wait the next check could run before the writer has asked for the lock.
        eventually([&] { return mutex.writerWaiting(); });
        EXPECT_EQ(mutex.writeHolds(), 1u) << "a waiting writer has written nothing";
    }
    writer.join();
    EXPECT_TRUE(writerIn);
    // One for the write hold above and one for the thread's; the reads and nested holds added
    // nothing.
    EXPECT_EQ(mutex.writeHolds(), 2u);
}

} // namespace

// The project's reader/writer lock: any number of readers, or one writer whose thread may lock again
// (for reading or writing) as often as it likes. Owned by the project (or another ThreadSafe owner);
// any thread may lock it, always through ScopedReadLock / ScopedWriteLock.
#pragma once

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class ReadWriteMutex {
public:
    class ReadWriteMutexImpl;

    // Holds a read lock for its lifetime. Iterators share one through a shared pointer so that the
    // model stays read-locked until their last copy is gone.
    class ScopedReadLock {
    public:
        explicit ScopedReadLock(ReadWriteMutex& mutex);
        ~ScopedReadLock();
        ScopedReadLock(ScopedReadLock const&) = delete;
        ScopedReadLock& operator=(ScopedReadLock const&) = delete;

    private:
        ReadWriteMutex& m_mutex;
    };

    // Holds the write lock for its lifetime; commands run inside one.
    class ScopedWriteLock {
    public:
        explicit ScopedWriteLock(ReadWriteMutex& mutex);
        ~ScopedWriteLock();
        ScopedWriteLock(ScopedWriteLock const&) = delete;
        ScopedWriteLock& operator=(ScopedWriteLock const&) = delete;

    private:
        ReadWriteMutex& m_mutex;
    };

    // Throws std::system_error when the platform cannot make a mutex or condition variable.
    ReadWriteMutex();
    // The lock must be free by now.
    ~ReadWriteMutex();
    ReadWriteMutex(ReadWriteMutex const&) = delete;
    ReadWriteMutex& operator=(ReadWriteMutex const&) = delete;

    // Block until granted; no try-lock, no timeout. There is no upgrade: a thread holding a read
    // lock must let it go before it asks for the write lock. Reads and writes are released the same
    // way, so a read hold taken by the writing thread may be given back by either release.
    void acquireReadLock();
    void releaseReadLock();
    void acquireWriteLock();
    void releaseWriteLock();
    // Whether a thread waits for the write lock: a long read may let go for it and begin again.
    bool writerWaiting() const;
    // How often the write lock has been taken (nested holds count once). A reader that finds the
    // same number at two of its holds knows that nothing was written between them, so what it
    // worked out from the model the first time still holds.
    std::uint64_t writeHolds() const;
    // Whether some thread holds the write lock now: what a reader works out meanwhile may still
    // change under the same count.
    bool writeHeld() const;

private:
    friend class ReadWriteMutexInspector; // tests look at the lock's state

    std::unique_ptr<ReadWriteMutexImpl> m_impl;
};

} // namespace VtMediaLib

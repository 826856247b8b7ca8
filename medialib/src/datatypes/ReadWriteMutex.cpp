#include "medialib/datatypes/ReadWriteMutex.h"

#include "medialib/datatypes/detail/ReadWriteMutexImpl.h"

namespace VtMediaLib {

namespace {

// The library is loaded with the program, never opened later: its thread's number sits in the
// thread's static block and is reached without a call.
thread_local std::uint32_t tThreadNumber __attribute__((tls_model("initial-exec"))) = 0;

} // namespace

std::uint32_t ReadWriteMutex::ReadWriteMutexImpl::threadNumber() {
    static std::atomic<std::uint32_t> next{1};
    if (tThreadNumber == 0)
        tThreadNumber = next.fetch_add(1);
    return tThreadNumber;
}

bool ReadWriteMutex::ReadWriteMutexImpl::tryRead(std::uint32_t self) {
    Holds seen = holds.load();
    for (;;) {
        Holds next = seen;
        if (seen.count < 0) {
            // The writer reading its own changes nests one level deeper; anyone else waits.
            if (seen.writer != self)
                return false;
            --next.count;
        } else if (seen.count > 0 || waitingWriters.load() == 0) {
            // Waiting writers hold back new readers only when nobody holds the lock; while readers are
            // in, more readers are admitted, so a reader may lock again even with writers queued.
            ++next.count;
        } else {
            return false;
        }
        if (holds.compare_exchange_weak(seen, next))
            return true;
    }
}

bool ReadWriteMutex::ReadWriteMutexImpl::tryWrite(std::uint32_t self) {
    Holds seen = holds.load();
    for (;;) {
        Holds next{-1, self};
        if (seen.count < 0 && seen.writer == self)
            next.count = seen.count - 1;
        else if (seen.count != 0)
            return false;
        if (holds.compare_exchange_weak(seen, next))
            return true;
    }
}

void ReadWriteMutex::ReadWriteMutexImpl::acquireRead() {
    std::uint32_t const self = threadNumber();
    if (tryRead(self))
        return;
    std::unique_lock lock(stateMutex);
    // Counted before the next look at the holds: a release that comes after that look sees the count
    // and wakes this thread.
    ++waitingReaders;
    readersCondition.wait(lock, [&] { return tryRead(self); });
    --waitingReaders;
}

void ReadWriteMutex::ReadWriteMutexImpl::acquireWrite() {
    std::uint32_t const self = threadNumber();
    if (!tryWrite(self)) {
        std::unique_lock lock(stateMutex);
        ++waitingWriters;
        writersCondition.wait(lock, [&] { return tryWrite(self); });
        --waitingWriters;
    }
    // Only this thread changes the holds now: one hold means the outermost one.
    if (holds.load().count == -1)
        ++writeHolds;
}

void ReadWriteMutex::ReadWriteMutexImpl::release() {
    Holds seen = holds.load();
    Holds next;
    bool writing = false;
    do {
        writing = seen.count < 0;
        next.count = writing ? seen.count + 1 : seen.count - 1;
        next.writer = next.count < 0 ? seen.writer : 0;
    } while (!holds.compare_exchange_weak(seen, next));
    if (writing && next.count < 0)
        return; // an outer write hold remains

    bool const wakeWriter = next.count == 0 && waitingWriters.load() > 0;
    // Readers wait only while a writer holds the lock or waits for an empty one: a reader that leaves
    // lets no reader in, and every read of the model ends here.
    bool const wakeReaders = !wakeWriter && writing && waitingReaders.load() > 0;
    if (!wakeWriter && !wakeReaders)
        return;
    // A waiter counts itself and looks at the holds under the state mutex: taking it here means the
    // waiter is either already waiting or will see this release when it looks.
    { std::lock_guard const lock(stateMutex); }
    // Notify outside the state mutex so the woken thread does not immediately block on it.
    if (wakeWriter)
        writersCondition.notify_one();
    else
        readersCondition.notify_all();
}

ReadWriteMutex::ReadWriteMutex() : m_impl(std::make_unique<ReadWriteMutexImpl>()) {}

ReadWriteMutex::~ReadWriteMutex() = default;

void ReadWriteMutex::acquireReadLock() {
    m_impl->acquireRead();
}
void ReadWriteMutex::releaseReadLock() {
    m_impl->release();
}
void ReadWriteMutex::acquireWriteLock() {
    m_impl->acquireWrite();
}
void ReadWriteMutex::releaseWriteLock() {
    m_impl->release();
}
bool ReadWriteMutex::writerWaiting() const {
    return m_impl->waitingWriters.load() > 0;
}
std::uint64_t ReadWriteMutex::writeHolds() const {
    return m_impl->writeHolds.load();
}
bool ReadWriteMutex::writeHeld() const {
    return m_impl->holds.load().count < 0;
}

ReadWriteMutex::ScopedReadLock::ScopedReadLock(ReadWriteMutex& mutex) : m_mutex(mutex) {
    m_mutex.acquireReadLock();
}

ReadWriteMutex::ScopedReadLock::~ScopedReadLock() {
    m_mutex.releaseReadLock();
}

ReadWriteMutex::ScopedWriteLock::ScopedWriteLock(ReadWriteMutex& mutex) : m_mutex(mutex) {
    m_mutex.acquireWriteLock();
}

ReadWriteMutex::ScopedWriteLock::~ScopedWriteLock() {
    m_mutex.releaseWriteLock();
}

} // namespace VtMediaLib

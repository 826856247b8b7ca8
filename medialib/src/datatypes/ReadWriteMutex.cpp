#include "medialib/datatypes/ReadWriteMutex.h"

#include "medialib/datatypes/detail/ReadWriteMutexImpl.h"

namespace VtMediaLib {

void ReadWriteMutex::ReadWriteMutexImpl::acquireRead() {
    std::unique_lock lock(stateMutex);
    if (count < 0 && owner == std::this_thread::get_id()) {
        // The writer reading its own changes nests one level deeper.
        --count;
        return;
    }
    // Waiting writers hold back new readers only when nobody holds the lock; while readers are in,
    // more readers are admitted, so a reader may lock again even with writers queued.
    readersCondition.wait(lock, [this] { return !(count < 0 || (count == 0 && waitingWriters > 0)); });
    ++count;
}

void ReadWriteMutex::ReadWriteMutexImpl::acquireWrite() {
    std::unique_lock lock(stateMutex);
    auto const self = std::this_thread::get_id();
    if (count < 0 && owner == self) {
        --count;
        return;
    }
    while (count != 0) {
        ++waitingWriters;
        writersCondition.wait(lock);
        --waitingWriters;
    }
    count = -1;
    owner = self;
}

void ReadWriteMutex::ReadWriteMutexImpl::release() {
    bool wakeWriter = false;
    bool wakeReaders = false;
    {
        std::lock_guard lock(stateMutex);
        bool const writing = count < 0;
        if (writing) {
            ++count;
            if (count < 0)
                return; // an outer write hold remains
        } else {
            --count;
        }
        wakeWriter = waitingWriters > 0 && count == 0;
        // Readers wait only while a writer holds the lock or waits for an empty one: a reader that
        // leaves lets no reader in, and every read of the model ends here.
        wakeReaders = writing && waitingWriters == 0;
    }
    // Notify outside the state mutex so the woken thread does not immediately block on it.
    if (wakeWriter)
        writersCondition.notify_one();
    else if (wakeReaders)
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
    std::lock_guard lock(m_impl->stateMutex);
    return m_impl->waitingWriters > 0;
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

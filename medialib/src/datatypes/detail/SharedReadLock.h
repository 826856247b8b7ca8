// Takes a read hold on a ThreadSafe owner's lock that copies of an iterator or vector can share.
// Used by ConstIterator, IndexingIterator and MTVector on whatever thread constructs them.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"

#include <memory>

namespace VtMediaLib::detail {

// Blocks until the read lock is granted. The owner must still exist: a vanished owner means there is
// no model left to read, reported as DanglingWeakPtrException.
inline std::shared_ptr<ReadWriteMutex::ScopedReadLock>
sharedReadLock(std::weak_ptr<const ThreadSafe> const& owner) {
    const std::shared_ptr<const ThreadSafe> lockedOwner = owner.lock();
    if (!lockedOwner)
        throw DanglingWeakPtrException<const ThreadSafe>(owner);
    return std::make_shared<ReadWriteMutex::ScopedReadLock>(lockedOwner->mutex());
}

} // namespace VtMediaLib::detail

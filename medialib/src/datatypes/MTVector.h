// A vector filled under the project's read lock and handed out together with that hold, so its
// elements stay valid and unchanged until it (and every copy) is gone. Made by model accessors
// (parameterVector(), allMedias()) for readers on any thread.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/detail/SharedReadLock.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

template <typename T> class MTVector : public std::vector<T> {
public:
    // Starts empty, holding a read lock on the owner; blocks until it is granted. Throws
    // DanglingWeakPtrException when the owner no longer exists.
    explicit MTVector(std::weak_ptr<const ThreadSafe> const& owner)
        : m_readLock(detail::sharedReadLock(owner)) {}

private:
    // Members are destroyed before the base: the hold is released first, then the elements.
    std::shared_ptr<ReadWriteMutex::ScopedReadLock> m_readLock;
};

} // namespace VtMediaLib

// Iterator by position over an owner's ordered list (the effects of a clip or track) that fetches
// each element through an accessor. The constant form keeps the project read-locked like
// ConstIterator; the other form holds no lock. Made by the owner; copies may move between threads.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/datatypes/detail/SharedReadLock.h"

#include <functional>
#include <memory>

namespace VtMediaLib {

template <typename O, typename E> class IndexingIterator : public virtual VtObject {
public:
    using Accessor = std::function<E(O*, int)>;

    // The form that takes no lock (for an owner the caller is changing).
    IndexingIterator(O* owner, int index, Accessor accessor)
        : m_owner(owner), m_index(index), m_accessor(std::move(accessor)) {}

    // The constant form: blocks until the read lock of lockOwner is granted; throws
    // DanglingWeakPtrException when lockOwner no longer exists.
    IndexingIterator(std::weak_ptr<const ThreadSafe> const& lockOwner, O* owner, int index, Accessor accessor)
        : m_owner(owner), m_index(index), m_readLock(detail::sharedReadLock(lockOwner)),
          m_accessor(std::move(accessor)) {}

    IndexingIterator(IndexingIterator const&) = default;
    IndexingIterator& operator=(IndexingIterator const&) = default;

    // The element at this position; the accessor reports an index out of range.
    E operator*() const { return m_accessor(m_owner, m_index); }
    int index() const { return m_index; }

    IndexingIterator& operator++() {
        ++m_index;
        return *this;
    }
    IndexingIterator operator++(int) {
        IndexingIterator before(*this);
        ++m_index;
        return before;
    }
    IndexingIterator& operator--() {
        --m_index;
        return *this;
    }
    IndexingIterator operator--(int) {
        IndexingIterator before(*this);
        --m_index;
        return before;
    }

    // Same owner and same position.
    bool operator==(IndexingIterator const& other) const {
        return m_owner == other.m_owner && m_index == other.m_index;
    }
    bool operator!=(IndexingIterator const& other) const { return !(*this == other); }

private:
    O* m_owner;
    int m_index;
    std::shared_ptr<ReadWriteMutex::ScopedReadLock> m_readLock;
    Accessor m_accessor;
};

} // namespace VtMediaLib

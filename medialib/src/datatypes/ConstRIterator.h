// Read-only reverse iterator over a model object's container that keeps the project read-locked,
// as ConstIterator does for forward walks: copies share one read hold, which ends when the last of
// them is gone. Made by model accessors (a track's clips from the last one back) for readers on any
// thread; a thread holding one must not ask for the project's write lock.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/datatypes/detail/SharedReadLock.h"

#include <iterator>
#include <memory>

namespace VtMediaLib {

template <typename Container> class ConstRIterator : public VtObject {
public:
    using Position = std::reverse_iterator<typename Container::const_iterator>;
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = typename Container::value_type;
    using difference_type = typename Container::difference_type;
    using pointer = typename Container::const_pointer;
    using reference = typename Container::const_reference;

    // Blocks until the owner's read lock is granted; throws DanglingWeakPtrException when the
    // owner no longer exists.
    ConstRIterator(Position position, std::weak_ptr<const ThreadSafe> const& owner)
        : m_position(position), m_readLock(detail::sharedReadLock(owner)) {}

    // Copies share the read hold; no second hold is taken.
    ConstRIterator(ConstRIterator const&) = default;
    ConstRIterator& operator=(ConstRIterator const&) = default;

    // The element before the stored base position, as std::reverse_iterator gives it.
    reference operator*() const { return *m_position; }
    pointer operator->() const { return &*m_position; }

    // Advancing walks towards the container's front.
    ConstRIterator& operator++() {
        ++m_position;
        return *this;
    }
    ConstRIterator operator++(int) {
        ConstRIterator before(*this);
        ++m_position;
        return before;
    }

    // Positions only: iterators from different holds over the same container compare equal.
    bool operator==(ConstRIterator const& other) const { return m_position == other.m_position; }
    bool operator!=(ConstRIterator const& other) const { return m_position != other.m_position; }

private:
    Position m_position;
    std::shared_ptr<ReadWriteMutex::ScopedReadLock> m_readLock;
};

} // namespace VtMediaLib

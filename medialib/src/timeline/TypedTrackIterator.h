// A concrete mixer's read-only iterator over its tracks seen as the one track kind that mixer
// holds. It wraps the mixer's own const track iterator, so it holds the project's read lock for as
// long as it or a copy of it lives. Made by the mixers for readers on any thread; a thread holding
// one must not ask for the project's write lock.
#pragma once

#include "medialib/datatypes/ConstIterator.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace VtMediaLib {

class Track;

template <class T> class TypedTrackIterator {
public:
    using Position = ConstIterator<std::vector<std::shared_ptr<Track>>>;
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = std::shared_ptr<T const>;
    using difference_type = std::ptrdiff_t;
    using pointer = value_type const*;
    using reference = value_type;

    explicit TypedTrackIterator(Position position) : m_position(std::move(position)) {}

    // The mixer's addTrack admits tracks of kind T only, so every entry is one.
    value_type operator*() const { return std::static_pointer_cast<T const>(*m_position); }
    pointer operator->() const {
        m_current = **this;
        return &m_current;
    }

    TypedTrackIterator& operator++() {
        ++m_position;
        return *this;
    }
    TypedTrackIterator operator++(int) {
        TypedTrackIterator before(*this);
        ++m_position;
        return before;
    }
    TypedTrackIterator& operator--() {
        m_position--;
        return *this;
    }
    TypedTrackIterator operator--(int) {
        TypedTrackIterator before(*this);
        m_position--;
        return before;
    }

    bool operator==(TypedTrackIterator const& other) const { return m_position == other.m_position; }
    bool operator!=(TypedTrackIterator const& other) const { return m_position != other.m_position; }

private:
    Position m_position;
    mutable value_type m_current;
};

} // namespace VtMediaLib

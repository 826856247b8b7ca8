// Smart pointer over objects deriving from RefCounter: each non-null refcount_ptr holds one count on
// its object. A refcount_ptr object is used by one thread at a time; the counted object may be
// shared across threads.
#pragma once

#include "medialib/datatypes/RefCounter.h"

#include <type_traits>

namespace VtMediaLib {

template <typename T> class refcount_ptr {
public:
    refcount_ptr() = default;

    refcount_ptr(T* object) : m_object(object) { retainHeld(); }

    refcount_ptr(refcount_ptr const& other) : m_object(other.m_object) { retainHeld(); }

    // refcount_ptr<Node const> from refcount_ptr<Node>, and the like.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    refcount_ptr(refcount_ptr<U> const& other) : m_object(other.get()) {
        retainHeld();
    }

    ~refcount_ptr() {
        if (m_object)
            m_object->release();
    }

    refcount_ptr& operator=(refcount_ptr const& other) {
        if (&other == this)
            return *this;
        // Take the new object before letting go of the old one: the source may live inside the
        // object held now (node = node->next), and releasing first could destroy it under us.
        T* previous = m_object;
        m_object = other.m_object;
        retainHeld();
        if (previous)
            previous->release();
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    void retainHeld() {
        if (m_object)
            m_object->retain();
    }

    T* m_object = nullptr;
};

} // namespace VtMediaLib

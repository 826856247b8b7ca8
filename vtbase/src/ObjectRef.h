// An owning hold on an Object: retains or adopts one hold when made, releases it when destroyed or
// replaced, so that no path leaks the object or releases it twice. Copies take holds of their own;
// moves pass the hold on. A holder is used by one thread at a time; the object's count is atomic, so
// holders on different threads may share one object.
#pragma once

#include "vtbase/Object.h"

#include <cstddef>
#include <utility>

namespace VtBase {

template <typename T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}

    // Takes a hold of its own on the object (retains it).
    static ObjectRef retain(T* object) {
        if (object)
            object->retain();
        return adopt(object);
    }
    // Takes over a hold the caller already has: its retain, or the creator's implicit one of an object
    // never retained.
    static ObjectRef adopt(T* object) {
        ObjectRef ref;
        ref.m_object = object;
        return ref;
    }

    ObjectRef(ObjectRef const& other) : m_object(other.m_object) {
        if (m_object)
            m_object->retain();
    }
    ObjectRef(ObjectRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // A hold on a derived object converts to one on its base.
    template <typename U> ObjectRef(ObjectRef<U>&& other) noexcept : m_object(other.detach()) {}
    // The new hold is taken before the old one goes, so assigning an object to its own holder is safe.
    ObjectRef& operator=(ObjectRef other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ObjectRef() {
        if (m_object)
            m_object->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void reset() { ObjectRef().swap(*this); }
    void swap(ObjectRef& other) noexcept { std::swap(m_object, other.m_object); }
    // Gives the hold up to the caller, who then owes the object one release.
    T* detach() { return std::exchange(m_object, nullptr); }

private:
    T* m_object = nullptr;
};

template <typename T, typename U> bool operator==(ObjectRef<T> const& a, ObjectRef<U> const& b) {
    return a.get() == b.get();
}

} // namespace VtBase

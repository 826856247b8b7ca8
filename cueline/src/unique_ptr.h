// The owning pointer that carries a message payload from the code that makes it to the handler that
// finally takes it. Copying hands the object over (the source is left empty), so it can travel through
// standard containers and by-value arguments. One owner at a time; not shared between threads.
#pragma once

#include <memory>

namespace Cueline {

template <class T> class unique_ptr {
public:
    unique_ptr() noexcept = default;
    explicit unique_ptr(T* object) noexcept : m_object(object) {}

    // Copies move: whoever copies the pointer becomes the owner. The source is const only so that
    // standard containers can copy these pointers the way they copy any value.
    unique_ptr(unique_ptr const& other) noexcept : m_object(other.release()) {}
    unique_ptr& operator=(unique_ptr const& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    ~unique_ptr() { std::default_delete<T>()(m_object); }

    T* get() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    // Gives the object up without deleting it; the caller owns it afterwards.
    T* release() const noexcept {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    void reset(T* object = nullptr) noexcept {
        T* old = m_object;
        m_object = object;
        std::default_delete<T>()(old);
    }

private:
    mutable T* m_object = nullptr;
};

} // namespace Cueline

// One field of a record that any thread may read while another writes it: a reader always gets a
// whole value. Copying a property copies the value it holds at that moment.
#pragma once

#include <mutex>
#include <utility>

namespace Zonecommon {

template <typename T> class AtomicProperty {
public:
    AtomicProperty() = default;
    explicit AtomicProperty(T value) : m_value(std::move(value)) {}
    AtomicProperty(AtomicProperty const& other) : m_value(other.get()) {}
    AtomicProperty& operator=(AtomicProperty const& other) {
        if (this != &other)
            set(other.get());
        return *this;
    }

    T get() const {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    void set(T value) {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

} // namespace Zonecommon

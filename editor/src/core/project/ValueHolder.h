// A value that tells its observers when it changes: each registered observer hears (old value, new
// value), in registration order, before the holder keeps the new value. The holder does not own its
// observers; whoever registers one removes it before destroying it. Main thread only.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace VtEditor {

template <class T> class ValueChangeObserver {
public:
    virtual ~ValueChangeObserver() = default;
    virtual void valueChangeUpdate(T const& oldValue, T const& newValue) = 0;
};

template <class T> class ValueHolder {
public:
    ValueHolder() = default;
    explicit ValueHolder(T value) : m_value(std::move(value)) {}
    ValueHolder(ValueHolder const&) = delete;
    ValueHolder& operator=(ValueHolder const&) = delete;

    T const& value() const { return m_value; }

    void setValue(T value) {
        // A copy: an observer may add or remove observers while it is told.
        std::vector<ValueChangeObserver<T>*> const observers = m_observers;
        for (ValueChangeObserver<T>* observer : observers)
            observer->valueChangeUpdate(m_value, value);
        m_value = std::move(value);
    }

    void addObserver(ValueChangeObserver<T>* observer) { m_observers.push_back(observer); }
    void removeObserver(ValueChangeObserver<T>* observer) {
        m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
    }

private:
    T m_value{};
    std::vector<ValueChangeObserver<T>*> m_observers;
};

} // namespace VtEditor

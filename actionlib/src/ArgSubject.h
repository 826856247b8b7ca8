// A subject that hands each observer the value it was notified with. Deliveries follow the model's
// notification delay: at once when no delay is open, otherwise in order when the last delay ends.
// A pending delivery keeps its value (and what a shared pointer in it holds) alive until it runs.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Subject.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace VtMediaLib {

template <class T> class ArgObserver {
public:
    virtual ~ArgObserver() = default;
    virtual void observerUpdate(T const& value) = 0;
};

template <class T> class ArgObservable {
public:
    virtual ~ArgObservable() = default;
    virtual void attach(ArgObserver<T>* observer) const = 0;
    virtual void detach(ArgObserver<T>* observer) const = 0;
    virtual void notify(T const& value) const = 0;
};

template <class T> class ArgSubject : public ArgObservable<T> {
public:
    ArgSubject() : m_relay(std::make_unique<Relay>(this)) { m_inner.attach(m_relay.get()); }
    ~ArgSubject() override { m_inner.detach(m_relay.get()); }
    ArgSubject(ArgSubject const&) = delete;
    ArgSubject& operator=(ArgSubject const&) = delete;

    void attach(ArgObserver<T>* observer) const override { m_observers.push_back(observer); }
    void detach(ArgObserver<T>* observer) const override {
        m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
    }
    void notify(T const& value) const override {
        m_pending.push_back([this, value] { flush(value); });
        m_inner.notify();
    }

    void relayCallback() const {
        try {
            // Deliveries appended while these run are run too.
            for (std::size_t i = 0; i < m_pending.size(); ++i) {
                const std::function<void()> delivery = m_pending[i];
                delivery();
            }
        } catch (...) {
            m_pending.clear();
            throw;
        }
        m_pending.clear();
    }

private:
    class Relay : public Observer {
    public:
        explicit Relay(ArgSubject const* subject) : m_subject(subject) {}
        void observerUpdate() override { m_subject->relayCallback(); }

    private:
        ArgSubject const* m_subject;
    };

    // Every observer attached at this moment, in attach order.
    void flush(T const& value) const {
        const std::vector<ArgObserver<T>*> observers = m_observers;
        for (ArgObserver<T>* observer : observers)
            observer->observerUpdate(value);
    }

    mutable std::vector<ArgObserver<T>*> m_observers;
    mutable std::vector<std::function<void()>> m_pending;
    Subject m_inner;
    std::unique_ptr<Relay> m_relay;
};

} // namespace VtMediaLib

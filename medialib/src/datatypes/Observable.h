// Something whose changes others can follow: attach an Observer and it is told (without details)
// whenever the object changes. Model classes implement it by forwarding to a Subject member or by
// deriving from Subject. Called by the thread that changes the model (under the project's write lock).
#pragma once

namespace VtMediaLib {

class Observer;

class Observable {
public:
    virtual ~Observable() = default;

    // Ordinary observers: held back while a NotifyDelay scope is open, then told once.
    virtual void attach(Observer* observer) const = 0;
    // Told at every notification, even inside a NotifyDelay scope.
    virtual void attachWithoutNotifyDelay(Observer* observer) const = 0;
    virtual void detach(Observer* observer) const = 0;
    virtual void notify() const = 0;
};

} // namespace VtMediaLib

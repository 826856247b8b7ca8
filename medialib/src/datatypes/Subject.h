// The standard Observable: keeps the delayed and the immediate observers of one model object and
// tells them when the object notifies, holding the delayed ones back while a NotifyDelay scope is
// open. Owned by (or a base of) the model object; used by one thread at a time, the editing thread.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/UpdateCollector.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class ObserverList;

class Subject : public Observable {
public:
    // Drops the subject's notifications while it (or any copy of it) lives.
    class NotifyDisabler {
    public:
        explicit NotifyDisabler(Subject const* subject);
        // Every copy holds its own count, so the subject notifies again only when all are gone.
        NotifyDisabler(NotifyDisabler const& other);
        ~NotifyDisabler();
        // Each disabler stays with the subject it was made for.
        NotifyDisabler& operator=(NotifyDisabler const&) { return *this; }

    private:
        Subject const* m_subject;
    };

    Subject();
    // Observers and disablers belong to the original: a copy starts with none.
    Subject(Subject const&);
    Subject& operator=(Subject const&) { return *this; }
    ~Subject() override;

    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    // One notification: immediate observers first (when tellImmediate), then the delayed ones, or,
    // inside a NotifyDelay scope, registration for delivery when the scope ends. Nothing happens
    // while the subject is disabled.
    void notifyHelper(bool tellImmediate) const;

    bool isNotifying() const { return m_disableCount == 0; }
    NotifyDisabler disableNotifies() const { return NotifyDisabler(this); }

    // For classes that hold a Subject as a member and call this from their own notify() with their
    // own address: while the UpdateCollector is collecting, the owner (through its
    // enable_shared_from_this base) is collected instead of notified, and told once when the
    // collection stops.
    template <typename T> void restrictedNotify(T owner) const {
        if (!isNotifying())
            return;
        UpdateCollector& collector = UpdateCollector::instance();
        if (collector.isCollecting()) {
            Observable const* observable = owner;
            collector.addObservable(std::shared_ptr<const Observable>(owner->shared_from_this(), observable));
            return;
        }
        notify();
    }

private:
    // Made when the first observer of their kind attaches: most model objects never get one, and a
    // project holds many thousands of them.
    mutable std::unique_ptr<ObserverList> m_delayedObservers;
    mutable std::unique_ptr<ObserverList> m_immediateObservers;
    mutable std::int32_t m_disableCount = 0;
};

} // namespace VtMediaLib

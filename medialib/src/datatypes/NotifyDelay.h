// Scope that holds back the delayed observers of every subject that notifies while it is open;
// when the outermost scope of the process closes, each such subject notifies them once, in order of
// first notification. The project opens one around each command. Any thread may open one: a scope
// holds a process-wide recursive mutex until it closes, so other threads that notify delayed
// subjects, destroy observers or subjects, or open scopes wait for the delivery to end.
#pragma once

#include <cstdint>

namespace VtMediaLib {

class Observer;
class Subject;

// Not a VtObject: that root's destructor may not throw, and this one must be able to pass on an
// observer's exception from the delivery it runs.
class NotifyDelay {
public:
    // Throws VtMediaLibException "nested delays not supported" when opened while held-back
    // notifications are being delivered (by an observer, for instance).
    NotifyDelay();
    NotifyDelay(NotifyDelay const&);
    NotifyDelay& operator=(NotifyDelay const&) = delete;
    // The outermost scope delivers here. An exception from an observer leaves the destructor and
    // the collected subjects stay collected for the next delay; when the scope is closed while
    // another exception unwinds, the observer's exception is logged as an error instead.
    ~NotifyDelay() noexcept(false);

    static bool isActive();
    static void addSubject(Subject const* subject);
    static void removeSubject(Subject const* subject);
    static void removeObserver(Observer* observer);

private:
    static void open();
    static void close();

    // Number of open scopes; -1 while held-back notifications are being delivered.
    static std::int32_t s_refCount;
};

} // namespace VtMediaLib

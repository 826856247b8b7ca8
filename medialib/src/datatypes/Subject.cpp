/*
 * Delivers a model object's notifications to two lists of observers, each made on first attach. A
 * notification passes the disable count, then the immediate list, and last reaches the delayed
 * list directly or through NotifyDelay.
 */
#include "medialib/datatypes/Subject.h"

#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/ObserverList.h"

namespace VtMediaLib {

Subject::NotifyDisabler::NotifyDisabler(Subject const* subject) : m_subject(subject) {
    ++m_subject->m_disableCount;
}

Subject::NotifyDisabler::NotifyDisabler(NotifyDisabler const& other) : m_subject(other.m_subject) {
    ++m_subject->m_disableCount;
}

// The disabler holds a plain pointer, so the subject must still exist when its last disabler goes.
Subject::NotifyDisabler::~NotifyDisabler() {
    --m_subject->m_disableCount;
}

Subject::Subject() = default;

Subject::Subject(Subject const&) : Subject() {}

Subject::~Subject() {
    // An open NotifyDelay scope may still hold this address from notifyHelper and would otherwise
    // notify a destroyed object.
    NotifyDelay::removeSubject(this);
}

void Subject::attach(Observer* observer) const {
    if (!m_delayedObservers)
        m_delayedObservers = std::make_unique<ObserverList>();
    m_delayedObservers->attach(observer);
}

void Subject::attachWithoutNotifyDelay(Observer* observer) const {
    if (!m_immediateObservers)
        m_immediateObservers = std::make_unique<ObserverList>();
    m_immediateObservers->attach(observer);
}

// An observer may be in both lists, so both are searched; one that is in neither is ignored.
void Subject::detach(Observer* observer) const {
    if (m_delayedObservers && m_delayedObservers->isAttached(observer))
        m_delayedObservers->detach(observer);
    if (m_immediateObservers && m_immediateObservers->isAttached(observer))
        m_immediateObservers->detach(observer);
}

void Subject::notify() const {
    notifyHelper(true);
}

void Subject::notifyHelper(bool tellImmediate) const {
    // A notification that arrives while disabled is dropped, not postponed: nothing repeats it
    // when the count returns to 0.
    if (m_disableCount > 0)
        return;
    // An observer may destroy this subject; then there is nothing more to tell.
    if (tellImmediate && m_immediateObservers && !m_immediateObservers->empty() &&
        !m_immediateObservers->notify())
        return;
    if (!m_delayedObservers || m_delayedObservers->empty())
        return;
    if (NotifyDelay::isActive()) {
        NotifyDelay::addSubject(this);
        return;
    }
    m_delayedObservers->notify();
}

} // namespace VtMediaLib

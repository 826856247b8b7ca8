/*
 * Walks the observers by index while their callbacks may change the list or destroy it. Detaches
 * made during a walk wait in a second list until the outermost pass ends, so indexes stay valid.
 * Destruction is reported through a bool on the stack of notify(), because the members can no
 * longer be read then.
 */
#include "medialib/datatypes/ObserverList.h"

#include "medialib/datatypes/Observer.h"

#include <algorithm>

namespace VtMediaLib {

ObserverList::~ObserverList() {
    if (m_destroyedFlag)
        *m_destroyedFlag = true;
}

void ObserverList::attach(Observer* observer) {
    m_observers.push_back(observer);
}

void ObserverList::detach(Observer* observer) {
    if (m_passDepth > 0)
        m_pendingDetaches.push_back(observer);
    else
        removeAll(observer);
}

bool ObserverList::isAttached(Observer* observer) const {
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

bool ObserverList::isPendingDetach(Observer* observer) const {
    return std::find(m_pendingDetaches.begin(), m_pendingDetaches.end(), observer) != m_pendingDetaches.end();
}

void ObserverList::removeAll(Observer* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

bool ObserverList::notify() {
    bool destroyed = false;
    // The destructor sets only the innermost pass's flag; each pass keeps the outer one and hands
    // the news on as it returns.
    bool* const outerFlag = m_destroyedFlag;
    m_destroyedFlag = &destroyed;
    auto passOnDestruction = [outerFlag] {
        if (outerFlag)
            *outerFlag = true;
    };
    ++m_passDepth;
    try {
        // By index and against the current size: attaching appends (and may reallocate), and
        // nothing is removed while any pass runs.
        for (size_t i = 0; i < m_observers.size(); ++i) {
            Observer* observer = m_observers[i];
            if (isPendingDetach(observer))
                continue;
            observer->observerUpdate();
            // Must come before any member is touched again, the loop condition included.
            if (destroyed) {
                passOnDestruction();
                return false;
            }
        }
    } catch (...) {
        if (destroyed) {
            passOnDestruction();
        } else {
            m_destroyedFlag = outerFlag;
            --m_passDepth;
        }
        throw;
    }
    m_destroyedFlag = outerFlag;
    // With two nested passes the inner one takes the depth from 2 to 1 and leaves the removals to
    // the outer.
    if (--m_passDepth > 0)
        return true;
    for (Observer* observer : m_pendingDetaches)
        removeAll(observer);
    m_pendingDetaches.clear();
    return true;
}

} // namespace VtMediaLib

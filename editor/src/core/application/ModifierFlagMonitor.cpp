/*
 * Keeps the last reported flags and passes each report on to the attached observers in the order
 * of attaching. The list holds plain pointers it does not own, so an observer must detach before
 * it is destroyed.
 */
#include "editor/core/application/ModifierFlagMonitor.h"

#include "medialib/datatypes/Observer.h"

#include <algorithm>

namespace VtEditor {

// No check for duplicates: an observer attached twice is told twice and needs two detaches.
void ModifierFlagMonitor::attach(VtMediaLib::Observer* observer) const {
    m_observers.push_back(observer);
}

void ModifierFlagMonitor::attachWithoutNotifyDelay(VtMediaLib::Observer* observer) const {
    m_observers.push_back(observer);
}

void ModifierFlagMonitor::detach(VtMediaLib::Observer* observer) const {
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end())
        m_observers.erase(found);
}

void ModifierFlagMonitor::notify() const {
    // A copy, so that an observer may detach itself while being told.
    std::vector<VtMediaLib::Observer*> const observers = m_observers;
    for (VtMediaLib::Observer* observer : observers)
        observer->observerUpdate();
}

void ModifierFlagMonitor::modifierFlagsChanged(long flags) {
    // Stored before the call, so that an observer that reads modifierFlags while being told gets
    // the new value.
    m_flags = flags;
    notify();
}

} // namespace VtEditor

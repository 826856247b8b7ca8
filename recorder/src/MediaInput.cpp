#include "recorder/MediaInput.h"

#include "recorder/CaptureHandler.h"

#include <vector>

namespace KryCapture {

void MediaInput::attachObserver(ErrorObserver* observer) {
    std::lock_guard lock(m_observersMutex);
    m_observers.insert(observer);
}

void MediaInput::detachObserver(ErrorObserver* observer) {
    std::lock_guard lock(m_observersMutex);
    m_observers.erase(observer);
}

void MediaInput::notify() {
    std::vector<ErrorObserver*> observers;
    {
        std::lock_guard lock(m_observersMutex);
        observers.assign(m_observers.begin(), m_observers.end());
    }
    for (ErrorObserver* observer : observers)
        observer->inputError(this);
}

} // namespace KryCapture

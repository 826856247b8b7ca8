#include "vtbase/PthreadMutex.h"

namespace VtBase {

PthreadMutex::PthreadMutex() {
    pthread_mutex_init(&m_mutex, nullptr);
}
PthreadMutex::~PthreadMutex() {
    pthread_mutex_destroy(&m_mutex);
}
void PthreadMutex::lock() const {
    pthread_mutex_lock(&m_mutex);
}
void PthreadMutex::unlock() const {
    pthread_mutex_unlock(&m_mutex);
}

PthreadMutex::Lock::Lock(PthreadMutex& mutex) : m_mutex(&mutex) {
    m_mutex->lock();
}
PthreadMutex::Lock::Lock(PthreadMutex const& mutex) : m_mutex(&mutex) {
    m_mutex->lock();
}
PthreadMutex::Lock::~Lock() {
    m_mutex->unlock();
}

} // namespace VtBase

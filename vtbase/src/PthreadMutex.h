// A plain (non-recursive) POSIX mutex and its scope lock; the recovery index and the compressed video
// track guard their shared state with it.
#pragma once

#include <pthread.h>

namespace VtBase {

class PthreadMutex {
public:
    PthreadMutex();
    ~PthreadMutex();
    PthreadMutex(PthreadMutex const&) = delete;
    PthreadMutex& operator=(PthreadMutex const&) = delete;

    void lock() const;
    void unlock() const;

    class Lock {
    public:
        explicit Lock(PthreadMutex& mutex);
        explicit Lock(PthreadMutex const& mutex);
        ~Lock();
        Lock(Lock const&) = delete;
        Lock& operator=(Lock const&) = delete;

    private:
        PthreadMutex const* m_mutex;
    };

private:
    mutable pthread_mutex_t m_mutex;
};

} // namespace VtBase

// A thread object of the capture engine that carries its own scheduling priority and policy, and
// the static operations on the calling thread's priority. The owner starts and joins it from one
// thread; run() and afterRun() execute on the new thread. May be started again once joined.
#pragma once

#include "vtbase/Object.h"

#include <cstdint>
#include <pthread.h>

class Thread : public virtual VtBase::Object {
public:
    Thread(int32_t priority, int32_t policy);
    ~Thread() override;

    virtual void run() = 0;
    virtual void afterRun() {}

    // Failures to create or to join are ignored: a thread that never ran joins at once.
    void start();
    void join();

    // Act on the calling thread; throw SetupException "Error in pthread_getschedparam" when the
    // scheduling query fails.
    static int32_t currentPriority();
    static int32_t currentPolicy();
    static void setCurrentPriority(int32_t priority);
    static int32_t maxPriority();

protected:
    pthread_t handle{};
    int32_t priority;
    int32_t policy;

private:
    static void* threadMain(void* self);
    bool m_started = false;
};

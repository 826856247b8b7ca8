#include "recorder/Thread.h"

#include "cueline/ThreadPriority.h"
#include "vtbase/KryException.h"

#include <sched.h>

namespace {

void readSchedule(int& policy, sched_param& param) {
    int const error = pthread_getschedparam(pthread_self(), &policy, &param);
    if (error != 0)
        throw VtBase::SetupException("Error in pthread_getschedparam", error);
}

} // namespace

Thread::Thread(int32_t priority, int32_t policy) : priority(priority), policy(policy) {}

Thread::~Thread() = default;

void Thread::start() {
    m_started = pthread_create(&handle, nullptr, &Thread::threadMain, this) == 0;
}

void Thread::join() {
    if (!m_started)
        return;
    pthread_join(handle, nullptr);
    m_started = false;
}

void* Thread::threadMain(void* self) {
    auto* thread = static_cast<Thread*>(self);
    // Real-time policies need privileges the recorder may not have; it then runs as far ahead of the
    // normal threads as the system grants.
    Cueline::requestThreadPriority(pthread_self(), Cueline::platform::currentKernelThreadId(), thread->policy,
                                   thread->priority);
    thread->run();
    thread->afterRun();
    return nullptr;
}

int32_t Thread::currentPriority() {
    int policy = 0;
    sched_param param{};
    readSchedule(policy, param);
    return param.sched_priority;
}

int32_t Thread::currentPolicy() {
    int policy = 0;
    sched_param param{};
    readSchedule(policy, param);
    return policy;
}

void Thread::setCurrentPriority(int32_t priority) {
    int policy = 0;
    sched_param param{};
    readSchedule(policy, param);
    // The normal policy numbers no priorities: a raise there becomes what the system grants.
    Cueline::requestThreadPriority(pthread_self(), Cueline::platform::currentKernelThreadId(), policy,
                                   priority);
}

int32_t Thread::maxPriority() {
    return sched_get_priority_max(currentPolicy());
}

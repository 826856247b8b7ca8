/*
 * Wraps the pthread, scheduler and resource-limit calls, turning their results into plain values
 * and error numbers. Raising a priority goes from strongest to weakest: real-time at the wanted
 * priority, real-time at the limit's priority, then a lower nice value. The first two act on the
 * pthread handle, the last on the kernel thread id.
 */
#include "cueline/platform/PosixThread.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace Cueline::platform {

namespace {
constexpr std::size_t kMaxThreadNameBytes = 15;
} // namespace

bool setCurrentThreadName(std::string const& name) {
    // pthread_setname_np refuses a name that is too long instead of cutting it, so without this
    // cut the thread would keep its old name.
    const std::string cut = name.substr(0, kMaxThreadNameBytes);
    return pthread_setname_np(pthread_self(), cut.c_str()) == 0;
}

std::string currentThreadName() {
    // One byte beyond the longest name holds the terminating null.
    char buffer[kMaxThreadNameBytes + 1] = {};
    if (pthread_getname_np(pthread_self(), buffer, sizeof buffer) != 0)
        return {};
    return buffer;
}

ThreadHandle currentThreadHandle() {
    return pthread_self();
}

std::optional<ThreadScheduling> threadScheduling(ThreadHandle thread) {
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(thread, &policy, &parameters) != 0)
        return std::nullopt;
    return ThreadScheduling{policy, parameters.sched_priority};
}

int setThreadScheduling(ThreadHandle thread, ThreadScheduling const& scheduling) {
    sched_param parameters{};
    parameters.sched_priority = scheduling.priority;
    return pthread_setschedparam(thread, scheduling.policy, &parameters);
}

int currentKernelThreadId() {
    return static_cast<int>(::gettid());
}

GrantedPriority raiseThreadPriority(ThreadHandle thread, int kernelId, int priority) {
    GrantedPriority granted;
    int const lowest = sched_get_priority_min(SCHED_RR);
    int const highest = sched_get_priority_max(SCHED_RR);
    sched_param parameters{};
    // Linux has round-robin priorities 1 to 99, so a request for 0 becomes 1 and one for 120
    // becomes 99.
    parameters.sched_priority = std::clamp(priority, lowest, highest);
    granted.refusal = pthread_setschedparam(thread, SCHED_RR, &parameters);
    // Without the privilege, RLIMIT_RTPRIO may still allow real-time priorities up to its limit.
    rlimit realTimeLimit{};
    // A second try only makes sense with a usable limit below the refused priority: with a limit
    // of 20, a request for 50 is retried at 20, while a limit of 0 lies under the lowest priority
    // and is skipped.
    if (granted.refusal == EPERM && ::getrlimit(RLIMIT_RTPRIO, &realTimeLimit) == 0 &&
        realTimeLimit.rlim_cur != RLIM_INFINITY && static_cast<int>(realTimeLimit.rlim_cur) >= lowest &&
        static_cast<int>(realTimeLimit.rlim_cur) < parameters.sched_priority) {
        parameters.sched_priority = static_cast<int>(realTimeLimit.rlim_cur);
        granted.refusal = pthread_setschedparam(thread, SCHED_RR, &parameters);
    }
    if (granted.refusal == 0) {
        granted.realTime = true;
        granted.priority = parameters.sched_priority;
        granted.raised = true;
        return granted;
    }
    // RLIMIT_NICE's soft limit r allows nice values down to 20 - r.
    if (kernelId <= 0)
        return granted;
    // getpriority can return -1 as a real nice value, so only errno, cleared beforehand, tells a
    // failure apart.
    errno = 0;
    int const current = ::getpriority(PRIO_PROCESS, static_cast<id_t>(kernelId));
    if (errno != 0)
        return granted;
    granted.nice = current;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NICE, &limit) != 0)
        return granted;
    // Nice values end at -20, hence the cap at 40. A limit of 30 gives a target of -10; a limit of
    // 0 gives 20, which is above every nice value, so the thread is left as it is.
    rlim_t const allowed = limit.rlim_cur == RLIM_INFINITY ? 40 : std::min<rlim_t>(limit.rlim_cur, 40);
    int const target = std::max(-20, 20 - static_cast<int>(allowed));
    if (target >= current)
        return granted;
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(kernelId), target) == 0) {
        granted.nice = target;
        granted.raised = true;
    }
    return granted;
}

std::string errorText(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

} // namespace Cueline::platform

#include "cueline/platform/PosixThread.h"

#include <pthread.h>
#include <sched.h>
#include <system_error>

namespace Cueline::platform {

namespace {
constexpr std::size_t kMaxThreadNameBytes = 15;
} // namespace

bool setCurrentThreadName(std::string const& name) {
    const std::string cut = name.substr(0, kMaxThreadNameBytes);
    return pthread_setname_np(pthread_self(), cut.c_str()) == 0;
}

std::string currentThreadName() {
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

std::string errorText(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

} // namespace Cueline::platform

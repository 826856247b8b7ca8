/*
 * Applies a scheduling request in steps: nothing when the thread already matches, then the exact
 * request, then the platform layer's fallback if the refused request was a raise. The fallback's
 * outcome is logged by the first caller to get that far.
 */
#include "cueline/ThreadPriority.h"

#include "vtlog/Log.h"

#include <mutex>

namespace Cueline {

namespace {

void reportOnce(platform::GrantedPriority const& granted, int asked) {
    static std::once_flag reported;
    // Later outcomes are not logged, even when they differ from the first one.
    std::call_once(reported, [&] {
        if (granted.realTime)
            VtLog::info("threads that ask for priority ", asked,
                        " run under the round-robin real-time policy at ", granted.priority);
        else
            VtLog::info("no real-time priority for the threads that ask for one (",
                        platform::errorText(granted.refusal), "); they run at nice ", granted.nice,
                        granted.raised ? ", the lowest RLIMIT_NICE allows" : " as they were");
    });
}

} // namespace

bool requestThreadPriority(platform::ThreadHandle thread, int kernelId, int policy, int priority) {
    auto const current = platform::threadScheduling(thread);
    if (!current)
        return false;
    if (current->policy == policy && current->priority == priority)
        return true;
    if (platform::setThreadScheduling(thread, {policy, priority}) == 0)
        return true;
    // The normal policy has only priority 0, and real-time policies need a privilege: a raise becomes
    // what the system grants.
    if (current->policy != policy || priority > current->priority) {
        platform::GrantedPriority const granted = platform::raiseThreadPriority(thread, kernelId, priority);
        reportOnce(granted, priority);
        return granted.raised;
    }
    // Reached when a lower priority under the same policy is refused, say 10 for a thread at 20;
    // the thread keeps its 20.
    return false;
}

} // namespace Cueline

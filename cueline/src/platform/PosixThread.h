// Our thin layer over POSIX threads for what actors need of the platform: naming the calling thread
// and reading and setting a thread's scheduling policy and priority. Free functions; any thread, on
// threads the caller keeps alive.
#pragma once

#include <optional>
#include <string>
#include <thread>

namespace Cueline::platform {

struct ThreadScheduling {
    int policy = 0;
    int priority = 0;
};

// Names the calling thread. Linux keeps at most 15 bytes of a thread name, so longer names are cut.
bool setCurrentThreadName(std::string const& name);
std::string currentThreadName();

using ThreadHandle = std::thread::native_handle_type;

ThreadHandle currentThreadHandle();

// The thread's scheduling policy and priority, or nothing when they cannot be read. The handle must
// belong to a thread that has not been joined.
std::optional<ThreadScheduling> threadScheduling(ThreadHandle thread);
// Sets the thread's priority under the given policy; 0 on success, else the error number.
int setThreadScheduling(ThreadHandle thread, ThreadScheduling const& scheduling);

// The kernel's id of the calling thread: nice values belong to kernel threads.
int currentKernelThreadId();

// What raiseThreadPriority obtained for a thread.
struct GrantedPriority {
    // Under the round-robin real-time policy at `priority`; otherwise at the nice value `nice`.
    bool realTime = false;
    int priority = 0;
    int nice = 0;
    // Why the real-time policy was refused (an error number); 0 when it was granted.
    int refusal = 0;
    // Whether the thread now runs ahead of where it was.
    bool raised = false;
};

// Puts a thread ahead of the normal ones as far as the system grants: the round-robin real-time
// policy with the priority brought into that policy's range, or else the lowest nice value RLIMIT_NICE
// allows (never a higher one than the thread has). `kernelId` is the thread's currentKernelThreadId().
GrantedPriority raiseThreadPriority(ThreadHandle thread, int kernelId, int priority);

std::string errorText(int errorNumber);

} // namespace Cueline::platform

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

std::string errorText(int errorNumber);

} // namespace Cueline::platform

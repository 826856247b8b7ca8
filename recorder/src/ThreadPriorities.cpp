#include "recorder/ThreadPriorities.h"

#include "cueline/ThreadPriority.h"
#include "recorder/Settings.h"
#include "recorder/Thread.h"

#include <exception>
#include <sched.h>
#include <sys/resource.h>
#include <thread>

namespace KryCapture {

int32_t captureThreadPriority() {
    return KryCapture::Settings::instance().value("screenCapturePriority", 15);
}

// The coding threads do the heavy work of every frame, behind buffers that let them fall behind for a
// moment. Under the real-time policy they took whole cores from the X server that every grab and
// pointer query waits for (queries answered 70 ms late, rounds of samples and frames missed), so they
// keep the normal policy and take a larger share of it with takeCodingNice() instead.
int32_t compressorThreadPriority() {
    return 0;
}

int32_t zlibThreadPriority() {
    return 0;
}

void takeCodingNice() {
    // Refused without the privilege (or an RLIMIT_NICE that allows it): the thread codes at the nice
    // it has, as every other normal thread does.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(Cueline::platform::currentKernelThreadId()), kCodingNice);
}

int32_t systemAudioWritePriority() {
    return KryCapture::Settings::instance().value("systemAudioWrite",
                                                  static_cast<int>(Thread::maxPriority()));
}

void takeCapturePriorityOnce() {
    thread_local bool taken = false;
    if (taken)
        return;
    taken = true;
    takeCodingNice();
}

void runAtCapturePriority(std::function<void()> const& work) {
    std::exception_ptr failure;
    std::thread worker([&] {
        takeCapturePriorityOnce();
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace KryCapture

#include "recorder/ThreadPriorities.h"

#include "cueline/ThreadPriority.h"
#include "recorder/Settings.h"
#include "recorder/Thread.h"

#include <exception>
#include <sched.h>
#include <thread>

namespace KryCapture {

int32_t captureThreadPriority() {
    return KryCapture::Settings::instance().value("screenCapturePriority", 15);
}

int32_t compressorThreadPriority() {
    return KryCapture::Settings::instance().value("screenCapturePriority", 15);
}

int32_t zlibThreadPriority() {
    return KryCapture::Settings::instance().value("screenCapturePriority", 15);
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
    Cueline::requestThreadPriority(pthread_self(), Cueline::platform::currentKernelThreadId(), SCHED_RR,
                                   captureThreadPriority());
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

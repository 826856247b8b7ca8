#include "recorder/ThreadPriorities.h"

#include "cueline/ThreadPriority.h"
#include "recorder/Settings.h"
#include "recorder/Thread.h"

#include <sched.h>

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

} // namespace KryCapture

#include "recorder/ThreadPriorities.h"

#include "recorder/Settings.h"
#include "recorder/Thread.h"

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

} // namespace KryCapture

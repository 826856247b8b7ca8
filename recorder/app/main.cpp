#include "crashreport/CrashListener.h"
#include "crashreport/CrashLogResponder.h"
#include "moviewriter/platform/FFmpegLog.h"
#include "process/RecorderMain.h"

#include <memory>

int main(int argc, char** argv) {
    // A crash leaves the recorder's own crash log; the editor that started it opens the crash reporter.
    VtCrashReport::CrashListener::enableCrashCatching(
        std::make_shared<VtCrashReport::CrashLogResponder>("VtRecorder", VT_APP_VERSION));
    // The encoders' notes are diagnostics, not lines for the editor that reads standard output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    return VtRecorder::recorderMain(argc, argv);
}

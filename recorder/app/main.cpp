#include "crashreport/CrashListener.h"
#include "crashreport/CrashLogResponder.h"
#include "moviewriter/platform/FFmpegLog.h"
#include "process/FrozenScreen.h"
#include "process/RecorderErrorFile.h"
#include "process/RecorderMain.h"
#include "recorder/camera/RecorderErrorWriter.h"

#include <cstring>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    // The version is the program's own answer, before the option table of the runs is read.
    bool askedForHelp = false;
    for (int i = 1; i < argc; ++i) {
        askedForHelp = askedForHelp || std::strcmp(argv[i], "--help") == 0;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "VtRecorder " << VT_APP_VERSION << std::endl;
            return 0;
        }
        if (std::strcmp(argv[i], VtRecorder::FrozenScreen::kOption) == 0 && i + 1 < argc)
            return VtRecorder::FrozenScreen::write(argv[i + 1], std::cerr);
    }
    // A crash leaves the recorder's own crash log; the editor that started it opens the crash reporter.
    // The help only prints: it leaves nothing behind, not even the crash-log folder.
    if (!askedForHelp)
        VtCrashReport::CrashListener::enableCrashCatching(
            std::make_shared<VtCrashReport::CrashLogResponder>("VtRecorder", VT_APP_VERSION));
    // The encoders' notes are diagnostics, not lines for the editor that reads standard output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    // A camera that fails while recording leaves the recorder error file.
    KryCapture::setRecorderErrorWriter(
        [](int64_t code, std::string const& localizedError, std::string const& localizedRecovery) {
            VtRecorder::RecorderErrorFile::write(code, localizedError, localizedRecovery);
        });
    return VtRecorder::recorderMain(argc, argv);
}

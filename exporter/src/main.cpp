#include "VtExporterMain.h"
#include "crashreport/CrashListener.h"
#include "crashreport/CrashLogResponder.h"
#include "moviewriter/platform/FFmpegLog.h"

#include <cstring>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    // The version is the program's own answer, before the option table of the runs is read.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "VtExporter " << VT_APP_VERSION << std::endl;
            return 0;
        }
    }
    // A crash leaves the exporter's own crash log; the editor's export runner opens the crash reporter.
    VtCrashReport::CrashListener::enableCrashCatching(
        std::make_shared<VtCrashReport::CrashLogResponder>("VtExporter", VT_APP_VERSION));
    // The encoders' statistics and notes are diagnostics, not the run's output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    VtExporter::installSignalHandlers();
    return VtExporter::runExporter(argc, argv);
}

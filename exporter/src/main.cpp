#include "VtExporterMain.h"
#include "crashreport/CrashListener.h"
#include "crashreport/CrashLogResponder.h"
#include "moviewriter/platform/FFmpegLog.h"

#include <memory>

int main(int argc, char** argv) {
    // A crash leaves the exporter's own crash log; the editor's export runner opens the crash reporter.
    VtCrashReport::CrashListener::enableCrashCatching(
        std::make_shared<VtCrashReport::CrashLogResponder>("VtExporter", VT_APP_VERSION));
    // The encoders' statistics and notes are diagnostics, not the run's output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    VtExporter::installSignalHandlers();
    return VtExporter::runExporter(argc, argv);
}

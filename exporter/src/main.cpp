#include "VtExporterMain.h"
#include "moviewriter/platform/FFmpegLog.h"

int main(int argc, char** argv) {
    // The encoders' statistics and notes are diagnostics, not the run's output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    VtExporter::installSignalHandlers();
    return VtExporter::runExporter(argc, argv);
}

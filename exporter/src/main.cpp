#include "VtExporterMain.h"
#include "renderlib/moviewriter/platform/FFmpegLog.h"

int main(int argc, char** argv) {
    // The encoders' statistics and notes are diagnostics, not the run's output.
    VtRenderLib::Platform::sendFFmpegLogToVtLog();
    VtExporter::installSignalHandlers();
    return VtExporter::runExporter(argc, argv);
}

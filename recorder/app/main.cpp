#include "process/RecorderMain.h"
#include "renderlib/moviewriter/platform/FFmpegLog.h"

int main(int argc, char** argv) {
    // The encoders' notes are diagnostics, not lines for the editor that reads standard output.
    VtRenderLib::Platform::sendFFmpegLogToVtLog();
    return VtRecorder::recorderMain(argc, argv);
}

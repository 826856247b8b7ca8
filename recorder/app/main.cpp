#include "process/RecorderMain.h"
#include "moviewriter/platform/FFmpegLog.h"

int main(int argc, char** argv) {
    // The encoders' notes are diagnostics, not lines for the editor that reads standard output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    return VtRecorder::recorderMain(argc, argv);
}

#include "process/RecorderMain.h"

int main(int argc, char** argv) {
    return VtRecorder::recorderMain(argc, argv);
}

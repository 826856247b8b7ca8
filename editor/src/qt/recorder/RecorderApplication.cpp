/*
 * Keeps one process-wide pointer, null at first, which the setter replaces and the getter returns;
 * ownership stays with the caller.
 */
#include "editor/qt/recorder/RecorderApplication.h"

namespace VtEditor {

namespace {

RecorderApplication*& installed() {
    static RecorderApplication* recorder = nullptr;
    return recorder;
}

} // namespace

RecorderApplication* RecorderApplication::recorder() {
    return installed();
}

void RecorderApplication::setRecorder(RecorderApplication* recorder) {
    installed() = recorder;
}

} // namespace VtEditor

/*
 * Passes each scripting call straight on to the one shared RecorderWindowController and keeps no
 * state of its own. A getter therefore gives the controller's present choice, which may differ
 * from the value a script last set here.
 */
#include "editor/qt/application/ScriptedRecorderWindow.h"

#include "editor/qt/recorder/RecorderWindowController.h"

namespace VtEditor {

void ScriptedRecorderWindow::setRecordingRegion(QRect const& region) {
    // Every int fits a double exactly, so a region of 640 by 480 at 10, 20 arrives with just those
    // numbers.
    RecorderWindowController::sharedWindow().setRecordingRegion(QRectF(region));
}

// Asked of the controller on each call; no menu pointer is kept here that could go stale.
QMenu* ScriptedRecorderWindow::videoDeviceMenu() const {
    return RecorderWindowController::sharedWindow().videoDeviceMenu();
}

QMenu* ScriptedRecorderWindow::soundInputDeviceMenu() const {
    return RecorderWindowController::sharedWindow().soundInputDeviceMenu();
}

void ScriptedRecorderWindow::setRecordSystemAudio(bool on) {
    RecorderWindowController::sharedWindow().setRecordSystemAudio(on);
}

void ScriptedRecorderWindow::setRecordSoundInput(bool on) {
    RecorderWindowController::sharedWindow().setRecordSoundInput(on);
}

void ScriptedRecorderWindow::setRecordCamera(bool on) {
    RecorderWindowController::sharedWindow().setRecordCamera(on);
}

void ScriptedRecorderWindow::setRecordScreen(bool on) {
    RecorderWindowController::sharedWindow().setRecordScreen(on);
}

bool ScriptedRecorderWindow::recordSystemAudio() const {
    return RecorderWindowController::sharedWindow().recordSystemAudio();
}

bool ScriptedRecorderWindow::recordSoundInput() const {
    return RecorderWindowController::sharedWindow().recordSoundInput();
}

bool ScriptedRecorderWindow::recordCamera() const {
    return RecorderWindowController::sharedWindow().recordCamera();
}

bool ScriptedRecorderWindow::recordScreen() const {
    return RecorderWindowController::sharedWindow().recordScreen();
}

} // namespace VtEditor

// Operations of the window's later sections that construction and layout already call: each does
// nothing here (or answers "no") until its section implements it, and whoever implements one takes
// its body out of this file.
#include "editor/core/widgets/MainEditorWindow.h"

namespace VtEditor {

// ----- transport, keyboard and navigation -----------------------------------------------------------
void MainEditorWindow::mediaButtonPressed(ButtonWidget*) {}
void MainEditorWindow::recordingButtonPressed(ButtonWidget*) {}
void MainEditorWindow::playStopButtonPressed(ButtonWidget*) {}
void MainEditorWindow::rewindButtonPressed(ButtonWidget*) {}
void MainEditorWindow::fastForwardButtonPressed(ButtonWidget*) {}
void MainEditorWindow::prevFrameButtonPressed(ButtonWidget*) {}
void MainEditorWindow::nextFrameButtonPressed(ButtonWidget*) {}
void MainEditorWindow::cropModeButtonPressed(ButtonWidget*) {}
void MainEditorWindow::propertiesButtonPressed(ButtonWidget*) {}
void MainEditorWindow::updatePlayButtonImages() {}
void MainEditorWindow::toggleZoomTimelineButton() {}
void MainEditorWindow::animateZoomToValue(double) {}
// False reports the key as not consumed, so whoever passes the event on can offer it elsewhere.
bool MainEditorWindow::keyPressEvent(KeyEvent*) {
    return false;
}
bool MainEditorWindow::keyReleaseEvent(KeyEvent*) {
    return false;
}
bool MainEditorWindow::modifierFlagsChanged(long) {
    return false;
}

// ----- importing and placing media ------------------------------------------------------------------
bool MainEditorWindow::importSourcesAskUser() {
    return false;
}
// The count is an output the caller may read whatever the result, so it is set to 0 even though
// the import reports failure; the paths are not looked at.
bool MainEditorWindow::importSources(std::vector<std::string> const&, int& importedCount) {
    importedCount = 0;
    return false;
}

// ----- operations on the selection ------------------------------------------------------------------
void MainEditorWindow::dragStarted(std::shared_ptr<DragObject>) {}
// The drag object arrives as a shared pointer by value and is not kept, so this call's share in it
// ends on return.
void MainEditorWindow::dragEnded(std::shared_ptr<DragObject>, DragSource*, bool) {}
void MainEditorWindow::dragEntered(DragDestination*, DragSource*, std::shared_ptr<DragObject>) {}
void MainEditorWindow::dragExited(DragDestination*, std::shared_ptr<DragObject>) {}

// ----- markers, captions, panels and view state -----------------------------------------------------
void MainEditorWindow::resizeEvent(Widget*, Size const&) {}
void MainEditorWindow::showPropertiesForAction(std::shared_ptr<ZuMediaLib::Action const>) {}
bool MainEditorWindow::canAddTOCEntry() {
    return false;
}
void MainEditorWindow::addTOCEntry() {}
bool MainEditorWindow::canAddTOCEntryToMedia() {
    return false;
}
void MainEditorWindow::addTOCEntryToMedia() {}
// The argument is ignored, so the answer is the same for a null media pointer as for a real one.
bool MainEditorWindow::canAddTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const&) {
    return false;
}
void MainEditorWindow::addTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const&) {}
// This is a real answer read from the state flag, not a fixed "no". The flag object must exist by
// the time this is called, because it is dereferenced without a check.
bool MainEditorWindow::isCaptionEditorOpen() {
    return m_captionEditorOpen->value;
}
void MainEditorWindow::openCaptionEditor() {}
void MainEditorWindow::closeCaptionEditor() {}
// Like the caption query, this follows the live flag, so a change made to that flag elsewhere
// shows here although openTOC itself does nothing.
bool MainEditorWindow::isTOCOpen() {
    return m_tocOpen->value;
}
void MainEditorWindow::openTOC() {}
// The origin is a fixed answer, not a measured position, so nothing should be aligned to it yet.
Point MainEditorWindow::locationOfPlayButton() {
    return Point(0, 0);
}
// Neither callback is kept or called, so a caller must not count on them to carry on its work.
void MainEditorWindow::beginAuxViewAnimation(bool, int, std::function<int()>, std::function<bool()>) {}
void MainEditorWindow::animatePropertiesPanel() {}
void MainEditorWindow::showHidePropertiesPanel() {}
bool MainEditorWindow::shouldHidePanelsForCanvasResizing() {
    return false;
}
void MainEditorWindow::disableAllButPreview(bool) {}
void MainEditorWindow::enableAllButPreview() {}

} // namespace VtEditor

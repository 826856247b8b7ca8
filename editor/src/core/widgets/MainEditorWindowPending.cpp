// Operations of the window's later sections that construction and layout already call: each does
// nothing here (or answers "no") until its section implements it, and whoever implements one takes
// its body out of this file.
#include "editor/core/widgets/MainEditorWindow.h"

namespace VtEditor {

// ----- importing and placing media ------------------------------------------------------------------
bool MainEditorWindow::importSourcesAskUser() {
    return false;
}
bool MainEditorWindow::importSources(std::vector<std::string> const&, int& importedCount) {
    importedCount = 0;
    return false;
}

// ----- operations on the selection ------------------------------------------------------------------
void MainEditorWindow::dragStarted(std::shared_ptr<DragObject>) {}
void MainEditorWindow::dragEnded(std::shared_ptr<DragObject>, DragSource*, bool) {}
void MainEditorWindow::dragEntered(DragDestination*, DragSource*, std::shared_ptr<DragObject>) {}
void MainEditorWindow::dragExited(DragDestination*, std::shared_ptr<DragObject>) {}

} // namespace VtEditor

// What every editor command's test checks after the edit: one undo step was recorded, and undo, redo,
// undo and redo give the project document and the selection before, after, before and after, byte for
// byte. Header-only, for the command tests of this folder.
#pragma once

#include "support/EditorProject.h"

namespace VtEditorTest {

inline void expectReplays(EditorProject& project, EditorProject::Snapshot const& before) {
    project.expectOneUndoStep(before);
    project.expectOneUndoStep(before);
}

} // namespace VtEditorTest

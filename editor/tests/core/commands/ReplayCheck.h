// What every editor command's test checks after the edit: one undo step was recorded, and undo, redo,
// undo and redo give the project document and the selection before, after, before and after, byte for
// byte. Header-only, for the command tests of this folder.
#pragma once

#include "support/EditorProject.h"

#include <gtest/gtest.h>

namespace VtEditorTest {

inline void expectReplays(EditorProject& project, EditorProject::Snapshot const& before) {
    EditorProject::Snapshot const after = project.snapshot();
    EXPECT_EQ(after.undoEntries, before.undoEntries + 1);
    for (int round = 0; round < 2; ++round) {
        project.zu->undo();
        EXPECT_EQ(project.document(), before.document) << "after undo " << round + 1;
        EXPECT_TRUE(VtEditor::sameSelection(project.selection->selectedSet(), before.selection));
        project.zu->redo();
        EXPECT_EQ(project.document(), after.document) << "after redo " << round + 1;
        EXPECT_TRUE(VtEditor::sameSelection(project.selection->selectedSet(), after.selection));
    }
}

} // namespace VtEditorTest

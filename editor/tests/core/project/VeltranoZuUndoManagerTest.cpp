// The project window's Undo and Redo on a real project: steps that change nothing (a click's empty
// step, a selection saved) are none of the user's. Undo and Redo, their titles and whether they are on
// pass over them to the nearest edit, the redo list stays while only they come, and the written project
// comes back as it was after each undo and redo.
#include "editor/core/project/VeltranoZuUndoManager.h"

#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/project/StepNames.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NullCmd.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class VeltranoZuUndoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { project.addUnifiedMixer(2); }

    // What a click on a clip leaves: the selection saved, then the empty step its drag opened.
    void click() {
        project.zu->execute(SaveSelectionCmd::create(project.selection, SaveSelectionCmd::RestoreOnRedo));
        project.zu->execute(VtMediaLib::NullCmd::create());
    }

    VtEditorTest::EditorProject project;
};

TEST_F(VeltranoZuUndoManagerTest, StepsThatChangeNothingAreNoStepsOfUndoOrRedo) {
    VtEditor::VeltranoZuUndoManager undo(project.zu, {});
    // Opened, then clicked: nothing to undo.
    click();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(undo.undoTitle(), "Undo");

    std::string const unmarked = project.document();
    project.addMarker(10, "In");
    VtEditor::StepNames::nameNewestStep(*project.zu->commandHistory(), "Add Marker");
    std::string const marked = project.document();
    click();
    click();
    ASSERT_TRUE(undo.canUndo());
    EXPECT_EQ(undo.undoTitle(), "Undo Add Marker");

    // One undo takes the marker back, past the clicks after it.
    undo.undo();
    EXPECT_EQ(project.document(), unmarked);
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.redoTitle(), "Redo Add Marker");

    // Clicks keep what waits to be redone.
    click();
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.redoTitle(), "Redo Add Marker");
    undo.redo();
    EXPECT_EQ(project.document(), marked);
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(undo.redoTitle(), "Redo");
    EXPECT_EQ(undo.undoTitle(), "Undo Add Marker");

    // An edit after an undo clears the redo list, as ever.
    undo.undo();
    project.addMarker(20, "Out");
    EXPECT_FALSE(undo.canRedo());
}

} // namespace

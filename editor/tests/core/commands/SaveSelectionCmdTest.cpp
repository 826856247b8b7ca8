// Selection saves around a real edit of a real project: undo brings back the selection from before
// the edit, redo the one the edit left, whatever the user selected in between.
#include "editor/core/commands/SaveSelectionCmd.h"

#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using VtEditor::SelectedObjectSet;
using VtEditorTest::EditorProject;
using VtEditorTest::NotificationCount;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// The selection's clips, as a set to compare.
SelectedObjectSet selectionOf(std::initializer_list<MediaPtr> clips) {
    SelectedObjectSet set;
    for (MediaPtr const& clip : clips)
        set.insert(clip);
    return set;
}

// A bracketed edit: save before, remove the clip and deselect it, save after; one undo step.
struct BracketedRemoval {
    explicit BracketedRemoval(EditorProject& project) : p(project) {
        first = p.movie(0, 0, 60);
        second = p.movie(1, 0, 60);
        p.selection->selectMedias({first, second});
        before = p.document();
        entries = p.undoEntries();

        SaveSelectionCmd::saveStateWithoutCombine(p.zu, p.selection, SaveSelectionCmd::RestoreOnUndo);
        p.zu->execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(
            p.kinds.track(VtTest::TrackFamily::Visual, 0), first));
        p.zu->combineLastCommands();
        p.selection->deselectMedia(first);
        SaveSelectionCmd::saveStateAndCombine(p.zu, p.selection, SaveSelectionCmd::RestoreOnRedo);
        after = p.document();
    }

    EditorProject& p;
    MediaPtr first, second;
    std::string before, after;
    int entries = 0;
};

} // namespace

TEST(SaveSelectionCmdTest, UndoAndRedoBringBackBothSelections) {
    EditorProject p;
    BracketedRemoval edit(p);
    EXPECT_EQ(p.undoEntries(), edit.entries + 1);
    EXPECT_TRUE(VtEditor::sameSelection(p.selection->selectedSet(), selectionOf({edit.second})));

    for (int round = 0; round < 2; ++round) {
        p.zu->undo();
        EXPECT_EQ(p.document(), edit.before);
        EXPECT_TRUE(
            VtEditor::sameSelection(p.selection->selectedSet(), selectionOf({edit.first, edit.second})))
            << "round " << round;

        // What the user selects between undo and redo does not matter.
        p.selection->deselectAll();
        p.zu->redo();
        EXPECT_EQ(p.document(), edit.after);
        EXPECT_TRUE(VtEditor::sameSelection(p.selection->selectedSet(), selectionOf({edit.second})))
            << "round " << round;
    }
}

TEST(SaveSelectionCmdTest, EachSaveTouchesTheSelectionOnItsOwnSideOnly) {
    EditorProject p;
    MediaPtr clip = p.movie(0, 0, 60);
    p.selection->selectMedia(clip);

    auto onUndo = SaveSelectionCmd::create(p.selection, SaveSelectionCmd::RestoreOnUndo);
    auto onRedo = SaveSelectionCmd::create(p.selection, static_cast<SaveSelectionCmd::RestoreOnFlag>(7));
    EXPECT_TRUE(onUndo->execute(nullptr));
    EXPECT_TRUE(onRedo->execute(nullptr));
    p.selection->deselectAll();

    NotificationCount told(*p.selection);
    EXPECT_TRUE(onUndo->reexecute(nullptr));
    EXPECT_TRUE(onRedo->unexecute(nullptr));
    EXPECT_EQ(told.count, 0);
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);

    // Any flag other than 0 restores on redo.
    EXPECT_TRUE(onRedo->reexecute(nullptr));
    EXPECT_EQ(told.count, 1);
    EXPECT_TRUE(p.selection->isMediaSelected(clip));
}

TEST(SaveSelectionCmdTest, AnEmptySelectionIsRestoredAsEmpty) {
    EditorProject p;
    auto save = SaveSelectionCmd::create(p.selection, SaveSelectionCmd::RestoreOnUndo);
    save->execute(nullptr);
    p.selection->selectMedia(p.movie(0, 0, 60));

    NotificationCount told(*p.selection);
    save->unexecute(nullptr);
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
    // Restoring notifies once, also when nothing changes.
    save->unexecute(nullptr);
    EXPECT_EQ(told.count, 2);
}

TEST(SaveSelectionCmdTest, ACloneRestoresTheSameSet) {
    EditorProject p;
    MediaPtr clip = p.movie(0, 0, 60);
    p.selection->selectMedia(clip);
    auto save = SaveSelectionCmd::create(p.selection, SaveSelectionCmd::RestoreOnUndo);
    save->execute(nullptr);
    std::unique_ptr<SaveSelectionCmd> copy(save->clone());
    p.selection->deselectAll();

    copy->unexecute(nullptr);
    EXPECT_TRUE(VtEditor::sameSelection(p.selection->selectedSet(), selectionOf({clip})));
    EXPECT_EQ(copy->description(), "SaveSelectionCmd");
}

TEST(SaveSelectionCmdTest, CombiningOnAShortHistoryLeavesAnEntryOfItsOwn) {
    EditorProject p;
    while (p.undoEntries() > 0)
        p.zu->undo();
    int const redo = p.redoEntries();
    SaveSelectionCmd::saveStateAndCombine(p.zu, p.selection, SaveSelectionCmd::RestoreOnUndo);
    EXPECT_EQ(p.undoEntries(), 1);
    // A saved selection changes nothing in the project: what was undone can still be redone.
    EXPECT_GT(redo, 0);
    EXPECT_EQ(p.redoEntries(), redo);
}

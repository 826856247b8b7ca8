// An operator whose later step throws leaves nothing behind: the commands it had executed are taken
// back with its undo step, so the project, its history and the selection are as before, and the
// caller still hears of the failure.
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/selection/SelectedMediaOperation.h"
#include "editor/core/selection/SelectedObjectOperator.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::TrackFamily;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// Combining folds the removal into the command before it, so one has to be in the history already.
// The operator's init() supplies it; without that, the first removal would merge into an unrelated
// earlier step.
void removeFromItsTrack(ZuMediaLib::ZuProject& project, MediaPtr const& clip) {
    project.execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(clip->parentTrack().lock(), clip));
    project.combineLastCommands();
}

// Removes each selected clip and deselects it; refuses a selected track, as deleting does.
class RemovingOperator : public SelectedObjectOperator {
public:
    RemovingOperator(std::shared_ptr<ZuMediaLib::ZuProject> project,
                     std::shared_ptr<ZuSelectedObjects> selection, bool savesSelection)
        : SelectedObjectOperator(std::move(project)), m_selection(std::move(selection)),
          m_savesSelection(savesSelection) {}

    // Puts down the command that the removals are then combined into. The saving variant records
    // the selection first, so undoing the step also brings the deselected clips back into it.
    void init() override {
        if (m_savesSelection)
            SaveSelectionCmd::saveStateWithoutCombine(project(), m_selection,
                                                      SaveSelectionCmd::RestoreOnUndo);
        else
            SelectedObjectOperator::init();
    }
    void operator()(MediaPtr clip) override {
        removeFromItsTrack(*project(), clip);
        // Deselects only when init() saved the selection. In the other variant the undo step holds
        // nothing that could select the clip again.
        if (m_savesSelection)
            m_selection->deselectMedia(clip);
    }
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {
        // Stands for the failing step: a track in the selection makes the whole operation throw,
        // whatever was removed before it.
        throw std::runtime_error("a track cannot be deleted here");
    }
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override {}
    void operator()(std::shared_ptr<SelectedRegion const>) override {}

private:
    std::shared_ptr<ZuSelectedObjects> m_selection;
    bool m_savesSelection;
};

// Removes each clip it is offered; the clip named last throws.
class RemovingOperation : public SelectedMediaOperation {
public:
    RemovingOperation(std::shared_ptr<ZuMediaLib::ZuProject> project, MediaPtr failing)
        : SelectedMediaOperation(std::move(project)), m_failing(std::move(failing)) {}

    void apply(MediaPtr clip) override {
        if (clip == m_failing)
            throw std::runtime_error("this clip cannot be removed");
        execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(clip->parentTrack().lock(), clip));
    }
    bool canApply(MediaPtr) const override { return true; }

private:
    MediaPtr m_failing;
};

} // namespace

TEST(OperatorRollbackTest, AThrowingStepTakesBackTheWholeOperation) {
    for (bool savesSelection : {false, true}) {
        SCOPED_TRACE(savesSelection ? "saving the selection" : "with the null command");
        EditorProject p;
        MediaPtr first = p.movie(0, 0, 60);
        MediaPtr second = p.movie(1, 30, 60);
        p.selection->selectMedias({first, second});
        // The track joins the two clips in the selection, so the same walk meets both removable
        // objects and the one that throws.
        p.selection->selectObject(p.kinds.track(TrackFamily::Visual, 2));
        std::string const before = p.document();
        int const undo = p.undoEntries();
        // The redo count matters as much as the undo count: taking commands back by a plain undo
        // would leave them waiting to be redone.
        int const redo = p.redoEntries();
        // Recorded after the selecting above, so the comparison below expects two clips and a
        // track, not an empty set.
        SelectedObjectSet const selected = p.selection->selectedSet();

        RemovingOperator op(p.zu, p.selection, savesSelection);
        EXPECT_THROW(p.selection->applyOperatorToSelectedObjects(op), std::runtime_error);

        EXPECT_EQ(p.document(), before);
        EXPECT_EQ(p.undoEntries(), undo);
        EXPECT_EQ(p.redoEntries(), redo);
        EXPECT_TRUE(VtEditor::sameSelection(p.selection->selectedSet(), selected));
        // The clip must be back on a track as an object too, not just in the document's text:
        // lock() gives null for a clip without one.
        EXPECT_TRUE(first->parentTrack().lock());
    }
}

TEST(OperatorRollbackTest, AnOperatorThatSucceedsIsOneUndoStep) {
    EditorProject p;
    MediaPtr first = p.movie(0, 0, 60);
    MediaPtr second = p.movie(1, 30, 60);
    p.selection->selectMedias({first, second});
    std::string const before = p.document();
    int const undo = p.undoEntries();

    // With saving on, three commands run, one save and two removals, and they have to end up as a
    // single undo entry.
    RemovingOperator op(p.zu, p.selection, true);
    p.selection->applyOperatorToSelectedObjects(op);
    EXPECT_EQ(p.undoEntries(), undo + 1);
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
    std::string const after = p.document();
    // Guards the checks that follow: if the removals had changed nothing, comparing the documents
    // after undo and redo would prove nothing.
    EXPECT_NE(after, before);

    p.zu->undo();
    EXPECT_EQ(p.document(), before);
    // Both clips were deselected during the walk, so the count of 2 comes from the saved
    // selection, which the same undo restores.
    EXPECT_EQ(p.selection->numSelectedObjects(), 2);
    p.zu->redo();
    EXPECT_EQ(p.document(), after);
}

TEST(OperatorRollbackTest, ATrackAloneGivesOneStepThatChangesNothing) {
    EditorProject p;
    p.selection->selectObject(p.kinds.track(TrackFamily::Visual, 0));
    std::string const before = p.document();
    int const undo = p.undoEntries();

    // Inherits the constructor and init() and does nothing in its handlers, so the one new undo
    // entry cannot come from handling the track. Callers can therefore count on one step to undo,
    // even when the document stays the same.
    class TrackOnly : public SelectedObjectOperator {
    public:
        using SelectedObjectOperator::SelectedObjectOperator;
        void operator()(MediaPtr) override {}
        void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
        void operator()(std::shared_ptr<ZuMediaLib::Action const>) override {}
        void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override {}
        void operator()(std::shared_ptr<SelectedRegion const>) override {}
    } op(p.zu);
    p.selection->applyOperatorToSelectedObjects(op);
    EXPECT_EQ(p.undoEntries(), undo + 1);
    EXPECT_EQ(p.document(), before);
}

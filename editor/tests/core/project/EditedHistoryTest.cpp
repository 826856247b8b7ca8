// Whether a real project's history, after the steps a user takes, still holds only the edits it held
// when the document was saved: clicks that select (saved into the history as the timeline's clip
// controller saves them) and an import of files that do not load leave it so; an edit, an import
// that loads and an undo past the save do not.
#include "editor/core/project/EditedHistory.h"

#include "editor/core/commands/SaveSelectionCmd.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LoadSourcesCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::EditedHistory;
using VtEditorTest::EditorProject;

namespace {

struct Case {
    char const* name;
    // Whether the document is saved right after an edit that placed the clip (otherwise it is an
    // opened project: the clip is there and the history empty).
    bool savedAfterAnEdit;
    std::function<void(EditorProject&, std::shared_ptr<VtMediaLib::Media const> const&,
                       VtMediaLibTest::ScratchFolder const&)>
        steps;
    bool sameEdits;
};

// A click on a clip of the timeline: the clip selected, the selection saved into the open step.
void clickClip(EditorProject& p, std::shared_ptr<VtMediaLib::Media const> const& clip) {
    p.selection->selectMedia(clip);
    p.zu->execute(SaveSelectionCmd::create(p.selection, SaveSelectionCmd::RestoreOnRedo));
    p.zu->combineLastCommands();
}

void import(EditorProject& p, std::vector<std::string> const& paths) {
    p.zu->execute(VtMediaLib::LoadSourcesCmd::create(paths));
}

} // namespace

TEST(EditedHistoryTest, OnlyStepsThatChangeTheDocumentCountAsEdits) {
    std::vector<Case> const cases = {
        {"a click on an opened project", false,
         [](EditorProject& p, auto const& clip, auto const&) { clickClip(p, clip); }, true},
        {"a click after a saved edit", true,
         [](EditorProject& p, auto const& clip, auto const&) { clickClip(p, clip); }, true},
        {"two clicks", true,
         [](EditorProject& p, auto const& clip, auto const&) {
             clickClip(p, clip);
             p.selection->deselectAll();
             clickClip(p, clip);
         },
         true},
        {"a press on a clip that opens a gesture's step and selects", false,
         [](EditorProject& p, auto const& clip, auto const&) {
             p.zu->execute(VtMediaLib::NullCmd::create());
             clickClip(p, clip);
             p.zu->execute(VtMediaLib::NullCmd::create());
         },
         true},
        {"an import of files that do not load", true,
         [](EditorProject& p, auto const&, VtMediaLibTest::ScratchFolder const& scratch) {
             VtMediaLibTest::writeText(scratch.file("notes.txt"), "no movie\n");
             import(p, {scratch.file("notes.txt"), scratch.file("missing.mov")});
         },
         true},
        {"a click and an edit", true,
         [](EditorProject& p, auto const& clip, auto const&) {
             clickClip(p, clip);
             p.movie(2, 0, 30);
         },
         false},
        {"an edit", false, [](EditorProject& p, auto const& clip, auto const&) { p.movie(2, 0, 30); }, false},
        {"an import that loads", true,
         [](EditorProject& p, auto const&, VtMediaLibTest::ScratchFolder const& scratch) {
             VtMediaLibTest::writeMedia(scratch.file("take.mov"), {VtMediaLibTest::VideoShape{}}, {});
             import(p, {scratch.file("take.mov")});
         },
         false},
        {"the saved edit undone", true, [](EditorProject& p, auto const& clip, auto const&) { p.zu->undo(); },
         false},
        {"an edit undone", true,
         [](EditorProject& p, auto const& clip, auto const&) {
             p.movie(2, 0, 30);
             p.zu->undo();
         },
         true},
    };
    for (Case const& c : cases) {
        EditorProject p;
        VtMediaLibTest::ScratchFolder const scratch;
        std::shared_ptr<VtMediaLib::Media const> const clip = p.movie(1, 0, 60);
        if (!c.savedAfterAnEdit) {
            // Opening keeps none of the commands that build the project.
            p.kinds.project->setUndoLimit(0);
            p.kinds.project->setUndoLimit(-1);
        }
        auto const& history = *p.zu->commandHistory();
        VtMediaLib::CommandHistoryState const saved = history.state();
        ASSERT_TRUE(EditedHistory::sameEditsAsState(history, saved)) << c.name;
        c.steps(p, clip, scratch);
        EXPECT_EQ(EditedHistory::sameEditsAsState(*p.zu->commandHistory(), saved), c.sameEdits) << c.name;
    }
}

#include "editor/core/project/EditRollback.h"

#include "actionlib/ZuProject.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Timeline.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using VtEditor::EditRollback;

// A project whose edits are markers on its timeline.
struct MarkedProject {
    std::shared_ptr<ZuMediaLib::ZuProject> project = ZuMediaLib::ZuProject::create(30, 1);
    EditRollback::Watch watch{project};

    void mark(long long tick) {
        auto const timeline = project->timeline();
        project->execute(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
            timeline, timeline->toc(), VtMediaLib::SafeRational(tick), std::string("Marker"), 0));
    }
    int markers() const { return int(project->timeline()->toc()->numKeyFrames()); }
    std::size_t steps() const { return project->commandHistory()->numUndoCommands(); }
};

// A scope takes back what ran inside it in every project, undone steps made again included, and
// leaves what ran before it; an inner scope (a dialog's loop inside a handler) takes back only its own.
TEST(EditRollbackTest, AScopeTakesBackWhatRanInsideItInEveryProjectAndNoMore) {
    MarkedProject first;
    MarkedProject second;
    first.mark(10);
    first.mark(20);
    {
        EditRollback::Scope outer;
        first.mark(30);
        first.project->undo();
        first.project->undo();
        second.mark(5);
        {
            EditRollback::Scope inner;
            second.mark(6);
            EXPECT_TRUE(inner.recordedAny());
            EXPECT_EQ(inner.rollBack(), 1);
        }
        EXPECT_EQ(second.markers(), 1);
        EXPECT_EQ(outer.rollBack(), 2);
    }
    EXPECT_EQ(first.markers(), 2);
    EXPECT_EQ(first.steps(), 2u);
    EXPECT_EQ(first.project->commandHistory()->numRedoCommands(), 0u);
    EXPECT_EQ(second.markers(), 0);
    EXPECT_EQ(second.steps(), 0u);

    // Outside every scope, and in a scope closed without a roll back, edits stay.
    first.mark(40);
    {
        EditRollback::Scope kept;
        second.mark(7);
    }
    EXPECT_EQ(first.markers(), 3);
    EXPECT_EQ(second.markers(), 1);
    // A scope that ran nothing takes nothing back.
    EditRollback::Scope idle;
    EXPECT_FALSE(idle.recordedAny());
    EXPECT_EQ(idle.rollBack(), 0);
}

} // namespace

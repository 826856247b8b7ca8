// The test command that adds a speech bubble: one undoable command puts the fixed callout at the
// start of the timeline on the topmost free track; its outline is closed.
#include "editor/core/application/TestMenuUtil.h"

#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNode.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using VtEditorTest::EditorProject;
using VtMediaLib::Callout;
using VtMediaLib::VectorNode;

namespace {

// The callouts of the unified tracks, with the index of their track.
std::vector<std::pair<int, std::shared_ptr<Callout const>>> callouts(EditorProject const& project) {
    std::vector<std::pair<int, std::shared_ptr<Callout const>>> found;
    auto const mixer = project.unifiedMixer();
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (auto const& [start, clip] : mixer->trackAtIndex(unsigned(i))->medias())
            if (auto callout = std::dynamic_pointer_cast<Callout const>(clip))
                found.emplace_back(i, callout);
    return found;
}

double value(VectorNode const& node, char const* name) {
    auto const parameter = node.parameter<double>(name);
    return parameter ? parameter->valueAtTime(VtMediaLib::RationalTime(0)) : -1;
}

} // namespace

TEST(TestMenuUtilTest, TheBubbleLandsAtTheStartInOneUndoStepWithAClosedOutline) {
    EditorProject project;
    project.addUnifiedMixer(2);
    EditorProject::Snapshot const before = project.snapshot();
    VtEditor::TestMenuUtil::addArrow(project.zu);
    auto const added = callouts(project);
    ASSERT_EQ(added.size(), 1u);
    std::shared_ptr<Callout const> const bubble = added.front().second;
    EXPECT_EQ(bubble->trackRange().start(), 0);
    EXPECT_EQ(bubble->trackRange().duration(), 30);

    auto const root = bubble->vectorNode()->value();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->kind(), "speech-bubble");
    auto const levelOne = root->children();
    ASSERT_EQ(levelOne.size(), 1u);
    VectorNode const& path = *levelOne.front().get();
    EXPECT_EQ(path.kind(), "path");
    auto const levelTwo = path.children();
    ASSERT_EQ(levelTwo.size(), 1u);
    VectorNode const& data = *levelTwo.front().get();
    EXPECT_EQ(data.kind(), "data");
    auto const segments = data.children();
    ASSERT_EQ(segments.size(), 8u);
    EXPECT_EQ(segments.front()->kind(), "moveto-abs");
    EXPECT_EQ(segments.back()->kind(), "curveto-abs");
    // The first and last points coincide.
    EXPECT_DOUBLE_EQ(value(*segments.front().get(), "x"), 664.134);
    EXPECT_DOUBLE_EQ(value(*segments.front().get(), "y"), 250.749);
    EXPECT_DOUBLE_EQ(value(*segments.back().get(), "x"), value(*segments.front().get(), "x"));
    EXPECT_DOUBLE_EQ(value(*segments.back().get(), "y"), value(*segments.front().get(), "y"));
    EXPECT_DOUBLE_EQ(value(*std::next(segments.begin(), 3)->get(), "cp2y"), 93.22);

    // One step: undo gives the project before it back (and redo the bubble); one more undo removes it.
    project.expectOneUndoStep(before);
    ASSERT_EQ(callouts(project).size(), 1u);
    project.zu->undo();
    EXPECT_TRUE(callouts(project).empty());
}

TEST(TestMenuUtilTest, TwoBubblesLieAtTheStartOnDifferentTracks) {
    EditorProject project;
    project.addUnifiedMixer(2);
    VtEditor::TestMenuUtil::addArrow(project.zu);
    VtEditor::TestMenuUtil::addArrow(project.zu);
    auto const added = callouts(project);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_NE(added[0].first, added[1].first);
    EXPECT_EQ(added[0].second->trackRange().start(), 0);
    EXPECT_EQ(added[1].second->trackRange().start(), 0);
}

// Command grouping on a real project, the view state, the effects cache and the transient flags.
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/project/CommandCombiner.h"
#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::NotificationCount;

TEST(CommandCombinerTest, OneGestureIsOneUndoStep) {
    EditorProject p;
    auto clip = p.movie(0, 0, 60);
    std::string const before = p.document();
    int const entries = p.undoEntries();
    {
        CommandCombiner combiner(p.zu);
        p.addEffect(clip, "Glow");
        p.addEffect(clip, "DropShadow");
        p.addEffect(clip, "Sepia");
    }
    EXPECT_EQ(p.undoEntries(), entries + 1);
    std::string const after = p.document();
    p.zu->undo();
    EXPECT_EQ(p.document(), before);
    p.zu->redo();
    EXPECT_EQ(p.document(), after);

    // Once gone it merges nothing more.
    p.zu->execute(VtMediaLib::NullCmd::create());
    EXPECT_EQ(p.undoEntries(), entries + 2);
}

TEST(CommandCombinerTest, OneCommandOrNoneMergesNothing) {
    EditorProject p;
    int const entries = p.undoEntries();
    { CommandCombiner idle(p.zu); }
    EXPECT_EQ(p.undoEntries(), entries);
    {
        CommandCombiner one(p.zu);
        p.zu->execute(VtMediaLib::NullCmd::create());
    }
    EXPECT_EQ(p.undoEntries(), entries + 1);
}

namespace {

class RecordingViewController : public ProjectViewController {
public:
    void showPropertiesForAction(std::shared_ptr<ZuMediaLib::Action const>) override { ++shown; }
    int shown = 0;
};

} // namespace

TEST(SharedProjectViewStateTest, SelectingAViewAlwaysNotifies) {
    RecordingViewController controller;
    SharedProjectViewState state(&controller);
    EXPECT_EQ(state.selectedViewName(), "");
    NotificationCount told(state);
    state.selectViewNamed(SharedProjectViewState::ActionViewName);
    state.selectViewNamed(SharedProjectViewState::ActionViewName);
    EXPECT_EQ(told.count, 2);
    EXPECT_EQ(state.selectedViewName(), "ActionViewName");

    state.showPropertiesForAction(nullptr);
    EXPECT_EQ(controller.shown, 1);
    EXPECT_EQ(told.count, 3);
    EXPECT_EQ(SharedProjectViewState::MediaViewName, "MediaViewName");
    EXPECT_EQ(SharedProjectViewState::AudioViewName, "AudioViewName");
    EXPECT_EQ(SharedProjectViewState::AutoframeViewName, "AutoframeViewName");
}

TEST(CachedProjectStateTest, AsksTheModelOncePerClipUntilCleared) {
    EditorProject p;
    auto clip = p.movie(0, 0, 60);
    auto glow = p.addEffect(clip, "Glow");
    CachedProjectState cache;
    ASSERT_EQ(cache.effectsForMedia(clip).size(), 1u);

    // The model changes; the cache answers as before until cleared.
    auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(
        std::shared_ptr<VtMediaLib::Media const>(clip));
    p.zu->execute(VtMediaLib::RemoveEffectCmd::create(effectable, glow));
    EXPECT_EQ(cache.effectsForMedia(clip).size(), 1u);
    cache.clear();
    EXPECT_EQ(cache.effectsForMedia(clip).size(), 0u);
}

TEST(TransientAttributeManagerTest, FlagsLiveBesideTheModel) {
    EditorProject p;
    // A model object of the timeline: an effect of a clip.
    std::shared_ptr<VtMediaLib::VtObject const> clip = p.addEffect(p.movie(0, 0, 60), "Glow");
    TransientAttributeManager& manager = TransientAttributeManager::instance();
    EXPECT_EQ(manager.boolAttribute(clip, "hilight"), nullptr);

    auto made = manager.createBoolAttribute(clip, "hilight");
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->value());
    EXPECT_EQ(manager.boolAttribute(clip, "hilight"), made);
    EXPECT_EQ(manager.boolAttribute(clip, "highlight"), nullptr);

    // Another creation replaces the first.
    auto again = manager.createBoolAttribute(clip, "hilight");
    EXPECT_NE(again, made);
    EXPECT_EQ(manager.boolAttribute(clip, "hilight"), again);
    EXPECT_EQ(&manager, &TransientAttributeManager::instance());
}

// Command grouping on a real project, the view state, the effects cache and the transient flags.
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/project/CommandCombiner.h"
#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "medialib/attributes/SubProject.h"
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
        // The combiner lives only in this block: its end is what groups the three commands
        // executed while it was alive, so the undo count is read after the brace.
        CommandCombiner combiner(p.zu);
        p.addEffect(clip, "Glow");
        p.addEffect(clip, "DropShadow");
        p.addEffect(clip, "Sepia");
    }
    // Three effects added, yet the count grows by one.
    EXPECT_EQ(p.undoEntries(), entries + 1);
    std::string const after = p.document();
    // Comparing whole documents shows that a single undo takes back all three effects and a single
    // redo brings all three back, not just the last.
    p.zu->undo();
    EXPECT_EQ(p.document(), before);
    p.zu->redo();
    EXPECT_EQ(p.document(), after);

    // Once gone it merges nothing more.
    p.zu->execute(VtMediaLib::NullCmd::create());
    // One entry for the grouped effects and one for the null command, which stays separate because
    // the combiner is already destroyed.
    EXPECT_EQ(p.undoEntries(), entries + 2);
}

TEST(CommandCombinerTest, OneCommandOrNoneMergesNothing) {
    EditorProject p;
    int const entries = p.undoEntries();
    { CommandCombiner idle(p.zu); }
    // With no command executed in its lifetime, the combiner must not leave an empty entry on the
    // undo stack.
    EXPECT_EQ(p.undoEntries(), entries);
    {
        CommandCombiner one(p.zu);
        p.zu->execute(VtMediaLib::NullCmd::create());
    }
    // A single command keeps the one entry it made itself; grouping adds none on top.
    EXPECT_EQ(p.undoEntries(), entries + 1);
}

namespace {

// Stands in for the real controller and only counts the calls the view state forwards to it.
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
    // The second selection names the view already selected and still notifies, so two calls give a
    // count of 2.
    EXPECT_EQ(told.count, 2);
    EXPECT_EQ(state.selectedViewName(), "ActionViewName");

    // A null action is forwarded like any other and notifies the observers too, taking the count
    // from 2 to 3.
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
    // This first question fills the cache; without it the stale answer checked below could not
    // arise.
    ASSERT_EQ(cache.effectsForMedia(clip).size(), 1u);

    // The model changes; the cache answers as before until cleared.
    auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(
        std::shared_ptr<VtMediaLib::Media const>(clip));
    p.zu->execute(VtMediaLib::RemoveEffectCmd::create(effectable, glow));
    // The model has no effect left here, but the remembered list still holds one: whoever changes
    // the model must call clear.
    EXPECT_EQ(cache.effectsForMedia(clip).size(), 1u);
    cache.clear();
    EXPECT_EQ(cache.effectsForMedia(clip).size(), 0u);
}

// Parameters by name, the first parameter, effects of a kind, the metadata holder and a clip's
// playhead time answer as the model does, for every name the clip and its glow carry; after a change
// of the model they answer anew once cleared.
TEST(CachedProjectStateTest, LookupsAnswerAsTheModel) {
    EditorProject p;
    auto clip = p.movie(0, 10, 60);
    auto glow = p.addEffect(clip, "Glow");
    CachedProjectState cache;
    std::shared_ptr<VtMediaLib::Media const> const shown = clip;
    for (std::shared_ptr<VtMediaLib::Parametric const> const& owner :
         {std::shared_ptr<VtMediaLib::Parametric const>(shown),
          std::shared_ptr<VtMediaLib::Parametric const>(glow)}) {
        auto const list = owner->parameterVector();
        ASSERT_FALSE(list->empty());
        // Shared pointers compare by address, so the cache has to return the model's own parameter
        // object, not an equal copy.
        EXPECT_EQ(cache.firstParameter(owner), list->front());
        for (auto const& parameter : *list) {
            std::string const name = parameter->ident();
            EXPECT_EQ(cache.parameterWithName(owner, name), owner->paramWithName(name)) << name;
        }
        // An unknown name gives null and is no error.
        EXPECT_EQ(cache.parameterWithName(owner, "noSuchParameter"), nullptr);
    }
    EXPECT_EQ(cache.effectsOfKind(shown, "Glow"),
              std::vector<std::shared_ptr<VtMediaLib::Effect const>>{glow});
    EXPECT_EQ(cache.indexedEffectsOfKind(shown, "Glow"),
              std::vector<std::shared_ptr<VtMediaLib::Effect const>>{glow});
    EXPECT_TRUE(cache.effectsOfKind(shown, "Sepia").empty());
    // The expected value is the cast itself, so the cache must agree with it even where the cast
    // gives null.
    EXPECT_EQ(cache.metaDataOf(shown), dynamic_cast<VtMediaLib::SubProject const*>(clip.get()));
    auto const first = clip->parameterVector()->front();
    // The clip starts at 10 and lasts 60, so 10 and 69 are its first and last ticks; 40 comes
    // twice so that a repeated question is checked as well.
    for (long long const time : {10LL, 40LL, 40LL, 69LL}) {
        auto const converted = cache.firstParameterTime(shown, time);
        ASSERT_TRUE(converted.has_value());
        // The expected time takes two steps: from timeline time to the clip's parametric time,
        // then to the time of its first parameter.
        EXPECT_EQ(*converted, clip->toParameterTime(
                                  first, clip->fromGlobalToParametricTime(VtMediaLib::SafeRational(time))));
    }

    auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(shown);
    p.zu->execute(VtMediaLib::RemoveEffectCmd::create(effectable, glow));
    // One clear must empty both the plain and the indexed lookup, since each was asked for "Glow"
    // before the removal.
    cache.clear();
    EXPECT_TRUE(cache.effectsOfKind(shown, "Glow").empty());
    EXPECT_TRUE(cache.indexedEffectsOfKind(shown, "Glow").empty());
}

TEST(TransientAttributeManagerTest, FlagsLiveBesideTheModel) {
    EditorProject p;
    // A model object of the timeline: an effect of a clip.
    std::shared_ptr<VtMediaLib::VtObject const> clip = p.addEffect(p.movie(0, 0, 60), "Glow");
    // The manager is shared by the whole process, so the test uses an effect of its own new
    // project, which carries no flags yet.
    TransientAttributeManager& manager = TransientAttributeManager::instance();
    // A flag never created reads as null, which callers can tell apart from a flag that is false.
    EXPECT_EQ(manager.boolAttribute(clip, "hilight"), nullptr);

    auto made = manager.createBoolAttribute(clip, "hilight");
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->value());
    EXPECT_EQ(manager.boolAttribute(clip, "hilight"), made);
    // Names match exactly: the other spelling finds nothing.
    EXPECT_EQ(manager.boolAttribute(clip, "highlight"), nullptr);

    // Another creation replaces the first.
    auto again = manager.createBoolAttribute(clip, "hilight");
    // The first flag is still held by made, so its address cannot be reused and the inequality
    // proves a new object.
    EXPECT_NE(again, made);
    EXPECT_EQ(manager.boolAttribute(clip, "hilight"), again);
    EXPECT_EQ(&manager, &TransientAttributeManager::instance());
}

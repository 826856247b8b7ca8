// The removers and media operations on real projects: what is left after the edit, one undo step
// that brings back project and selection, and redo.
#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "editor/core/operations/EffectRemover.h"
#include "editor/core/operations/SelectedEffectRemover.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

std::vector<std::string> effectNames(MediaPtr const& clip) {
    std::vector<std::string> names;
    for (auto const& effect : std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->allEffects())
        names.push_back(effect->name());
    return names;
}

} // namespace

// The clip's own visit removes its effects of the name; the visit of the selected effect then finds
// it gone and only deselects it (before, it failed with "effect to remove isn't found").
TEST(SelectedEffectRemoverTest, AClipAndItsSelectedEffectAreClearedOnce) {
    EditorProject p;
    MediaPtr clip = p.kinds.place(ClipKind::Image, 0, 0, 100);
    auto glow = p.addEffect(clip, "Glow");
    p.addEffect(clip, "Glow");
    p.addEffect(clip, "DropShadow");
    p.selection->selectObjects({clip, glow});
    auto const before = p.snapshot();

    SelectedEffectRemover remover("Glow", p.zu, p.selection);
    ASSERT_NO_THROW(p.selection->applyOperatorToSelectedObjects(remover));

    EXPECT_EQ(effectNames(clip), std::vector<std::string>{"DropShadow"});
    EXPECT_FALSE(p.selection->isSelected(glow));
    EXPECT_TRUE(p.selection->isMediaSelected(clip));
    p.expectOneUndoStep(before);
}

TEST(SelectedEffectRemoverTest, ClipSpeedGoesOnlyByItsOwnName) {
    for (std::string const& name : {ClipSpeedUtil::clipSpeedEffectName, std::string("Glow")}) {
        SCOPED_TRACE(name);
        EditorProject p;
        MediaPtr clip = p.kinds.place(ClipKind::Image, 0, 0, 100);
        ClipSpeedAdder adder(p.zu);
        p.selection->selectMedia(clip);
        p.selection->applyOperationToSelectedMedia(adder);
        ASSERT_TRUE(ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value());
        p.selection->selectObject(std::shared_ptr<ClipSpeedEffect const>(ClipSpeedEffect::create(clip)));
        auto const before = p.snapshot();

        SelectedEffectRemover remover(name, p.zu, p.selection);
        p.selection->applyOperatorToSelectedObjects(remover);

        EXPECT_EQ(ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value(),
                  name != ClipSpeedUtil::clipSpeedEffectName);
        p.expectOneUndoStep(before);
    }
}

TEST(SelectedEffectRemoverTest, AnEmptySelectionExecutesNothing) {
    EditorProject p;
    p.kinds.place(ClipKind::Image, 0, 0, 100);
    auto const before = p.snapshot();
    SelectedEffectRemover remover("Glow", p.zu, p.selection);
    p.selection->applyOperatorToSelectedObjects(remover);
    p.expectUnchanged(before);
}

TEST(EffectRemoverTest, RemovesEveryEffectOfTheNameFromTheSelectedClips) {
    EditorProject p;
    MediaPtr first = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr second = p.kinds.place(ClipKind::Image, 1, 0, 100);
    MediaPtr without = p.kinds.place(ClipKind::Image, 2, 0, 100);
    auto glow = p.addEffect(first, "Glow");
    p.addEffect(first, "DropShadow");
    p.addEffect(first, "Glow");
    p.addEffect(second, "Glow");
    p.selection->selectMedias({first, second, without});
    auto const before = p.snapshot();

    EffectRemover remover(p.zu, glow);
    EXPECT_TRUE(p.selection->canApplyOperationToSelectedMedia(remover));
    p.selection->applyOperationToSelectedMedia(remover);

    EXPECT_EQ(effectNames(first), std::vector<std::string>{"DropShadow"});
    EXPECT_TRUE(effectNames(second).empty());
    p.expectOneUndoStep(before);
}

TEST(ClipSpeedOperationsTest, AddAndRemoveSkipClipsThatNeedNothing) {
    EditorProject p;
    MediaPtr slow = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr plain = p.kinds.place(ClipKind::Image, 1, 0, 100);
    p.selection->selectMedia(slow);
    ClipSpeedAdder first(p.zu);
    p.selection->applyOperationToSelectedMedia(first);
    p.selection->selectMedia(plain);
    // The flag is made on its first query, outside any command, and stays.
    ClipSpeedUtil::clipSpeedAttributeForMedia(plain);
    auto const before = p.snapshot();

    ClipSpeedRemover remover(p.zu);
    EXPECT_FALSE(remover.canApply(plain));
    EXPECT_TRUE(remover.canApply(slow));
    p.selection->applyOperationToSelectedMedia(remover);
    EXPECT_FALSE(ClipSpeedUtil::clipSpeedAttributeForMedia(slow)->value());
    p.expectOneUndoStep(before);
}

TEST(ClipSpeedEffectTest, OneObjectPerClipCoveringTheClip) {
    EditorProject p;
    MediaPtr clip = p.kinds.place(ClipKind::Image, 0, 9000, 300);
    MediaPtr other = p.kinds.place(ClipKind::Image, 1, 0, 50);
    auto effect = ClipSpeedEffect::create(clip);
    EXPECT_EQ(ClipSpeedEffect::create(clip), effect);
    EXPECT_NE(ClipSpeedEffect::create(other), effect);
    EXPECT_EQ(effect->range().start(), 0);
    EXPECT_EQ(effect->range().duration(), 300);
}

// Every action of a selected clip in the bin goes, in one undo step; an unselected clip keeps its own,
// and so does the selected clip in the other bin.
TEST(ActionRemoverTest, TheSelectedClipsLoseTheirActions) {
    EditorProject p;
    MediaPtr selected = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr other = p.kinds.place(ClipKind::Image, 1, 0, 100);
    p.addAction(selected, 10, 20);
    p.addAction(selected, 50, 20);
    p.addAction(other, 10, 20);
    p.selection->selectMedia(selected);
    auto const before = p.snapshot();

    ActionRemover remover(p.zu->actionBin(), p.zu);
    p.selection->applyOperatorToSelectedObjects(remover);

    auto const left = p.zu->actionBin()->mediasActions(selected);
    EXPECT_TRUE(!left || left->empty());
    ASSERT_TRUE(p.zu->actionBin()->mediasActions(other));
    EXPECT_EQ(p.zu->actionBin()->mediasActions(other)->size(), 1u);
    p.expectOneUndoStep(before);

    // The sound bin holds nothing of the picture: removing from it changes nothing but opens its step.
    ActionRemover sound(p.zu->audioActionBin(), p.zu);
    std::string const document = p.document();
    p.selection->applyOperatorToSelectedObjects(sound);
    EXPECT_EQ(p.document(), document);
}

// Both edges' transitions of a selected clip go, in one undo step; an unselected clip keeps its own.
TEST(TransitionRemoverTest, TheSelectedClipsLoseBothEdges) {
    EditorProject p;
    MediaPtr selected = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr other = p.kinds.place(ClipKind::Image, 1, 0, 100);
    ZuMediaLib::TransitionDescription fade;
    fade.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    for (MediaPtr const& clip : {selected, other}) {
        auto const owned = std::const_pointer_cast<VtMediaLib::Media>(clip);
        p.zu->execute(ZuMediaLib::AddLeftTransitionCmd::create(owned, "Visual", fade, 20));
        p.zu->execute(ZuMediaLib::AddRightTransitionCmd::create(owned, "Visual", fade, 20));
        // The bin's entry for the clip, as the timeline makes it when it shows the clip.
        p.zu->videoEdgeTransitionBin()->createEdgeTransitionsForMedia(clip);
    }
    auto edges = [](MediaPtr const& clip) {
        auto const& modifiable = dynamic_cast<VtMediaLib::EdgeModifiable const&>(*clip);
        return modifiable.leftEdgeModifications("Visual").size() +
               modifiable.rightEdgeModifications("Visual").size();
    };
    ASSERT_EQ(edges(selected), 2u);
    p.selection->selectMedia(selected);
    auto const before = p.snapshot();

    TransitionRemover remover(p.zu->videoEdgeTransitionBin(), p.zu->audioEdgeTransitionBin(), p.zu);
    p.selection->applyOperatorToSelectedObjects(remover);

    EXPECT_EQ(edges(selected), 0u);
    EXPECT_EQ(edges(other), 2u);
    p.expectOneUndoStep(before);
}

// The clip controller's filter clipboard and filter removal on real clips: copies keep only the
// values at time zero and are shared by every window, pasting goes to the selected clips that take
// the effect, and "Remove All FX" takes every effect and the clip speed of the selected clips off in
// one undo step, or nothing at all when a removal fails.
#include "core/timeline/ShownClips.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"

#include <gtest/gtest.h>

using VtEditorTest::chooseInClipMenu;
using VtEditorTest::ClipTimeline;
using VtEditorTest::openClipMenu;
using VtEditorTest::placeShown;
using VtMediaLib::EffectDef;
using VtMediaLib::RationalTime;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;

VtMediaLib::Effectable const& effectsOf(MediaPtr const& clip) {
    return dynamic_cast<VtMediaLib::Effectable const&>(*clip);
}

std::vector<std::string> effectNames(MediaPtr const& clip) {
    std::vector<std::string> names;
    for (auto const& effect : effectsOf(clip).allEffects())
        names.push_back(effect->name());
    return names;
}

std::shared_ptr<VtMediaLib::Parameter<double> const> radiusOf(EffectPtr const& effect) {
    auto const glow = std::dynamic_pointer_cast<VtMediaLib::GenericEffect const>(effect);
    return std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(
        glow->parameterWithName(EffectDef::glow_radiusParameterName));
}

// A clip with clip speed: its flag set and twice as fast as its material.
void giveClipSpeed(ClipTimeline& w, MediaPtr const& clip) {
    w.p.zu->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(
        VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(clip), true));
    w.p.zu->execute(VtMediaLib::StretchCmd::create(clip, 0.5));
}

// Copies carry the source's kind and its values at time zero; a later keyframe is lost, and pasting
// puts such a copy on every selected clip.
TEST(MediaControllerFiltersTest, ACopyKeepsTheValuesAtTimeZeroOnly) {
    ClipTimeline w;
    MediaPtr const source = placeShown(w, ClipKind::Video, 0, 0, 60);
    MediaPtr const target = placeShown(w, ClipKind::Image, 1, 0, 60);
    MediaPtr const other = placeShown(w, ClipKind::Callout, 2, 0, 60);
    auto const glow = std::dynamic_pointer_cast<VtMediaLib::GenericEffect>(
        std::const_pointer_cast<VtMediaLib::Effect>(w.p.addEffect(source, EffectDef::glowEffectName)));
    auto const radius = std::dynamic_pointer_cast<VtMediaLib::Parameter<double>>(
        glow->parameterWithName(EffectDef::glow_radiusParameterName));
    ASSERT_NE(radius, nullptr);
    radius->changeKeyFrame(RationalTime(0), 7.0);
    radius->addKeyFrame(RationalTime(30), 21.0, RationalTime(0));
    ASSERT_DOUBLE_EQ(radius->valueAtTime(RationalTime(30)), 21.0);

    w.clips().copyFilters({glow, w.p.addEffect(source, EffectDef::sepiaEffectName)});
    EXPECT_TRUE(w.clips().hasCopiedFilters());

    w.p.selection->selectObjects({target, other});
    EXPECT_TRUE(w.clips().canPasteFilters());
    auto const before = w.p.snapshot();
    w.clips().pasteFilters();

    for (MediaPtr const& clip : {target, other}) {
        ASSERT_EQ(effectNames(clip),
                  (std::vector<std::string>{EffectDef::glowEffectName, EffectDef::sepiaEffectName}));
        auto const pasted = radiusOf(effectsOf(clip).effectAtIndex(0));
        ASSERT_NE(pasted, nullptr);
        EXPECT_DOUBLE_EQ(pasted->valueAtTime(RationalTime(0)), 7.0);
        EXPECT_DOUBLE_EQ(pasted->valueAtTime(RationalTime(30)), 7.0);
    }
    w.p.expectReplays(before);

    // Pasting leaves the clipboard as it was: the same filters go on again.
    w.p.selection->setSelectedMedia({source});
    w.clips().pasteFilters();
    EXPECT_EQ(effectNames(source).size(), 2u);
    EXPECT_TRUE(w.clips().hasCopiedFilters());
}

TEST(MediaControllerFiltersTest, CopyingNothingEmptiesTheClipboard) {
    ClipTimeline w;
    MediaPtr const clip = placeShown(w, ClipKind::Video, 0, 0, 60);
    w.clips().copyFilters({w.p.addEffect(clip, EffectDef::glowEffectName)});
    ASSERT_TRUE(w.clips().hasCopiedFilters());

    w.clips().copyFilters({});

    EXPECT_FALSE(w.clips().hasCopiedFilters());
    EXPECT_FALSE(w.clips().canPasteFilters(clip));
    w.p.selection->selectMedia(clip);
    EXPECT_FALSE(w.clips().canPasteFilters());
    auto const before = w.p.snapshot();
    w.clips().pasteFilters();
    EXPECT_EQ(w.p.document(), before.document);
}

// The clipboard belongs to the program: what one window copied, another project's window pastes.
TEST(MediaControllerFiltersTest, TheClipboardIsSharedByEveryWindow) {
    ClipTimeline w;
    MediaPtr const source = placeShown(w, ClipKind::Video, 0, 0, 60);
    w.clips().copyFilters({w.p.addEffect(source, EffectDef::sepiaEffectName)});

    VtEditorTest::EditorProject otherProject;
    otherProject.addUnifiedMixer(1);
    VtEditorTest::TimelineWindow other(otherProject);
    MediaPtr const target = otherProject.placeOnUnified(ClipKind::Image, 0, 0, 60);
    otherProject.selection->selectMedia(target);
    VtEditor::MediaController& otherClips = *other.hub->mediaController();
    EXPECT_TRUE(otherClips.canPasteFilters(target));
    otherClips.pasteFilters();
    EXPECT_EQ(effectNames(target), (std::vector<std::string>{EffectDef::sepiaEffectName}));
}

// A sound clip takes only sound effects: one suitable filter among the copies is enough.
TEST(MediaControllerFiltersTest, AClipTakesThePasteWhenOneCopiedFilterSuitsIt) {
    ClipTimeline w;
    MediaPtr const movie = placeShown(w, ClipKind::Video, 0, 0, 60);
    MediaPtr const sound = placeShown(w, ClipKind::Audio, 1, 0, 60);

    w.clips().copyFilters({w.p.addEffect(movie, EffectDef::glowEffectName)});
    EXPECT_FALSE(w.clips().canPasteFilters(sound));
    EXPECT_TRUE(w.clips().canPasteFilters(movie));

    w.clips().copyFilters(
        {w.p.addEffect(movie, EffectDef::sepiaEffectName), w.p.addEffect(sound, EffectDef::pitchEffectName)});
    EXPECT_TRUE(w.clips().canPasteFilters(sound));
    w.p.selection->selectMedia(sound);
    EXPECT_TRUE(w.clips().canPasteFilters());
    EXPECT_TRUE(w.clips().selectedMediaAcceptFilters({w.p.addEffect(sound, EffectDef::pitchEffectName)}));
}

TEST(MediaControllerFiltersTest, RemovingAFilterTakesItFromEverySelectedClip) {
    ClipTimeline w;
    MediaPtr const a = placeShown(w, ClipKind::Video, 0, 0, 60);
    MediaPtr const b = placeShown(w, ClipKind::Image, 1, 0, 60);
    MediaPtr const unselected = placeShown(w, ClipKind::Image, 2, 0, 60);
    EffectPtr const glow = w.p.addEffect(a, EffectDef::glowEffectName);
    w.p.addEffect(a, EffectDef::sepiaEffectName);
    w.p.addEffect(b, EffectDef::glowEffectName);
    w.p.addEffect(unselected, EffectDef::glowEffectName);
    w.p.selection->selectObjects({a, b});
    auto const before = w.p.snapshot();

    w.clips().removeFilterFromMedia(glow, b);

    EXPECT_EQ(effectNames(a), (std::vector<std::string>{EffectDef::sepiaEffectName}));
    EXPECT_TRUE(effectNames(b).empty());
    EXPECT_EQ(effectNames(unselected), (std::vector<std::string>{EffectDef::glowEffectName}));
    w.p.expectReplays(before);
}

// Two selected clips with three effects each, one with clip speed: the menu item leaves no effect and
// normal speed; one undo brings all six effects and the clip speed back.
TEST(MediaControllerFiltersTest, RemoveAllFxIsOneUndoStep) {
    ClipTimeline w;
    MediaPtr const movie = placeShown(w, ClipKind::Video, 0, 0, 60);
    MediaPtr const image = placeShown(w, ClipKind::Image, 1, 0, 60);
    for (MediaPtr const& clip : {movie, image}) {
        w.p.addEffect(clip, EffectDef::glowEffectName);
        w.p.addEffect(clip, EffectDef::sepiaEffectName);
        w.p.addEffect(clip, EffectDef::comicEffectName);
    }
    giveClipSpeed(w, image);
    ASSERT_EQ(image->trackRange().duration(), 30);
    w.p.selection->selectObjects({movie, image});
    auto const before = w.p.snapshot();

    ASSERT_TRUE(chooseInClipMenu(w, image, "Remove All FX"));

    EXPECT_TRUE(effectNames(movie).empty());
    EXPECT_TRUE(effectNames(image).empty());
    EXPECT_FALSE(VtEditor::ClipSpeedUtil::hasClipSpeed(image));
    EXPECT_EQ(image->trackRange().duration(), 60);
    w.p.expectReplays(before);
}

// A clip that never had clip speed keeps its speed and its length, even when it plays stretched: only
// clips whose clip-speed flag is set go back to normal speed.
TEST(MediaControllerFiltersTest, RemoveAllFxLeavesTheSpeedOfClipsWithoutClipSpeed) {
    ClipTimeline w;
    MediaPtr const stretched = placeShown(w, ClipKind::Video, 0, 0, 60);
    w.p.zu->execute(VtMediaLib::StretchCmd::create(stretched, 2.0));
    w.p.addEffect(stretched, EffectDef::glowEffectName);
    ASSERT_EQ(stretched->trackRange().duration(), 120);
    w.p.selection->selectMedia(stretched);
    auto const before = w.p.snapshot();

    w.clips().removeAllFilters();

    EXPECT_TRUE(effectNames(stretched).empty());
    EXPECT_EQ(stretched->trackRange().duration(), 120);
    EXPECT_FALSE(VtEditor::ClipSpeedUtil::hasClipSpeed(stretched));
    w.p.expectReplays(before);
}

// Back at normal speed the second clip would run into its neighbour: it goes on a track of its own at
// its track's place, the neighbour staying where it was, all in the one undo step.
TEST(MediaControllerFiltersTest, RemoveAllFxMovesAClipThatWouldRunIntoItsNeighbourToATrackOfItsOwn) {
    ClipTimeline w;
    MediaPtr const free = placeShown(w, ClipKind::Image, 0, 0, 60);
    MediaPtr const blocked = placeShown(w, ClipKind::Image, 1, 0, 60);
    w.p.addEffect(blocked, EffectDef::sepiaEffectName);
    giveClipSpeed(w, free);
    giveClipSpeed(w, blocked);
    MediaPtr const neighbour = placeShown(w, ClipKind::Callout, 1, 30, 20);
    w.p.selection->selectObjects({free, blocked});
    auto const before = w.p.snapshot();

    w.clips().removeAllFilters();

    EXPECT_TRUE(effectNames(blocked).empty());
    EXPECT_EQ(free->trackRange().duration(), 60);
    EXPECT_EQ(blocked->trackRange().duration(), 60);
    EXPECT_EQ(blocked->parentTrack().lock(), w.p.unifiedTrack(1));
    EXPECT_EQ(neighbour->parentTrack().lock(), w.p.unifiedTrack(2));
    EXPECT_EQ(neighbour->trackRange().start(), 30);
    w.p.expectReplays(before);
}

} // namespace

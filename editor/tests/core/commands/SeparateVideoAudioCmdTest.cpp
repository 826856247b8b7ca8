// Separating joined clips on the editor's unified mixer of a real project: the parts' tracks and
// starts, the clips pushed out of the way, and what the parts take over (audio effects, animations,
// name, clip-speed flag); each checked through undo and redo. Also the selection's operation that
// separates every selected joined clip in one undo step.
#include "editor/core/commands/SeparateVideoAudioCmd.h"

#include "ReplayCheck.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/commands/AddActionCmd.h"
#include "editor/core/operations/SeparateMediaOperation.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

struct Parts {
    std::shared_ptr<AudioMedia const> audio;
    std::shared_ptr<VisualMedia const> visual;
};

Parts partsOf(UnifiedMedia const& media) {
    Parts parts;
    media.accessInternals([&](auto const& audio, auto const& visual) {
        parts.audio = audio;
        parts.visual = visual;
    });
    return parts;
}

std::shared_ptr<SeparateVideoAudioCmd> separation(EditorProject& p,
                                                  std::shared_ptr<UnifiedMedia const> const& media) {
    return SeparateVideoAudioCmd::create(p.unifiedMixer(), media);
}

// A joined clip on the track. Its first separation is the one checked: its undo must leave nothing of
// the parts' stay on the tracks (their action-bin entries) in the document.
std::shared_ptr<UnifiedMedia const> placeJoined(EditorProject& p, int track, long long start,
                                                long long duration) {
    auto const joined = std::dynamic_pointer_cast<UnifiedMedia const>(
        p.placeOnUnified(ClipKind::Unified, track, start, duration));
    return joined;
}

// A joined clip on track 2 of 5; a clip on track 3 overlaps it and one on track 4 overlaps that one.
TEST(SeparateVideoAudioCmd, PutsTheAudioAboveAndPushesWhatIsInTheWay) {
    EditorProject p;
    p.addUnifiedMixer(5);
    auto const joined = placeJoined(p, 2, 0, 60);
    p.placeOnUnified(ClipKind::Image, 3, 30, 60);
    p.placeOnUnified(ClipKind::Image, 4, 80, 20);
    auto const before = p.snapshot();
    ASSERT_EQ("[][][0..60 ][30..90 ][80..100 ]", p.unifiedLayout());

    ASSERT_TRUE(p.zu->zuExecute(separation(p, joined)));
    EXPECT_EQ("[][][0..60 ][0..60 ][30..90 ][80..100 ]", p.unifiedLayout());
    Parts const parts = partsOf(*joined);
    EXPECT_EQ(p.unifiedTrack(2), parts.visual->parentTrack().lock());
    EXPECT_EQ(p.unifiedTrack(3), parts.audio->parentTrack().lock());
    EXPECT_FALSE(joined->parentTrack().lock());
    // The joined clip had no clip-speed flag: reading it made none.
    EXPECT_FALSE(ClipSpeedUtil::existingClipSpeedAttribute(joined));
    VtEditorTest::expectReplays(p, before);
}

TEST(SeparateVideoAudioCmd, OnTheTopTrackAppendsATrackForTheAudio) {
    EditorProject p;
    p.addUnifiedMixer(2);
    auto const joined = placeJoined(p, 1, 10, 60);
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->zuExecute(separation(p, joined)));
    EXPECT_EQ("[][10..70 ][10..70 ]", p.unifiedLayout());
    VtEditorTest::expectReplays(p, before);
}

// Audio effects move to the sound, the others stay on the picture; the sound takes the joined clip's
// name and both parts its clip-speed flag; its animations go to the picture, those of its sound to the
// sound.
TEST(SeparateVideoAudioCmd, ThePartsTakeOverWhatBelongedToTheJoinedClip) {
    EditorProject p;
    p.addUnifiedMixer(2);
    auto const joined = placeJoined(p, 0, 0, 60);
    Parts const parts = partsOf(*joined);
    ASSERT_TRUE(EffectLibrary::instance().isAudioEffectName("Declipper"));
    ASSERT_FALSE(EffectLibrary::instance().isAudioEffectName("Comic"));
    std::shared_ptr<Effect const> const sound =
        std::make_shared<GenericEffect>("Declipper", std::weak_ptr<ThreadSafe const>(p.zu));
    std::shared_ptr<Effect const> const picture =
        std::make_shared<GenericEffect>("Comic", std::weak_ptr<ThreadSafe const>(p.zu));
    auto const visualEffects = std::dynamic_pointer_cast<Effectable const>(parts.visual);
    p.zu->execute(AddEffectCmd::create(visualEffects, sound));
    p.zu->execute(AddEffectCmd::create(visualEffects, picture));
    p.zu->execute(
        SetAttributeValueCmd<std::string>::create(joined->identAttribute(), std::string("Interview")));
    p.zu->execute(
        SetAttributeValueCmd<bool>::create(ClipSpeedUtil::clipSpeedAttributeForMedia(joined), true));
    p.addAction(joined, 0, 20);
    p.addAction(joined, 30, 20);
    ZuMediaLib::ActionDescription louder;
    louder.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("volume", ZuMediaLib::OrigToModified(), "0.5"));
    p.zu->zuExecute(ZuMediaLib::AddActionCmd::create(joined, p.zu->audioActionBin(), louder, SafeRational(10),
                                                     SafeRational(20)));
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->zuExecute(separation(p, joined)));
    auto const audioEffects = std::dynamic_pointer_cast<Effectable const>(parts.audio);
    ASSERT_EQ(1, audioEffects->numEffects());
    EXPECT_EQ(sound, audioEffects->effectAtIndex(0));
    ASSERT_EQ(1, visualEffects->numEffects());
    EXPECT_EQ(picture, visualEffects->effectAtIndex(0));
    EXPECT_EQ("Interview",
              std::dynamic_pointer_cast<Identified const>(parts.audio)->identAttribute()->value());
    EXPECT_TRUE(ClipSpeedUtil::hasClipSpeed(parts.audio));
    EXPECT_TRUE(ClipSpeedUtil::hasClipSpeed(parts.visual));
    EXPECT_EQ(2u, p.zu->actionBin()->mediasActions(std::shared_ptr<Media const>(parts.visual))->size());
    EXPECT_TRUE(p.zu->actionBin()->mediasActions(std::shared_ptr<Media const>(joined))->empty());
    EXPECT_EQ(1u, p.zu->audioActionBin()->mediasActions(std::shared_ptr<Media const>(parts.audio))->size());
    EXPECT_TRUE(p.zu->audioActionBin()->mediasActions(std::shared_ptr<Media const>(joined))->empty());
    VtEditorTest::expectReplays(p, before);
}

// A joined clip's own range is not a file's, so the model links no other clip back to it; a clip it
// lists as linked (as a document may hold) stays on its track, no longer listed, and undo lists it
// again.
TEST(SeparateVideoAudioCmd, LeavesALinkedClipOnItsTrack) {
    EditorProject p;
    p.addUnifiedMixer(3);
    auto const joined = placeJoined(p, 1, 0, 60);
    auto const partner = p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    p.kinds.edit([&](CommandHandler& handler) { handler.addLink(joined, partner); });
    ASSERT_TRUE(joined->isLinkedWith(partner));
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->zuExecute(separation(p, joined)));
    EXPECT_EQ("[0..60 ][0..60 ][0..60 ]", p.unifiedLayout());
    EXPECT_EQ(p.unifiedTrack(0), partner->parentTrack().lock());
    EXPECT_FALSE(joined->isLinkedWith(partner));
    VtEditorTest::expectReplays(p, before);
    p.zu->undo();
    EXPECT_TRUE(joined->isLinkedWith(partner));
}

TEST(SeparateVideoAudioCmd, NamesItself) {
    EditorProject p;
    p.addUnifiedMixer(1);
    auto const command = separation(p, placeJoined(p, 0, 0, 60));
    EXPECT_EQ("SeparateVideoAudioCmd", command->description());
    std::ostringstream out;
    command->toXML(out);
    EXPECT_EQ(0u, out.str().find("<SeparateVideoAudioCmd id="));
}

// Two joined clips and a movie selected: one undo step separates both joined clips and ends with
// nothing selected; its undo brings the selection back.
TEST(SeparateMediaOperation, SeparatesTheSelectedJoinedClipsInOneStep) {
    EditorProject p;
    p.addUnifiedMixer(3);
    auto const first = placeJoined(p, 0, 0, 60);
    auto const second = placeJoined(p, 0, 100, 60);
    auto const movie = p.placeOnUnified(ClipKind::Video, 2, 0, 60);
    p.selection->selectMedia(first);
    p.selection->selectMedia(second);
    p.selection->selectMedia(movie);
    auto const before = p.snapshot();

    SeparateMediaOperation operation(p.zu, p.selection);
    EXPECT_TRUE(p.selection->canApplyOperationToSelectedMedia(operation));
    p.selection->applyOperationToSelectedMedia(operation);
    EXPECT_EQ("[0..60 100..160 ][0..60 100..160 ][0..60 ]", p.unifiedLayout());
    EXPECT_TRUE(p.selection->selectedSet().empty());
    VtEditorTest::expectReplays(p, before);

    p.selection->deselectAll();
    p.selection->selectMedia(movie);
    EXPECT_FALSE(p.selection->canApplyOperationToSelectedMedia(SeparateMediaOperation(p.zu, p.selection)));
}

} // namespace

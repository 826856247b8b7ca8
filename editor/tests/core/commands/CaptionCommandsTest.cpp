// The caption commands on real clips of a real project (a sound clip and a caption clip on the
// editor's unified mixer): clearing a mixer or a clip, merging, splitting and filling with blank
// captions, each compared as a written project after the edit, undo and redo.
#include "ReplayCheck.h"
#include "editor/core/commands/AddCaptionsCmd.h"
#include "editor/core/commands/ClearCaptionsOnMediaCmd.h"
#include "editor/core/commands/ClearCaptionsOnMixerCmd.h"
#include "editor/core/commands/MergeCaptionCmd.h"
#include "editor/core/commands/SplitCaptionCmd.h"
#include "editor/core/util/RTFUtils.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::captionable;
using VtEditorTest::captionAt;
using VtEditorTest::captionsOf;
using VtEditorTest::EditorProject;
using VtEditorTest::setCaptions;
using VtTest::ClipKind;

namespace {

// Each test places clips on the unified mixer of its own project, gives them captions, runs one
// command through `p.zu` and reads the result back as text. `captionsOf` writes each caption as
// its tick, a colon and its text, with `[^]` after an upper one, so an empty string means no
// captions. Tests of a real change take a snapshot once the setup is done and pass it to
// `expectReplays`, so that undo and redo are compared around the command alone. Tests of a refused
// change look for zero recorded steps and an equal document instead.
class CaptionCommandsTest : public ::testing::Test {
protected:
    CaptionCommandsTest() { p.addUnifiedMixer(3); }

    // A sound clip over [start, start + duration) of unified track `index`.
    std::shared_ptr<Media> sound(int index, long long start, long long duration) {
        return p.placeOnUnified(ClipKind::Audio, index, start, duration);
    }

    EditorProject p;
};

// The two kinds of clip end differently: the sound clip stays on its track and loses only its
// captions, while the caption clip is taken off track 1. The emptied track itself remains, so the
// layout still shows three.
TEST_F(CaptionCommandsTest, ClearingAMixerRemovesEveryCaptionAndTheCaptionClips) {
    auto const audio = sound(0, 0, 90);
    setCaptions(p, audio, {{0, "one"}, {30, "two"}, {60, "three"}});
    auto const caption = p.placeOnUnified(ClipKind::Caption, 1, 100, 60);
    auto const before = p.snapshot();
    auto const command = ClearCaptionsOnMixerCmd::create(p.unifiedMixer());
    p.zu->execute(command);
    EXPECT_EQ(captionsOf(*audio), "");
    // The parent track is a weak pointer, expired once the clip is on no track. The local
    // `caption` keeps the clip alive so that it can still be asked.
    EXPECT_TRUE(caption->parentTrack().expired());
    EXPECT_EQ(p.unifiedLayout(), "[0..90 ][][]");
    VtEditorTest::expectReplays(p, before);
}

TEST_F(CaptionCommandsTest, ClearingAClipWithoutCaptionsDoesNothing) {
    auto const audio = sound(0, 0, 90);
    auto const picture = p.placeOnUnified(ClipKind::Image, 1, 0, 90);
    // A sound clip's caption parameter is made the first time it is asked for.
    EXPECT_EQ(captionsOf(*audio), "");
    // Must come after the `captionsOf` call, which makes the caption parameter; otherwise making
    // it could show up as a difference in the final comparison.
    std::string const before = p.document();
    for (auto const& clip : {std::shared_ptr<Media const>(audio), std::shared_ptr<Media const>(picture)}) {
        auto const command = ClearCaptionsOnMediaCmd::create(clip);
        p.zu->execute(command);
        // The command is executed like any other but ends up holding no step, so there is nothing
        // in it to undo.
        EXPECT_EQ(command->numUndoCommands(), 0u);
    }
    EXPECT_EQ(p.document(), before);
}

TEST_F(CaptionCommandsTest, MergingJoinsTheTextsAndKeepsTheFirstPosition) {
    auto const audio = sound(0, 0, 90);
    setCaptions(p, audio, {{0, "Hello", CaptionData::Upper}, {30, "world"}, {60, "rest"}});
    auto const before = p.snapshot();
    // Only the first caption is named; its partner is the keyframe that follows it. Here the one
    // at 30 disappears, so the joined caption keeps its start at 0 and its upper position and now
    // lasts until 60.
    p.zu->execute(MergeCaptionCmd::create(captionable(audio), captionAt(audio, 0)));
    EXPECT_EQ(captionsOf(*audio), "0:Hello world[^] 60:rest");
    VtEditorTest::expectReplays(p, before);
}

TEST_F(CaptionCommandsTest, MergingRichCaptionsGivesOneRichText) {
    auto const audio = sound(0, 0, 90);
    setCaptions(p, audio, {{0, "{\\rtf1 A}"}, {30, "{\\rtf1\\ansi\n{\\fonttbl}\nB}"}});
    p.zu->execute(MergeCaptionCmd::create(captionable(audio), captionAt(audio, 0)));
    // The expected text comes from the same helper instead of a literal, so this test fixes that
    // rich captions are joined by `RTFUtils::concatenate`, not with a plain space, and leaves the
    // exact RTF open.
    EXPECT_EQ(captionsOf(*audio),
              "0:" + RTFUtils::concatenate("{\\rtf1 A}", "{\\rtf1\\ansi\n{\\fonttbl}\nB}"));
}

TEST_F(CaptionCommandsTest, MergeAndSplitWithoutClipOrKeyFrameChangeNothing) {
    auto const audio = sound(0, 0, 90);
    setCaptions(p, audio, {{0, "last"}});
    std::string const before = p.document();
    // All five are created before the first one runs. They can share the caption at 0 because none
    // of them may change it.
    std::shared_ptr<Command> const commands[] = {
        MergeCaptionCmd::create(nullptr, captionAt(audio, 0)),
        MergeCaptionCmd::create(captionable(audio), nullptr),
        MergeCaptionCmd::create(captionable(audio), captionAt(audio, 0)), // the last: nothing follows
        SplitCaptionCmd::create(nullptr, captionAt(audio, 0)),
        SplitCaptionCmd::create(captionable(audio), nullptr)};
    for (auto const& command : commands) {
        p.zu->execute(command);
        // The array holds plain `Command` pointers, and the step count belongs to `MultiCommand`.
        // The cast is unchecked, so a command added to this list must derive from `MultiCommand`.
        EXPECT_EQ(std::static_pointer_cast<MultiCommand>(command)->numUndoCommands(), 0u);
    }
    EXPECT_EQ(p.document(), before);
}

TEST_F(CaptionCommandsTest, SplittingAddsTheSecondHalfAtTheMiddle) {
    auto const audio = sound(0, 0, 90);
    // The odd end tick makes the rounding visible: half of 31 is 15.5, and the split falls on 15,
    // not 16. Both halves keep the text and the upper position.
    setCaptions(p, audio, {{0, "cut", CaptionData::Upper}, {31, "after"}});
    auto const before = p.snapshot();
    EXPECT_TRUE(SplitCaptionCmd::canSplit(captionable(audio), captionAt(audio, 0)));
    // This is the range of the first half only; its end is where the second caption will start.
    auto const half = SplitCaptionCmd::splitCaptionRange(*captionable(audio), captionAt(audio, 0));
    EXPECT_EQ(half.start(), 0);
    EXPECT_EQ(half.duration(), 15);
    p.zu->execute(SplitCaptionCmd::create(captionable(audio), captionAt(audio, 0)));
    EXPECT_EQ(captionsOf(*audio), "0:cut[^] 15:cut[^] 31:after");
    VtEditorTest::expectReplays(p, before);
}

TEST_F(CaptionCommandsTest, ACaptionSplitsWhenItsFirstHalfLastsHalfASecond) {
    auto const audio = sound(0, 0, 120);
    // The first half needs 15 ticks. 0..31 and 10..40 give at least that, 10..39 gives only 14.5,
    // and 50..51 is far too short. The caption at `end` is there just to end the one being tested.
    struct Case {
        long long start, end;
        bool splits;
    } const cases[] = {{0, 31, true}, {10, 39, false}, {10, 40, true}, {50, 51, false}};
    for (auto const& c : cases) {
        // A project for each case keeps the captions of one case from ending or following those of
        // the next.
        EditorProject fresh;
        fresh.addUnifiedMixer(1);
        auto const clip = fresh.placeOnUnified(ClipKind::Audio, 0, 0, 120);
        setCaptions(fresh, clip, {{c.start, "x"}, {c.end, "y"}});
        EXPECT_EQ(SplitCaptionCmd::canSplit(captionable(clip), captionAt(clip, c.start)), c.splits)
            << c.start << ".." << c.end;
    }
    // The last caption lasts until the clip's end.
    setCaptions(p, audio, {{90, "end"}});
    // From 90 to the clip's end at 120 are 30 ticks, just enough for a first half of 15.
    EXPECT_TRUE(SplitCaptionCmd::canSplit(captionable(audio), captionAt(audio, 90)));
    EXPECT_EQ(SplitCaptionCmd::splitCaptionRange(*captionable(audio), captionAt(audio, 90)).duration(), 15);
}

TEST_F(CaptionCommandsTest, ACaptionStartingBeforeTheClipSplitsFromTheClipStart) {
    // The clip shows its file from tick 30 on: a caption may start before the clip does.
    auto const audio = sound(0, 0, 90);
    setCaptions(p, audio, {{-20, "early"}, {40, "later"}});
    // Only the part from the clip's start counts: 0..40 is halved to 20. Halving the full 60 ticks
    // from -20 would put the split at 10.
    auto const half = SplitCaptionCmd::splitCaptionRange(*captionable(audio), captionAt(audio, -20));
    EXPECT_EQ(half.start(), 0);
    EXPECT_EQ(half.duration(), 20);
}

TEST_F(CaptionCommandsTest, OnlyACaptionFollowedInsideItsActiveClipCanMerge) {
    auto const audio = sound(0, 0, 90);
    setCaptions(p, audio, {{0, "a"}, {30, "b"}, {60, "c"}});
    auto const finder = std::make_shared<ActiveMediaCaptionRangeFinder>(
        p.unifiedMixer(), ActiveMediaCaptionRangeFinder::GroupHook());
    EXPECT_TRUE(MergeCaptionCmd::canMergeCaptions(captionable(audio), captionAt(audio, 0), finder));
    EXPECT_TRUE(MergeCaptionCmd::canMergeCaptions(captionable(audio), captionAt(audio, 30), finder));
    // c is the last caption, so there is nothing to merge it with.
    EXPECT_FALSE(MergeCaptionCmd::canMergeCaptions(captionable(audio), captionAt(audio, 60), finder));
    // A captioned clip above, from 20 on, shows its captions instead: b would start under it.
    auto const above = sound(1, 20, 70);
    setCaptions(p, above, {{0, "above"}});
    // The finder was built before the upper clip existed and has to read the mixer again before it
    // is asked.
    finder->update();
    // a is still shown at first, but the upper clip takes over at 20, before b's start at 30, so
    // the pair that could merge above no longer can.
    EXPECT_FALSE(MergeCaptionCmd::canMergeCaptions(captionable(audio), captionAt(audio, 0), finder));
    // A finder over a mixer without captions has no ranges at all.
    EditorProject empty;
    empty.addUnifiedMixer(1);
    auto const none = std::make_shared<ActiveMediaCaptionRangeFinder>(
        empty.unifiedMixer(), ActiveMediaCaptionRangeFinder::GroupHook());
    // The clip itself still has b after a; the refusal comes from the finder, which knows no range
    // for it.
    EXPECT_FALSE(MergeCaptionCmd::canMergeCaptions(captionable(audio), captionAt(audio, 0), none));
}

TEST_F(CaptionCommandsTest, BlankCaptionsFillTheWholeSourceFourSecondsApart) {
    // The 120-tick sound file stretched 2.5 times: 300 ticks of source on the track.
    auto const audio = sound(0, 0, 60);
    // The clip now covers 150 ticks of the track, yet a blank is also expected at 240: the hidden
    // rest of the source is filled too. The next one, at 360, would lie past the 300 ticks.
    p.zu->execute(StretchCmd::create(audio, 2.5));
    EXPECT_EQ(captionsOf(*audio), "");
    auto const before = p.snapshot();
    auto const command = AddCaptionsCmd::create(captionable(audio));
    p.zu->execute(command);
    EXPECT_EQ(captionsOf(*audio), "0: 120: 240:");
    for (long long tick : {0, 120, 240})
        EXPECT_EQ(captionAt(audio, tick)->leadInLength(), RationalTime(0));
    VtEditorTest::expectReplays(p, before);
}

TEST_F(CaptionCommandsTest, AClipTrimmedAtItsStartGetsBlankCaptionsBeforeItToo) {
    auto const audio = p.kinds.detached(ClipKind::Audio, 60, 60);
    p.zu->execute(AddMediaCmd::create(p.unifiedTrack(0), audio, 0));
    // The stretch has to come before the fill, as it makes the room before the clip: 60 trimmed
    // ticks become 150, enough for a blank at -120 but not for one at -240. Blanks are spaced from
    // the clip's own start, not from the start of the file.
    p.zu->execute(StretchCmd::create(audio, 2.5));
    p.zu->execute(AddCaptionsCmd::create(captionable(audio)));
    EXPECT_EQ(captionsOf(*audio), "-120: 0: 120: 240:");
}

// A caption clip has no source: its own length is filled, 120 ticks giving one blank at 0.
TEST_F(CaptionCommandsTest, ACaptionClipWithoutSourceFillsItsOwnLength) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 120);
    auto const owner = captionable(clip);
    // The caption at 0 is removed first, so the one found there at the end must come from
    // `AddCaptionsCmd`.
    p.zu->execute(RemoveParameterKeyFrameCmd<LeftParameter<CaptionData>>::create(owner, owner->captions(),
                                                                                 SafeRational(0)));
    p.zu->execute(AddCaptionsCmd::create(owner));
    // The end is exclusive: a blank at 120 would start just where the clip stops, so none is made.
    EXPECT_EQ(captionsOf(*clip), "0:");
}

} // namespace

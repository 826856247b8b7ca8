// The clip speed commands on real clips: the bounded stretch within the free room, the displacing
// stretch that moves a clip to a track of its own, and the reset to normal speed; each checked in the
// written project after the edit and through undo and redo.
#include "ReplayCheck.h"
#include "editor/core/commands/BoundedStretchCmd.h"
#include "editor/core/commands/DisplacingStretchCmd.h"
#include "editor/core/commands/Stretch100Cmd.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/RemoveClipSpeedCmd.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

std::string xmlOf(Command const& command) {
    std::ostringstream out;
    command.toXML(out);
    return out.str();
}

struct BoundedCase {
    char const* name;
    SafeRational scalar;
    long long nextStart; // 0: no clip after the stretched one
    char const* layout;
};

class BoundedStretch : public testing::TestWithParam<BoundedCase> {};

// A 60-tick movie clip at 0 on the first visual track, at normal speed.
TEST_P(BoundedStretch, KeepsTheClipInTheFreeRoom) {
    BoundedCase const& c = GetParam();
    EditorProject p;
    auto const clip = p.kinds.place(ClipKind::Video, 0, 0, 60);
    if (c.nextStart)
        p.kinds.place(ClipKind::Video, 0, c.nextStart, 20);
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(BoundedStretchCmd::create(clip, c.scalar)));
    EXPECT_EQ(c.layout, p.kinds.layout(TrackFamily::Visual));
    VtEditorTest::expectReplays(p, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedStretch,
    testing::Values(BoundedCase{"CutAtTheNextClip", SafeRational(2), 90, "[0..90 90..110 ][][]"},
                    BoundedCase{"RoomEnough", SafeRational(3, 2), 100, "[0..90 100..120 ][][]"},
                    BoundedCase{"NoNextClip", SafeRational(2), 0, "[0..120 ][][]"},
                    BoundedCase{"AtLeastOneTick", SafeRational(1, 1000), 90, "[0..1 90..110 ][][]"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(BoundedStretchCmd, NamesItself) {
    EditorProject p;
    auto const command = BoundedStretchCmd::create(p.kinds.place(ClipKind::Video, 0, 0, 60), SafeRational(2));
    EXPECT_EQ("BoundedStretchCmd", command->description());
    EXPECT_EQ("BoundedStretchCmd", std::unique_ptr<BoundedStretchCmd>(command->clone())->description());
    EXPECT_EQ(0u, xmlOf(*command).find("<BoundedStretchCmd id="));
}

// A stretch that makes the clip end exactly where the next one starts keeps it on its track; one tick
// more and it moves, at the same start, to a new track made at its track's index, the next clip
// staying where it was.
TEST(DisplacingStretchCmd, MovesTheClipToANewTrackOnlyWhenItWouldRunIntoTheNext) {
    EditorProject p;
    auto const clip = p.kinds.place(ClipKind::Video, 1, 0, 60);
    p.kinds.place(ClipKind::Video, 1, 120, 20);
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(DisplacingStretchCmd::create(clip, SafeRational(2))));
    EXPECT_EQ("[][0..120 120..140 ][]", p.kinds.layout(TrackFamily::Visual));
    p.zu->undo();

    ASSERT_TRUE(p.zu->execute(DisplacingStretchCmd::create(clip, SafeRational(121, 60))));
    EXPECT_EQ("[][0..121 ][120..140 ][]", p.kinds.layout(TrackFamily::Visual));
    VtEditorTest::expectReplays(p, before);
    p.zu->undo();
    EXPECT_EQ("[][0..60 120..140 ][]", p.kinds.layout(TrackFamily::Visual));
}

// A still of 200,000 ticks: 2/2 equals 1 and resets it through Stretch100Cmd, which caps endless
// material at 108,000 ticks; 10001/10000 is a plain stretch.
TEST(DisplacingStretchCmd, AScalarOfExactlyOneResetsTheClipToNormalSpeed) {
    struct Case {
        SafeRational scalar;
        char const* layout;
    };
    for (Case const& c : {Case{SafeRational(2, 2), "[0..108000 ][][]"},
                          Case{SafeRational(10001, 10000), "[0..200020 ][][]"}}) {
        EditorProject p;
        auto const still = p.kinds.place(ClipKind::Image, 0, 0, 200000);
        auto const before = p.snapshot();
        ASSERT_TRUE(p.zu->execute(DisplacingStretchCmd::create(still, c.scalar)));
        EXPECT_EQ(c.layout, p.kinds.layout(TrackFamily::Visual)) << c.scalar.numerator();
        VtEditorTest::expectReplays(p, before);
    }
}

// The stretch rounds the new length to the nearest tick: a clip whose material lasts 58.5 ticks at
// normal speed comes back 59 ticks long, so a clip starting at 58 is in the way and the reset clip
// moves to a track of its own instead of being lost.
TEST(DisplacingStretchCmd, TestsTheOverlapWithTheLengthTheStretchMakes) {
    EditorProject p;
    auto const clip = p.kinds.place(ClipKind::Video, 0, 0, 60);
    p.zu->execute(StretchCmd::create(clip, SafeRational(2, 3)));
    p.zu->execute(TrimEndCmd::create(clip->parentTrack().lock(), clip, 1));
    p.kinds.place(ClipKind::Video, 0, 58, 20);
    ASSERT_EQ("[0..39 58..78 ][][]", p.kinds.layout(TrackFamily::Visual));
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(DisplacingStretchCmd::create(clip, SafeRational(1))));
    EXPECT_EQ("[0..59 ][58..78 ][][]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_EQ(SafeRational(1), clip->rationalScalar());
    VtEditorTest::expectReplays(p, before);
}

// The movie's sound stays on its track when the movie moves to a track of its own.
TEST(DisplacingStretchCmd, LeavesALinkedClipOnItsTrack) {
    EditorProject p;
    auto const [movie, sound] = p.kinds.placeMovieWithSound(0, 0, 60);
    p.kinds.place(ClipKind::Video, 0, 100, 20);
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(DisplacingStretchCmd::create(movie, SafeRational(2))));
    EXPECT_EQ("[0..120 ][100..120 ][][]", p.kinds.layout(TrackFamily::Visual));
    // The stretch carries the linked sound along, on its own track.
    EXPECT_EQ("[0..120 ][][]", p.kinds.layout(TrackFamily::Audio));
    EXPECT_TRUE(movie->isLinkedWith(sound));
    VtEditorTest::expectReplays(p, before);
}

TEST(DisplacingStretchCmd, DescribesItselfWithTheEmptyText) {
    EditorProject p;
    auto const command =
        DisplacingStretchCmd::create(p.kinds.place(ClipKind::Video, 0, 0, 60), SafeRational(2));
    EXPECT_EQ("", command->description());
    EXPECT_EQ(0u, xmlOf(*command).find("<DisplacingStretchCmd id="));
}

// A slowed-down clip comes back at normal speed with its start, its first frame and the length of its
// present stretch of material; a video clip of any length, not capped.
TEST(Stretch100Cmd, ResetsASlowedClipAndUndoGivesItsStateBack) {
    EditorProject p;
    auto const clip = p.kinds.place(ClipKind::Video, 0, 10, 60, 40);
    p.zu->execute(StretchCmd::create(clip, SafeRational(3)));
    ASSERT_EQ("[10..190 ][][]", p.kinds.layout(TrackFamily::Visual));
    RationalTime const firstFrame = clip->toParameterTime(nullptr, SafeRational(0));
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(Stretch100Cmd::create(clip)));
    EXPECT_EQ("[10..70 ][][]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_EQ(SafeRational(1), clip->rationalScalar());
    EXPECT_EQ(firstFrame.asRational(), clip->toParameterTime(nullptr, SafeRational(0)).asRational());
    VtEditorTest::expectReplays(p, before);
    p.zu->undo();
    EXPECT_EQ(SafeRational(3), clip->rationalScalar());
}

// Taken off its track alone: the linked sound stays where it is, also after undo.
TEST(Stretch100Cmd, LeavesALinkedClipOnItsTrack) {
    EditorProject p;
    auto const [movie, sound] = p.kinds.placeMovieWithSound(0, 0, 60);
    p.zu->execute(StretchCmd::create(movie, SafeRational(2)));
    ASSERT_EQ("[0..120 ][][]", p.kinds.layout(TrackFamily::Audio));
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(Stretch100Cmd::create(movie)));
    EXPECT_EQ("[0..60 ][][]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_EQ("[0..120 ][][]", p.kinds.layout(TrackFamily::Audio));
    VtEditorTest::expectReplays(p, before);
    p.zu->undo();
    EXPECT_EQ("[0..120 ][][]", p.kinds.layout(TrackFamily::Audio));
}

// A reset that the next clip leaves no room for fails with the model's exception; the clip is back on
// its track as it was and nothing is recorded.
TEST(Stretch100Cmd, PutsTheClipBackBeforeItPassesAFailureOn) {
    EditorProject p;
    auto const clip = p.kinds.place(ClipKind::Video, 0, 0, 60);
    p.zu->execute(StretchCmd::create(clip, SafeRational(1, 2)));
    p.kinds.place(ClipKind::Video, 0, 40, 20);
    ASSERT_EQ("[0..30 40..60 ][][]", p.kinds.layout(TrackFamily::Visual));
    auto const before = p.snapshot();

    EXPECT_THROW(p.zu->execute(Stretch100Cmd::create(clip)), CollisionException);
    EXPECT_EQ(clip->parentTrack().lock(), p.kinds.track(TrackFamily::Visual, 0));
    p.expectUnchanged(before);
}

TEST(Stretch100Cmd, WritesItsName) {
    EditorProject p;
    auto const command = Stretch100Cmd::create(p.kinds.place(ClipKind::Video, 0, 0, 60));
    EXPECT_EQ("Stretch100Cmd", command->description());
    EXPECT_EQ(0u, xmlOf(*command).find("<Stretch100Cmd id="));
}

} // namespace

// A clip sped up to twice its speed lasts 30 ticks and has a clip at 40 after it: taking its clip
// speed away brings it back to 60 ticks on a track of its own at its track's place, the next clip
// staying where it was; undo gives back the speed, the place and the flag.
TEST(RemoveClipSpeedCmd, AClipThatWouldRunIntoTheNextAtNormalSpeedMovesToATrackOfItsOwn) {
    EditorProject p;
    auto const clip = p.kinds.place(ClipKind::Video, 1, 0, 60);
    p.zu->execute(DisplacingStretchCmd::create(clip, SafeRational(1, 2)));
    p.zu->execute(SetAttributeValueCmd<bool>::create(ClipSpeedUtil::clipSpeedAttributeForMedia(clip), true));
    p.kinds.place(ClipKind::Video, 1, 40, 20);
    ASSERT_EQ("[][0..30 40..60 ][]", p.kinds.layout(TrackFamily::Visual));
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(RemoveClipSpeedCmd::create(clip)));
    EXPECT_EQ("[][0..60 ][40..60 ][]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_EQ(SafeRational(1), clip->rationalScalar());
    EXPECT_FALSE(ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value());
    VtEditorTest::expectReplays(p, before);
    p.zu->undo();
    EXPECT_EQ("[][0..30 40..60 ][]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_EQ(SafeRational(1, 2), clip->rationalScalar());
    EXPECT_TRUE(ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value());
}

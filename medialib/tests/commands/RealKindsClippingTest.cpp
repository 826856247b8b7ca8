// Copying and cutting to the clip board and pasting back, over every real clip kind: range and
// selection copies and cuts, put and insertion of a clipping, and the editor's paste of a clipping's
// clips through a clone-add. Each kind lies at 300..360 of the first track of its family with another
// clip of its kind at 400..460. A put or an insertion lays clips on visual and audio tracks only.
#include "RealKindsTable.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/CloneAddMediasCmd.h"
#include "medialib/commands/CopyRangeClippingCmd.h"
#include "medialib/commands/CopySelectClippingCmd.h"
#include "medialib/commands/CutRangeClippingCmd.h"
#include "medialib/commands/CutSelectClippingCmd.h"
#include "medialib/commands/InsertClippingCmd.h"
#include "medialib/commands/PutClippingCmd.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using namespace VtKindsTest;

namespace {

bool onATypedTrack(ClipKind kind) {
    return VtTest::trackFamily(kind) != TrackFamily::Generic;
}

// What the clipping that the command put on the clip board holds on the tracks of the kind's family.
std::function<void(KindsProject&, ClipKind)> clippingHolds(std::string layout) {
    return [layout](KindsProject& p, ClipKind kind) {
        auto const clipping = p.lastClipping();
        ASSERT_NE(clipping, nullptr);
        auto const mixer = VtTest::mixerOf(*clipping->timeline(), VtTest::trackFamily(kind));
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(VtTest::layoutOf(*mixer), layout);
    };
}

// A clipping of the kind's clip at 300..360, copied as a user copies a selection.
std::shared_ptr<Clipping> copied(KindsProject& p, ClipKind kind) {
    auto const copy = CopySelectClippingCmd::create(p.project->timeline(), {scene(p, kind)}, "copy");
    p.execute(copy);
    return copy->clipping();
}

// The clipping's first track of the kind's family.
std::shared_ptr<Track const> clipTrack(Clipping& clipping, ClipKind kind) {
    return VtTest::mixerOf(*clipping.timeline(), VtTest::trackFamily(kind))->trackAtIndex(0);
}

// Pairs the clipping's track of the kind with the project's second track of the kind's family.
void mapToSecondTrack(TrackMapCommand& command, KindsProject& p, Clipping& clipping, ClipKind kind) {
    auto const from = clipTrack(clipping, kind);
    auto const to = p.track(kind, 1);
    if (VtTest::trackFamily(kind) == TrackFamily::Visual)
        command.addTrackMap<AbstractVisualTrack>(std::dynamic_pointer_cast<AbstractVisualTrack const>(from),
                                                 std::dynamic_pointer_cast<AbstractVisualTrack const>(to));
    else
        command.addTrackMap<AudioTrack>(std::dynamic_pointer_cast<AudioTrack const>(from),
                                        std::dynamic_pointer_cast<AudioTrack const>(to));
}

std::vector<KindRow> const kRows = {
    {"CopyARange",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         auto command = CopyRangeClippingCmd::create(p.project->timeline(), {320, 100}, "range");
         command->addTrack(p.track(k, 0));
         return command;
     },
     always("[300..360 400..460 ][][]"),
     {},
     clippingHolds("[0..40 80..100 ]")},
    {"CutARange",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         auto command = CutRangeClippingCmd::create(p.project->timeline(), {320, 100}, "");
         command->addTrack(p.track(k, 0));
         return command;
     },
     [](ClipKind k) {
         return isTransition(k) ? Outcome::refused("clip without parameters cannot place its effects")
                                : Outcome{"[300..320 420..460 ][][]", std::string()};
     },
     {},
     clippingHolds("[0..40 80..100 ]")},
    {"CopyASelection",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const clip = scene(p, k);
         return CopySelectClippingCmd::create(p.project->timeline(),
                                              {clip, p.track(k, 0)->mediaAtTime(400).second}, "selection");
     },
     always("[300..360 400..460 ][][]"),
     {},
     clippingHolds("[0..60 100..160 ]")},
    {"CutASelection",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return CutSelectClippingCmd::create(p.project->timeline(), {scene(p, k)}, "selection");
     },
     always("[400..460 ][][]"),
     {},
     clippingHolds("[0..60 ]")},
    {"PutAClipping",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const clipping = copied(p, k);
         auto command = std::make_shared<PutClippingCmd>(clipping, 500);
         mapToSecondTrack(*command, p, *clipping, k);
         return command;
     },
     always("[300..360 400..460 ][500..560 ][]"), onATypedTrack},
    // The clip spanning the time is split there; the copy lies in the room opened on every track.
    {"InsertAClipping",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const clipping = copied(p, k);
         auto command = std::make_shared<InsertClippingCmd>(clipping, 330);
         mapToSecondTrack(*command, p, *clipping, k);
         return command;
     },
     [](ClipKind k) {
         return isTransition(k) ? Outcome::refused("clip without parameters cannot place its effects")
                                : Outcome{"[300..330 390..420 460..520 ][330..390 ][]", std::string()};
     },
     onATypedTrack},
    {"PasteAClippingsClips",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const clipping = copied(p, k);
         auto command = CloneAddMediasCmd::create(500);
         command->addMapping(p.track(k, 1), clipTrack(*clipping, k)->mediaAtTime(0).second);
         return command;
     },
     always("[300..360 400..460 ][500..560 ][]")},
};

class RealKindsClipping : public ::testing::TestWithParam<KindCase> {};

TEST_P(RealKindsClipping, ChangesTheTracksAndTheClipBoardAndUndoRedoGiveBackBoth) {
    runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealKindsClipping, ::testing::ValuesIn(casesOf(kRows)), caseName);

} // namespace

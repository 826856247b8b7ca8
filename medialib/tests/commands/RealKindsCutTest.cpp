// The edits that cut clips or open and close room on tracks, over every real clip kind: split, cut of
// a range out of a clip, splitting ripple move, inserted space, range removal and selection removal.
// Each kind lies at 300..360 of the first track of its family with another clip of its kind at
// 400..460. A transition cannot be cut: its effects cannot be placed on pieces of it.
#include "RealKindsTable.h"
#include "medialib/commands/InsertSpaceCmd.h"
#include "medialib/commands/IntraMediaCutCmd.h"
#include "medialib/commands/RemoveRangeMediaCmd.h"
#include "medialib/commands/RemoveSelectMediaCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/commands/SplittingRippleMoveCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using namespace VtKindsTest;

namespace {

// What cutting the kind gives: the layout, or for a transition the refusal.
std::function<Outcome(ClipKind)> cutting(std::string layout) {
    return [layout](ClipKind kind) {
        return isTransition(kind) ? Outcome::refused("clip without parameters cannot place its effects")
                                  : Outcome{layout, std::string()};
    };
}

std::shared_ptr<RemoveRangeMediaCmd> removeRange(KindsProject& p, ClipKind kind, Range<long long> range) {
    auto command = RemoveRangeMediaCmd::create(p.project->timeline(), range);
    command->addTrack(p.track(kind, 0));
    return command;
}

std::vector<KindRow> const kRealKindsCutRows = {
    {"SplitInside",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         return SplitCmd::create(p.track(k, 0), 330);
     },
     cutting("[300..330 330..360 400..460 ][][]")},
    {"SplitAtTheClipStart",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         return SplitCmd::create(p.track(k, 0), 300);
     },
     [](ClipKind) { return Outcome::refused("unable to split"); }},
    {"CutARangeOut",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         return IntraMediaCutCmd::create(p.track(k, 0), Range<long long>(320, 20));
     },
     cutting("[300..320 340..360 400..460 ][][]")},
    {"SplittingRippleInside",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         auto command = SplittingRippleMoveCmd::create(330, 20);
         command->addTrack(p.track(k, 0));
         return command;
     },
     cutting("[300..330 350..380 420..480 ][][]")},
    {"SplittingRippleInAGap",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         auto command = SplittingRippleMoveCmd::create(380, 20);
         command->addTrack(p.track(k, 0));
         return command;
     },
     always("[300..360 420..480 ][][]")},
    {"InsertSpaceInside",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         p.place(k, 1, 320, 30);
         auto command = InsertSpaceCmd::create(330, 20);
         command->addTrack(p.track(k, 0));
         command->addTrack(p.track(k, 1));
         return command;
     },
     // The clip 30 ticks into the location is pushed whole past the space, every track 30 further.
     always("[350..410 450..510 ][370..400 ][]")},
    {"InsertSpaceInAGap",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         auto command = InsertSpaceCmd::create(380, 20);
         command->addTrack(p.track(k, 0));
         return command;
     },
     always("[300..360 420..480 ][][]")},
    {"RemoveARangeAcrossTwoClips",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         return removeRange(p, k, {320, 100});
     },
     cutting("[300..320 420..460 ][][]")},
    {"RemoveARangeInsideAClip",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         return removeRange(p, k, {320, 20});
     },
     cutting("[300..320 340..360 400..460 ][][]")},
    {"RemoveARangeOfAWholeClip",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         return removeRange(p, k, {300, 60});
     },
     always("[400..460 ][][]")},
    {"RemoveASelection",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const clip = scene(p, k);
         return RemoveSelectMediaCmd::create(p.project->timeline(), {clip, clip});
     },
     always("[400..460 ][][]")},
};

class RealKindsCut : public ::testing::TestWithParam<KindCase> {};

TEST_P(RealKindsCut, ChangesTheTracksAndUndoRedoGiveBackTheDocuments) {
    runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealKindsCut, ::testing::ValuesIn(casesOf(kRealKindsCutRows)), caseName);

} // namespace

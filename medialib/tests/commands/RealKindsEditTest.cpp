// The single-clip edits over every real clip kind: adding and removing a clip, moves, trims at
// either end, stretches and ripple moves. Each kind lies at 300..360 of the first track of its
// family with another clip of its kind at 400..460; clips of files show their file from tick 30 on.
#include "RealKindsTable.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/RippleMoveCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/commands/StretchTrimEndCmd.h"
#include "medialib/commands/StretchTrimStartCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using namespace VtKindsTest;

namespace {

// The text expected wherever an edit would lay a clip over its neighbour.
char const* const kCollision = "Collision exception.";

// Lengthening a clip at its start by more media than its file holds before the clip.
Outcome pastTheFileStart(ClipKind kind) {
    // Asked before the file bound, so a joined clip gets its own message whatever the next test
    // would say of it.
    if (kind == ClipKind::Unified)
        return Outcome::refused("invalid trim of unified media");
    // Clips of files have 30 ticks of media before their start, and the trim asks for 40.
    if (VtTest::isBoundedByItsFile(kind))
        return Outcome::refused("invalid media trim start offset");
    // Kinds without a file to run out of just grow: 300 - 40 = 260.
    return {"[260..360 400..460 ][][]"};
}

// A group takes no stretch by an exact fraction, which the speed range edits ask for.
std::function<Outcome(ClipKind)> stretchingByAFraction(std::string layout) {
    // The layout is captured by copy, since the returned function is stored in the table and
    // outlives this call.
    return [layout](ClipKind kind) {
        return kind == ClipKind::Group ? Outcome::refused("a group cannot be stretched by an exact fraction")
                                       : Outcome{layout, std::string()};
    };
}

// Each row gives a name, a maker that lays out the scene and returns the command, and the outcome
// expected for a kind. The three brackets of a layout are the family's three tracks.
std::vector<KindRow> const kRealKindsEditRows = {
    {"AddACopy",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The copy goes to the second track at 500 and keeps its length of 60; the original stays
         // where it was.
         return AddMediaCmd::create(p.track(k, 1), TrackMediaOps::sharedCopy(*scene(p, k)), 500);
     },
     always("[300..360 400..460 ][500..560 ][]")},
    {"Remove",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // Removing closes no gap: the next clip stays at 400.
         return RemoveMediaCmd<Media>::create(p.track(k, 0), scene(p, k));
     },
     always("[400..460 ][][]")},
    {"MoveLater",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The number is a distance, not a target time: 300 + 25 = 325.
         return MoveCmd::create(p.track(k, 0), scene(p, k), 25);
     },
     always("[325..385 400..460 ][][]")},
    {"MoveEarlier",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return MoveCmd::create(p.track(k, 0), scene(p, k), -25);
     },
     always("[275..335 400..460 ][][]")},
    {"MoveOntoTheNextClip",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The clip would cover 360..420, 20 ticks into the next one.
         return MoveCmd::create(p.track(k, 0), scene(p, k), 60);
     },
     [](ClipKind) { return Outcome::refused(kCollision); }},
    {"TrimStartShorter",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // A positive amount shortens the clip and a negative one lengthens it, at either end.
         // Here the start moves to 310 and the end stays.
         return TrimStartCmd::create(p.track(k, 0), scene(p, k), 10);
     },
     always("[310..360 400..460 ][][]")},
    {"TrimStartLonger",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // Takes 10 of the 30 ticks the file still has before the clip, so bounded kinds pass as
         // well.
         return TrimStartCmd::create(p.track(k, 0), scene(p, k), -10);
     },
     always("[290..360 400..460 ][][]")},
    {"TrimStartPastTheFile",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return TrimStartCmd::create(p.track(k, 0), scene(p, k), -40);
     },
     pastTheFileStart},
    {"TrimEndShorter",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The sign counts inward from the end, against the direction of time: 360 - 10 = 350.
         return TrimEndCmd::create(p.track(k, 0), scene(p, k), 10);
     },
     always("[300..350 400..460 ][][]")},
    {"TrimEndLonger",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return TrimEndCmd::create(p.track(k, 0), scene(p, k), -10);
     },
     always("[300..370 400..460 ][][]")},
    {"TrimEndOntoTheNextClip",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The end would reach 360 + 50 = 410, past the next clip's start at 400.
         return TrimEndCmd::create(p.track(k, 0), scene(p, k), -50);
     },
     [](ClipKind) { return Outcome::refused(kCollision); }},
    {"StretchFasterByAFraction",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The factor multiplies the length, not the speed: 60 * 1/2 = 30, so the clip plays
         // faster. The start stays at 300.
         return StretchCmd::create(scene(p, k), SafeRational(1, 2));
     },
     stretchingByAFraction("[300..330 400..460 ][][]")},
    {"StretchFasterByADouble",
     [](KindsProject& p, ClipKind k) -> CommandPtr { return StretchCmd::create(scene(p, k), 0.5); },
     always("[300..330 400..460 ][][]")},
    {"StretchSlowerOntoTheNextClip",
     [](KindsProject& p, ClipKind k) -> CommandPtr { return StretchCmd::create(scene(p, k), 2.0); },
     [](ClipKind) { return Outcome::refused(kCollision); }},
    {"StretchTheEndEarlier",
     [](KindsProject& p, ClipKind k) -> CommandPtr { return StretchTrimEndCmd::create(scene(p, k), 30); },
     stretchingByAFraction("[300..330 400..460 ][][]")},
    {"StretchTheStartLater",
     [](KindsProject& p, ClipKind k) -> CommandPtr { return StretchTrimStartCmd::create(scene(p, k), 30); },
     stretchingByAFraction("[330..360 400..460 ][][]")},
    {"RippleLater",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The following clip moves by the same 20, so the gap of 40 between the two is kept.
         return RippleMoveCmd::create(p.track(k, 0), scene(p, k), 20);
     },
     always("[320..380 420..480 ][][]")},
    {"RippleEarlier",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return RippleMoveCmd::create(p.track(k, 0), scene(p, k), -20);
     },
     always("[280..340 380..440 ][][]")},
    {"RippleTheNextClipOntoThisOne",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         // The scene is laid in a statement of its own because the next line looks up the clip at
         // 400. Inside the argument list the order of evaluation would not be fixed.
         scene(p, k);
         // Moving 400..460 back by 60 gives 340..400, which overlaps the clip ending at 360; a
         // ripple does not push the clips before it.
         return RippleMoveCmd::create(p.track(k, 0), p.track(k, 0)->mediaAtTime(400).second, -60);
     },
     [](ClipKind) { return Outcome::refused(kCollision); }},
};

// Has no state of its own: the parameter carries all that a case needs.
class RealKindsEdit : public ::testing::TestWithParam<KindCase> {};

TEST_P(RealKindsEdit, ChangesTheTracksAndUndoRedoGiveBackTheDocuments) {
    runCase(GetParam());
}

// The cases are derived from the table, so a new row is run without any other change here.
INSTANTIATE_TEST_SUITE_P(Kinds, RealKindsEdit, ::testing::ValuesIn(casesOf(kRealKindsEditRows)), caseName);

} // namespace

// Grouping and ungrouping over every real clip kind. A group lies on a generic track: grouping clips
// of a visual or an audio track is refused by the track and leaves the project as it was.
#include "RealKindsTable.h"
#include "medialib/commands/GroupCmd.h"
#include "medialib/commands/UnGroupCmd.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using namespace VtKindsTest;

namespace {

// Two clips of the kind at 300..360 and 400..460 of the first track of the family, grouped.
std::shared_ptr<GroupCmd> groupOfTwo(KindsProject& p, ClipKind kind, TrackFamily family) {
    auto command = GroupCmd::create(p.mixer(family));
    command->addMedia(p.placeOn(family, kind, 0, 300, 60));
    command->addMedia(p.placeOn(family, kind, 0, 400, 60));
    return command;
}

// The group on the first generic track holds both clips on one track of its own, 100 ticks apart.
void holdsBothClips(KindsProject& p, ClipKind) {
    auto const group =
        std::dynamic_pointer_cast<Group const>(p.track(TrackFamily::Generic, 0)->mediaAtTime(300).second);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(VtTest::layoutOf(*group->mixer()), "[0..60 100..160 ]");
}

TrackFamily generic(ClipKind) {
    return TrackFamily::Generic;
}

std::vector<KindRow> const kRealKindsGroupRows = {
    {"GroupOnAGenericTrack",
     [](KindsProject& p, ClipKind k) -> CommandPtr { return groupOfTwo(p, k, TrackFamily::Generic); },
     always("[300..460 ][][]"),
     {},
     holdsBothClips,
     generic},
    {"GroupOnItsOwnTrack",
     [](KindsProject& p, ClipKind k) -> CommandPtr { return groupOfTwo(p, k, VtTest::trackFamily(k)); },
     [](ClipKind k) {
         switch (VtTest::trackFamily(k)) {
         case TrackFamily::Visual:
             return Outcome::refused("can't add group media to visual tracks");
         case TrackFamily::Audio:
             return Outcome::refused("Trying to add a Group to an AudioTrack");
         case TrackFamily::Generic:
             break;
         }
         return Outcome{"[300..460 ][][]", std::string()};
     }},
    {"UngroupAGroupOfTheKind",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const grouping = groupOfTwo(p, k, TrackFamily::Generic);
         p.execute(grouping);
         return UnGroupCmd::create(p.mixer(TrackFamily::Generic), grouping->group(), {});
     },
     always("[300..360 400..460 ][][]"),
     {},
     {},
     generic},
    // A user's group of a movie clip and a callout comes apart into the two.
    {"UngroupTheKind",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const group = std::dynamic_pointer_cast<Group const>(p.place(k, 0, 300, 60));
         return UnGroupCmd::create(p.mixer(TrackFamily::Generic), group, {});
     },
     always("[300..330 330..360 ][][]"), [](ClipKind k) { return k == ClipKind::Group; }},
};

class RealKindsGroup : public ::testing::TestWithParam<KindCase> {};

TEST_P(RealKindsGroup, ChangesTheTracksAndUndoRedoGiveBackTheDocuments) {
    runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealKindsGroup, ::testing::ValuesIn(casesOf(kRealKindsGroupRows)), caseName);

} // namespace

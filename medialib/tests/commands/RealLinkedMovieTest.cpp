// The clip commands on a movie with sound, as a user lays one: its picture clip on the first visual
// track linked with its sound clip on the first audio track, both at 300..360, and a second such pair
// at 400..460. Whatever a command does to one clip of a pair it does to the other; every case runs the
// round trip of the whole project document and the clip board.
#include "RealKindsTable.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/CloneAddLinkMediasCmd.h"
#include "medialib/commands/CopyRangeClippingCmd.h"
#include "medialib/commands/CutSelectClippingCmd.h"
#include "medialib/commands/ExtendFrameCmd.h"
#include "medialib/commands/GroupCmd.h"
#include "medialib/commands/InsertSpaceCmd.h"
#include "medialib/commands/IntraMediaCutCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/RemoveRangeMediaCmd.h"
#include "medialib/commands/RemoveSelectMediaCmd.h"
#include "medialib/commands/RippleMoveCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/commands/SplittingRippleMoveCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/commands/StretchTrimEndCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/commands/UnlinkCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace VtMediaLib;
using namespace VtKindsTest;

namespace {

// The linked clips at 300..360, which the rows edit. The second pair at 400..460 is not handed to
// a row, which sees it only in the track layouts.
struct Pair {
    std::shared_ptr<Media> picture;
    std::shared_ptr<Media> sound;
};

struct LinkedRow {
    std::string name;
    // Runs once both pairs lie on the tracks and before the round trip notes its starting state,
    // so anything done here counts as the state that undo must give back.
    std::function<CommandPtr(KindsProject&, Pair const&)> make;
    // The visual and the audio tracks afterwards; empty when the command is refused.
    std::string pictures;
    std::string sounds;
    // The whole message of the exception, compared for equality. Empty means the command must
    // succeed; otherwise the layouts and the check are not looked at.
    std::string refusal = {};
    // Runs after the last redo, so it sees the tracks with the command executed.
    std::function<void(KindsProject&, Pair const&)> check = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkedRow.
void PrintTo(LinkedRow const& row, std::ostream* out) {
    *out << row.name;
}

std::shared_ptr<Track const> visual(KindsProject& p, int index = 0) {
    return p.track(TrackFamily::Visual, index);
}
std::shared_ptr<Track const> audio(KindsProject& p, int index = 0) {
    return p.track(TrackFamily::Audio, index);
}

std::shared_ptr<Media const> at(std::shared_ptr<Track const> const& track, long long tick) {
    return track->mediaAtTime(tick).second;
}

// The picture and the sound that start at the tick are linked with each other.
void linkedAt(KindsProject& p, long long tick) {
    auto const picture = at(visual(p), tick);
    auto const sound = at(audio(p), tick);
    // A failed assertion leaves only this function; the row's check goes on with its next call.
    ASSERT_TRUE(picture && sound);
    // Asked from both sides, so that a link known to one clip alone fails.
    EXPECT_TRUE(picture->isLinkedWith(sound));
    EXPECT_TRUE(sound->isLinkedWith(picture));
}

// The clipping on the clip board holds these pictures and sounds.
std::function<void(KindsProject&, Pair const&)> clippingHolds(std::string pictures, std::string sounds) {
    // The strings are captured by value because the returned function lives on in the table, long
    // after the parameters are gone.
    return [pictures, sounds](KindsProject& p, Pair const&) {
        auto const clipping = p.lastClipping();
        ASSERT_NE(clipping, nullptr);
        auto const own = clipping->timeline();
        // A family without a mixer in the clipping's timeline reads as the empty string, which is
        // how a row says that the clipping has no sounds.
        auto const mixer = [&](TrackFamily family) {
            auto const found = VtTest::mixerOf(*own, family);
            return found ? VtTest::layoutOf(*found) : std::string();
        };
        EXPECT_EQ(mixer(TrackFamily::Visual), pictures);
        EXPECT_EQ(mixer(TrackFamily::Audio), sounds);
    };
}

// The layout of the untouched pairs, one bracket for each track and a space after each clip. It is
// defined above the table because the rows copy it while the table is being initialized.
std::string const kBoth = "[300..360 400..460 ][][]";

// Each row gives the pictures' layout first and the sounds' second. Most commands are given one
// side of the pair, so equal numbers on the other side show that the link carried the edit over:
// moving the picture by 25 puts both clips at 325..385.
std::vector<LinkedRow> const kRealLinkedMovieRows = {
    {"MoveThePicture",
     [](KindsProject& p, Pair const& m) -> CommandPtr { return MoveCmd::create(visual(p), m.picture, 25); },
     "[325..385 400..460 ][][]", "[325..385 400..460 ][][]"},
    {"TrimTheSoundsStart",
     [](KindsProject& p, Pair const& m) -> CommandPtr { return TrimStartCmd::create(audio(p), m.sound, 10); },
     "[310..360 400..460 ][][]", "[310..360 400..460 ][][]"},
    {"TrimThePicturesEnd",
     [](KindsProject& p, Pair const& m) -> CommandPtr {
         // Takes 10 ticks off the end, 360 to 350. The start stays and the pair at 400 does not
         // close up.
         return TrimEndCmd::create(visual(p), m.picture, 10);
     },
     "[300..350 400..460 ][][]", "[300..350 400..460 ][][]"},
    {"StretchThePicture",
     [](KindsProject&, Pair const& m) -> CommandPtr {
         // Half of 60 ticks is 30, measured from the unchanged start: 300..330.
         return StretchCmd::create(m.picture, SafeRational(1, 2));
     },
     "[300..330 400..460 ][][]", "[300..330 400..460 ][][]"},
    {"StretchTheSoundsEnd",
     [](KindsProject&, Pair const& m) -> CommandPtr { return StretchTrimEndCmd::create(m.sound, 30); },
     "[300..330 400..460 ][][]", "[300..330 400..460 ][][]"},
    {"SplitThePicture",
     [](KindsProject& p, Pair const&) -> CommandPtr { return SplitCmd::create(visual(p), 330); },
     "[300..330 330..360 400..460 ][][]", "[300..330 330..360 400..460 ][][]", "",
     [](KindsProject& p, Pair const&) {
         // Each half of the picture must be linked with the sound's half at the same place, not
         // just lie beside it.
         linkedAt(p, 300);
         linkedAt(p, 330);
     }},
    {"CutARangeOutOfTheSound",
     [](KindsProject& p, Pair const&) -> CommandPtr {
         // The range is a start and a length, so 320..340 goes. The rest stays at 340..360 and the
         // gap remains open.
         return IntraMediaCutCmd::create(audio(p), Range<long long>(320, 20));
     },
     "[300..320 340..360 400..460 ][][]", "[300..320 340..360 400..460 ][][]", "",
     [](KindsProject& p, Pair const&) { linkedAt(p, 340); }},
    {"RippleThePicture",
     [](KindsProject& p, Pair const& m) -> CommandPtr {
         // The later clips of the track move by the same 20, 400 to 420, and the sounds follow
         // through their links.
         return RippleMoveCmd::create(visual(p), m.picture, 20);
     },
     "[320..380 420..480 ][][]", "[320..380 420..480 ][][]"},
    {"SplittingRippleBothTracks",
     [](KindsProject& p, Pair const&) -> CommandPtr {
         // The clips are split at 330 and what lies after moves by 20: 330..360 becomes 350..380,
         // and 400 becomes 420.
         auto command = SplittingRippleMoveCmd::create(330, 20);
         command->addTrack(visual(p));
         command->addTrack(audio(p));
         return command;
     },
     "[300..330 350..380 420..480 ][][]", "[300..330 350..380 420..480 ][][]"},
    {"InsertSpaceOnBothTracks",
     [](KindsProject& p, Pair const&) -> CommandPtr {
         // Unlike the splitting ripple, this keeps a clip that spans 330 whole. It has to start
         // behind the new space, at 330 + 20 = 350, so it moves by 50, and the later pair moves by
         // the same 50 to 450.
         auto command = InsertSpaceCmd::create(330, 20);
         command->addTrack(visual(p));
         command->addTrack(audio(p));
         return command;
     },
     "[350..410 450..510 ][][]", "[350..410 450..510 ][][]"},
    {"RemoveARangeOfThePictures",
     [](KindsProject& p, Pair const&) -> CommandPtr {
         // The range is 320..420: the first picture keeps 300..320 and the second 420..460. Only
         // the visual track is listed; the sounds are cut through their links.
         auto command = RemoveRangeMediaCmd::create(p.project->timeline(), {320, 100});
         command->addTrack(visual(p));
         return command;
     },
     "[300..320 420..460 ][][]", "[300..320 420..460 ][][]"},
    {"RemoveThePicture",
     [](KindsProject& p, Pair const& m) -> CommandPtr {
         return RemoveSelectMediaCmd::create(p.project->timeline(), {m.picture});
     },
     "[400..460 ][][]", "[400..460 ][][]"},
    // The sound goes with the picture but was not chosen, so the clipping holds the picture alone.
    {"CutThePictureToTheClipBoard",
     [](KindsProject& p, Pair const& m) -> CommandPtr {
         return CutSelectClippingCmd::create(p.project->timeline(), {m.picture}, "");
     },
     "[400..460 ][][]", "[400..460 ][][]", "", clippingHolds("[0..60 ]", "")},
    {"CopyARangeOfThePictures",
     [](KindsProject& p, Pair const&) -> CommandPtr {
         // The tracks keep their layout, yet the round trip still sees a change because the
         // project's state includes the clip board. Times in the clipping count from the start of
         // the range: 320..360 becomes 0..40 and 400..420 becomes 80..100.
         auto command = CopyRangeClippingCmd::create(p.project->timeline(), {320, 100}, "range");
         command->addTrack(visual(p));
         return command;
     },
     kBoth, kBoth, "", clippingHolds("[0..40 80..100 ]", "[0..40 80..100 ]")},
    {"UnlinkThePicture",
     [](KindsProject&, Pair const& m) -> CommandPtr { return UnlinkCmd::create(m.picture); }, kBoth, kBoth,
     "",
     [](KindsProject&, Pair const& m) {
         // The layouts are the same with and without the link, so the clips themselves are asked.
         EXPECT_FALSE(m.picture->isLinkedWith(m.sound));
         EXPECT_FALSE(m.sound->isLinkedWith(m.picture));
     }},
    {"CloneAddThePair",
     [](KindsProject& p, Pair const& m) -> CommandPtr {
         auto command = CloneAddLinkMediasCmd::create(600);
         // Each mapping names the target track and the clip to copy; the copies land at 600 on the
         // second track of each family.
         command->addMapping(visual(p, 1), m.picture);
         command->addMapping(audio(p, 1), m.sound);
         return command;
     },
     "[300..360 400..460 ][600..660 ][]", "[300..360 400..460 ][600..660 ][]", "",
     [](KindsProject& p, Pair const& m) {
         auto const picture = at(visual(p, 1), 600);
         auto const sound = at(audio(p, 1), 600);
         EXPECT_TRUE(picture->isLinkedWith(sound));
         // The copies are linked with each other and must not be tied to the originals.
         EXPECT_FALSE(picture->isLinkedWith(m.sound));
     }},
    // The still lies on the picture's track only.
    {"HoldThePicturesLastFrame",
     [](KindsProject&, Pair const& m) -> CommandPtr {
         // 360 is the picture's end, so the still fills 360..380. It fits before the clip at 400
         // and nothing has to move.
         return ExtendFrameCmd::create(std::dynamic_pointer_cast<VisualMedia const>(m.picture), 360, 20);
     },
     "[300..360 360..380 400..460 ][][]", kBoth},
    // Moving the picture aside for the still moves its sound with it.
    {"HoldThePicturesFirstFrameInItsPlace",
     [](KindsProject&, Pair const& m) -> CommandPtr {
         // 300 is the picture's start, so the still takes 300..320 and the picture moves to
         // 320..380. That ends before 400, so the second pair stays.
         return ExtendFrameCmd::create(std::dynamic_pointer_cast<VisualMedia const>(m.picture), 300, 20);
     },
     "[300..320 320..380 400..460 ][][]", "[320..380 400..460 ][][]"},
    {"GroupThePictureWithoutItsSound",
     [](KindsProject& p, Pair const& m) -> CommandPtr {
         // Building the command must not throw: the row is made outside the try block of
         // expectRefusal, so the refusal has to come from the execution.
         auto command = GroupCmd::create(p.mixer(TrackFamily::Visual));
         command->addMedia(m.picture);
         return command;
     },
     "", "", "unable to group a media without the medias linked with it"},
};

class RealLinkedMovie : public ::testing::TestWithParam<LinkedRow> {};

TEST_P(RealLinkedMovie, EditsThePictureAndItsSoundTogetherAndUndoRedoGiveBackTheDocuments) {
    LinkedRow const& row = GetParam();
    KindsProject p;
    auto const [picture, sound] = p.placeMovieWithSound(0, 300, 60);
    // A second pair behind the first shows whether a command also moves or cuts later clips.
    p.placeMovieWithSound(0, 400, 60);
    // Without the link the rows would test nothing about pairs, so the case stops here.
    ASSERT_TRUE(picture->isLinkedWith(sound));
    Pair const pair{picture, sound};
    auto const command = row.make(p, pair);
    if (!row.refusal.empty()) {
        VtTest::expectRefusal(p, command, row.refusal);
        return;
    }
    // Leaves the command executed, so the layouts below are those after the second redo.
    VtTest::roundTrip(p, command);
    EXPECT_EQ(p.layout(TrackFamily::Visual), row.pictures);
    EXPECT_EQ(p.layout(TrackFamily::Audio), row.sounds);
    if (row.check)
        row.check(p, pair);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, RealLinkedMovie, ::testing::ValuesIn(kRealLinkedMovieRows),
                         [](auto const& info) { return info.param.name; });

} // namespace
